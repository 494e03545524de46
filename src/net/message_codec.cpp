/*
 * Splits received text on the terminator, finds tags and reads fixed-width payloads after them,
 * and writes numbers as two digits for outgoing messages.
 */
#include "net/message_codec.h"

#include <cctype>

namespace qel::net {

bool isCompleteArrival(std::string_view buffered) {
    return !buffered.empty() && buffered.back() == Terminator;
}

std::vector<std::string> cutMessages(std::string_view text) {
    std::vector<std::string> messages;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(Terminator, start);
        if (end == std::string_view::npos) end = text.size();  // an unterminated tail
        // "a||b|" yields "a" and "b", because an empty span between two terminators adds nothing.
        if (end > start) messages.emplace_back(text.substr(start, end - start));
        // end + 1 steps past the terminator. For an unterminated tail, end equals the size, so
        // start passes the end and the loop stops.
        start = end + 1;
    }
    return messages;
}

bool isChatLine(std::string_view message) { return message.substr(0, TagPrefix.size()) != TagPrefix; }

std::size_t findTag(std::string_view message, std::string_view tag) {
    const std::size_t at = message.find(tag);
    return at == std::string_view::npos ? std::string_view::npos : at + tag.size();
}

int payloadValue(std::string_view message, std::size_t pos, std::size_t n) {
    int value = 0;
    for (std::size_t i = pos; i < message.size() && i < pos + n; ++i) {
        const unsigned char ch = static_cast<unsigned char>(message[i]);
        // Reading stops at the first non-digit: "4x" with n 2 gives 4, and "x4" gives 0.
        if (!std::isdigit(ch)) break;
        value = value * 10 + (ch - '0');
    }
    return value;
}

std::string payloadText(std::string_view message, std::size_t pos, std::size_t n) {
    if (pos >= message.size()) return {};
    return std::string(message.substr(pos, n));
}

bool passesNoGameRule(bool noGame, std::string_view message) {
    if (!noGame) return true;
    if (message.substr(0, TagPrefix.size()) != TagPrefix) return true;
    // Only the exact New game message passes while no game runs; the same tag combined with others
    // in one message is held back.
    return message == ":sys44120|";
}

std::string twoDigits(int value) {
    // Negative values are written as "00", and values of three or more digits keep all of them, so
    // 123 stays "123".
    if (value < 0) value = 0;
    std::string s = std::to_string(value);
    return s.size() < 2 ? "0" + s : s;
}

} // namespace qel::net
