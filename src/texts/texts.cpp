/*
 * Holds the catalogue as one array built from the same include as the Tx enum, so a key's numeric
 * value is its index, and fills the {name} placeholders of the chosen text.
 */
#include "texts/texts.h"

namespace qel {

namespace {

constexpr TextEntry entries[] = {
#define QEL_TEXT(key, english, croatian) {#key, english, croatian},
#include "texts/catalogue/all.inc"
#undef QEL_TEXT
};

} // namespace

std::span<const TextEntry> allTexts() { return entries; }

const char* textIn(Language language, Tx key) {
    const auto i = static_cast<std::size_t>(key);
    // A key outside the array gives an empty string.
    if (i >= std::size(entries)) return "";
    return language == Language::Croatian ? entries[i].croatian : entries[i].english;
}

std::string text(Tx key) { return textIn(currentLanguage(), key); }

std::string textIn(Language language, Tx key, std::initializer_list<TextArg> args) {
    return fillPlaceholders(textIn(language, key), args);
}

std::string text(Tx key, std::initializer_list<TextArg> args) { return textIn(currentLanguage(), key, args); }

std::string fillPlaceholders(std::string_view pattern, std::initializer_list<TextArg> args) {
    std::string out;
    out.reserve(pattern.size() + 32);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t open = pattern.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = pattern.find('}', open + 1);
        // An unclosed '{' ends the scan, and the rest is copied as written.
        if (close == std::string_view::npos) break;
        out.append(pattern, i, open - i);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const TextArg* match = nullptr;
        // There is no break, so when names repeat the last argument wins; "Deck '{caption}'" with
        // caption "Red" gives "Deck 'Red'".
        for (const TextArg& a : args)
            if (a.name == name) match = &a;
        if (match) out.append(match->value);
        else out.append(pattern, open, close - open + 1);
        i = close + 1;
    }
    out.append(pattern, i, std::string_view::npos);
    return out;
}

} // namespace qel
