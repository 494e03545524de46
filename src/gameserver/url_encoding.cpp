/*
 * Typed text flows from sanitizeInput through urlEncode, which converts UTF-8 to code page 1250,
 * into percentEncode, which escapes byte by byte. isToken instead checks values received from the
 * server before they are put into a query.
 */
#include "gameserver/url_encoding.h"

#include "sockets/cp1250_codec.h"

namespace qel::gameserver {
namespace {

// Only ASCII digits and letters count as plain; '-', '.', '_' and '~' are escaped too.
bool isPlain(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

std::string percentEncode(std::string_view bytes, bool spaceAsPlus) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Three bytes per input byte covers the worst case, where every byte is escaped.
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        // As unsigned char, bytes above 127 stay positive, so c >> 4 indexes 0..15 of the table.
        const auto c = static_cast<unsigned char>(ch);
        if (isPlain(c)) {
            out += ch;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            // High nibble first: a space with spaceAsPlus false becomes "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string urlEncode(std::string_view text, bool spaceAsPlus) { return percentEncode(utf8ToCp1250(text), spaceAsPlus); }

std::string sanitizeInput(std::string_view text, int lowestCode) {
    const auto first = text.find_first_not_of(" \t");
    // Empty or all-blank input returns empty before the trimming arithmetic runs.
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '|' || ch == '\n' || ch == '\r') continue;
        // Bytes of multi-byte letters are all above 127 and stay.
        if (c < lowestCode) continue;
        out += ch;
    }
    // With 33, "  a b " trims to "a b", loses the space (32), and "ab" is encoded; with 32 the
    // inner space stays and nothing is encoded.
    return lowestCode >= 33 ? urlEncode(out, false) : out;
}

bool isToken(std::string_view text, std::size_t maxLength) {
    // Empty text or text longer than maxLength is refused before any character is checked.
    if (text.empty() || text.size() > maxLength) return false;
    for (char ch : text)
        if (!isPlain(static_cast<unsigned char>(ch))) return false;
    return true;
}

} // namespace qel::gameserver
