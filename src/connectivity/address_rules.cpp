#include "connectivity/address_rules.h"

#include <array>
#include <cctype>

namespace qel::connectivity {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The leading number of a part ("12abc" is 12); 0 when it has none. Capped so that a long
// run of digits cannot overflow.
long leadingNumber(std::string_view part) {
    long value = 0;
    for (char c : part) {
        if (!isDigit(c)) break;
        value = value * 10 + (c - '0');
        if (value > 1'000'000) return 1'000'000;
    }
    return value;
}

// The first four parts of the text split at ".", each read as a number.
std::array<long, 4> addressParts(std::string_view text) {
    std::array<long, 4> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dot = text.find('.');
        parts[i] = leadingNumber(text.substr(0, dot));
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return parts;
}

} // namespace

bool beginsWithNonZeroNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // A decimal number with an optional fraction: "0.0.0.0" reads as 0, "10.0.0.1" as 10.
    bool seenDot = false;
    for (char c : text) {
        if (c == '.' && !seenDot) {
            seenDot = true;
            continue;
        }
        if (!isDigit(c)) break;
        if (c != '0') return true;
    }
    return false;
}

bool is_valid_extIP(std::string_view address) {
    if (!beginsWithNonZeroNumber(address)) return false;
    if (address == "255.255.255.255") return false;
    const auto [a0, a1, a2, a3] = addressParts(address);
    (void)a3;
    if (a0 == 0 || a0 == 10 || a0 == 127) return false;
    if (a0 == 169 && a1 == 254) return false;
    if (a0 == 172 && a1 >= 16 && a1 <= 31) return false;
    if (a0 == 192 && a1 == 0 && a2 == 2) return false;
    if (a0 == 192 && a1 == 88 && a2 == 99) return false;
    if (a0 == 192 && a1 == 168) return false;
    if (a0 == 198 && (a1 == 18 || a1 == 19)) return false;
    if (a0 >= 224 && a0 <= 239) return false;
    return true;
}

} // namespace qel::connectivity
