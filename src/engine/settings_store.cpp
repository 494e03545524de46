/*
 * Converts on/off settings to and from their stored text.
 */
#include "engine/settings_store.h"

#include <algorithm>
#include <cctype>

namespace qel {

std::string boolSetting(bool on) { return on ? "-1" : "0"; }

std::optional<bool> parseBoolSetting(const std::string& text) {
    std::string t;
    // Blanks are dropped and letters lowercased, so " True " reads as true.
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch))) t += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (t == "true") return true;
    if (t == "false") return false;
    if (t.empty()) return std::nullopt;
    // Any other number: non-zero is on, as the stored "-1" is.
    const bool numeric = std::all_of(t.begin() + (t[0] == '-' ? 1 : 0), t.end(),
                                     [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    if (!numeric || t == "-") return std::nullopt;
    // A number is on when any digit is non-zero: "-1" and "5" are on, while "0", "-0" and "000"
    // are off.
    return t.find_first_not_of("-0") != std::string::npos;
}

} // namespace qel
