#include "sockets/cp1250_codec.h"

#include <iconv.h>

#include <cerrno>

namespace qel {

namespace {

// One iconv descriptor per direction and thread: conversions run on several reactor threads.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != invalid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable() const { return cd_ != invalid(); }

    // Converts what it can; at a sequence it cannot convert it appends '?' and skips
    // skipLength(input) bytes.
    template <typename Skip>
    std::string run(std::string_view input, Skip skipLength) {
        std::string out;
        out.reserve(input.size() * 2);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (r != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (cut-off sequence): replace and go on.
            out.push_back('?');
            std::size_t skip = skipLength(std::string_view(in, inLeft));
            if (skip == 0 || skip > inLeft) skip = 1;
            in += skip;
            inLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts the text, 1 for a byte that starts none.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    // A sequence cut off early counts as one bad character, however much of it is there.
    const std::size_t present = length < text.size() ? length : text.size();
    for (std::size_t i = 1; i < present; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return i;
    return present;
}

std::size_t oneByte(std::string_view) { return 1; }

// Without the conversion module, keep ASCII and replace the rest rather than fail.
std::string asciiOnly(std::string_view text, bool fromUtf8) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else {
            out.push_back('?');
            i += fromUtf8 ? utf8SequenceLength(text.substr(i)) : 1;
        }
    }
    return out;
}

} // namespace

std::string utf8ToCp1250(std::string_view utf8) {
    thread_local Converter converter("CP1250", "UTF-8");
    if (!converter.usable()) return asciiOnly(utf8, true);
    return converter.run(utf8, utf8SequenceLength);
}

std::string cp1250ToUtf8(std::string_view cp1250) {
    thread_local Converter converter("UTF-8", "CP1250");
    if (!converter.usable()) return asciiOnly(cp1250, false);
    return converter.run(cp1250, oneByte);
}

} // namespace qel
