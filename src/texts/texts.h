#pragma once
// The catalogue of every text the user sees, English and Croatian side by side, keyed by Tx.
// The texts themselves live in texts/catalogue/*.inc, one file per area:
//
//     QEL_TEXT(DeckNotInstalled, "Deck '{caption}' was not installed!", "Špil '{caption}' nije instaliran!")
//
//     text(Tx::NextButton)                                   // in the current language
//     text(Tx::DeckNotInstalled, {{"caption", name}})        // placeholders filled
//     textIn(Language::English, Tx::WordAces)                // in a chosen language
//
// Placeholders are written {name} and must be the same in both languages (tests check it).
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "texts/language.h"

namespace qel {

enum class Tx : unsigned short {
// Qt's meta-object compiler reads the window headers that include this one and cannot follow
// an include inside an enum; it needs none of the keys.
#ifndef Q_MOC_RUN
#define QEL_TEXT(key, english, croatian) key,
#include "texts/catalogue/all.inc"
#undef QEL_TEXT
#endif
};

struct TextEntry {
    const char* key;
    const char* english;
    const char* croatian;
};

// Every entry, in the order of Tx.
std::span<const TextEntry> allTexts();

const char* textIn(Language language, Tx key);
std::string text(Tx key);

struct TextArg {
    std::string_view name;
    std::string_view value;
};
std::string textIn(Language language, Tx key, std::initializer_list<TextArg> args);
std::string text(Tx key, std::initializer_list<TextArg> args);

// Replaces each {name} of the pattern by its argument; unknown placeholders stay as written.
std::string fillPlaceholders(std::string_view pattern, std::initializer_list<TextArg> args);

} // namespace qel
