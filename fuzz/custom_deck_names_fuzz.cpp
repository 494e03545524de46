// libFuzzer target: any bytes as Custom.txt, the file beside the program that names the five
// custom decks. Whatever the bytes, each name comes back as valid UTF-8 of at most the name
// limit in characters, with no control character and no mark that turns the text's direction.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "presentation/deck_names.h"

namespace {

// The length of the UTF-8 character at the start of s, or 0 when it is not a valid one.
std::size_t characterLength(std::string_view s) {
    const auto c = static_cast<unsigned char>(s[0]);
    const std::size_t len = c < 0x80 ? 1 : (c >= 0xC2 && c < 0xE0) ? 2 : (c >= 0xE0 && c < 0xF0) ? 3 : (c >= 0xF0 && c < 0xF5) ? 4 : 0;
    if (len == 0 || len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return 0;
    return len;
}

bool turnsDirection(std::string_view ch) {
    for (std::string_view mark : {"\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC",
                                  "\xE2\x80\xAD", "\xE2\x80\xAE", "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8",
                                  "\xE2\x81\xA9", "\xD8\x9C"})
        if (ch == mark) return true;
    return false;
}

void checkName(const std::string& name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t len = characterLength(std::string_view(name).substr(i));
        if (len == 0) std::abort();
        const auto c = static_cast<unsigned char>(name[i]);
        if (len == 1 && (c < 0x20 || c == 0x7F)) std::abort();
        if (turnsDirection(std::string_view(name).substr(i, len))) std::abort();
        i += len;
        ++characters;
    }
    if (characters > qel::CustomNameCharLimit) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto names = qel::parseCustomDeckNames(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& name : names) checkName(name);
    return 0;
}
