#include "presentation/deck_names.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/card.h"

namespace qel {

std::string cardName(int card) {
    if (!isCard(card)) return {};
    static const char* const suits[4] = {"BASTONI", "DANARI", "COPPE", "SPADE"};
    static const char* const figures[3] = {"FANTE DI ", "CAVAL DI ", "RE DI "};
    const int rank = rankOfCard(static_cast<Card>(card));
    std::string name = rank <= 6 ? std::to_string(rank + 1) + " " : figures[rank - 7];
    return name + suits[suitOfCard(static_cast<Card>(card))];
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Steps over one separator at pos: a comma, or a line end (CR LF counts as one).
std::size_t skipSeparator(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return pos;
    if (text[pos] == ',') return pos + 1;
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
    return pos + 1;
}

std::size_t findSeparator(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] != ',' && !isLineEnd(text[pos])) ++pos;
    return pos;
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
        }
        // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
        if (extra == 2) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return false;
        } else if (extra == 3) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90)) return false;
        }
        i += 1 + extra;
    }
    return true;
}

// Text that is not UTF-8 was most likely written on a Central European Windows system.
std::string fromCodePage1250(std::string_view s) {
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::string ascii;
        for (char c : s) ascii += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        return ascii;
    }
    std::string out;
    std::string in(s);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (r == static_cast<std::size_t>(-1) && outPtr == buffer) {
            // A byte with no meaning in the code page: show a question mark and go on.
            out += '?';
            ++inPtr;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

// The invisible marks that turn the direction of the text around them: a name holding them
// could show in the menu as something else than it is.
bool isBidiControl(std::string_view ch) {
    if (ch == "\xD8\x9C") return true;  // U+061C arabic letter mark
    if (ch.size() != 3 || static_cast<unsigned char>(ch[0]) != 0xE2) return false;
    const auto b1 = static_cast<unsigned char>(ch[1]);
    const auto b2 = static_cast<unsigned char>(ch[2]);
    if (b1 == 0x80) return b2 == 0x8E || b2 == 0x8F || (b2 >= 0xAA && b2 <= 0xAE);  // U+200E/F, U+202A..E
    return b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9;                                // U+2066..9
}

// C0 controls and DEL, and the C1 controls U+0080..U+009F (C2 80..C2 9F in UTF-8): none of
// them has a picture, and some move the text or end the line in a menu.
bool isControlCharacter(std::string_view ch) {
    const auto c = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1) return c < 0x20 || c == 0x7F;
    return ch.size() == 2 && c == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}

// Removes control characters and cuts to the character limit without splitting a character.
std::string tidyName(std::string_view raw) {
    const std::string utf8 = isValidUtf8(raw) ? std::string(raw) : fromCodePage1250(raw);
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size() && chars < CustomNameCharLimit;) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string_view ch = std::string_view(utf8).substr(i, len);
        if (!isBidiControl(ch) && !isControlCharacter(ch)) {
            out.append(ch);
            ++chars;
        }
        i += len;
    }
    return out;
}

} // namespace

CustomDeckNames parseCustomDeckNames(std::string_view text) {
    if (text.size() > CustomFileReadLimit) text = text.substr(0, CustomFileReadLimit);
    CustomDeckNames names;
    std::size_t pos = 0;
    for (int field = 0; field < CustomDeckCount && pos < text.size(); ++field) {
        while (pos < text.size() && isBlank(text[pos])) ++pos;
        std::string_view raw;
        if (pos < text.size() && text[pos] == '"') {
            const std::size_t open = pos + 1;
            std::size_t close = text.find('"', open);
            if (close == std::string_view::npos) close = text.size();
            raw = text.substr(open, close - open);
            // Anything between the closing quote and the separator is dropped.
            pos = findSeparator(text, close < text.size() ? close + 1 : close);
        } else {
            const std::size_t end = findSeparator(text, pos);
            raw = text.substr(pos, end - pos);
            pos = end;
        }
        names[static_cast<std::size_t>(field)] = tidyName(raw);
        pos = skipSeparator(text, pos);
    }
    return names;
}

CustomDeckNames readCustomDeckNames(const std::string& path) {
    // Only a regular file is read: a FIFO or a device put in its place would block the start
    // or never end. Opening without blocking and asking the open file closes the gap between
    // looking and reading.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.resize(CustomFileReadLimit);
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    return parseCustomDeckNames(text);
}

} // namespace qel
