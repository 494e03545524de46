#pragma once
// The menu "Cards" (`kare`): the built-in deck, nine regional decks and five custom decks,
// the chosen deck, and what happens when a folder deck cannot be read.
#include <array>
#include <string>

#include "presentation/deck_names.h"

namespace qel {

class SettingsStore;
struct Scene;

enum class DeckKind { None, BuiltIn, Regional, Custom };

struct DeckMenuEntry {
    std::string caption;
    bool separator = false;
    bool checked = false;
};

inline constexpr int DeckLanguageCroatian = 0;  // the order of the menu "Language"
inline constexpr int DeckLanguageEnglish = 1;

class DeckMenu {
public:
    static constexpr int EntryCount = 17;
    static constexpr int BuiltInDeck = 0;
    static constexpr int FirstRegionalDeck = 2;
    static constexpr int LastRegionalDeck = 10;
    static constexpr int FirstCustomDeck = 12;
    static constexpr int LastCustomDeck = 16;

    explicit DeckMenu(SettingsStore* store = nullptr);

    const std::array<DeckMenuEntry, EntryCount>& kare() const { return kare_; }
    int selectedDeck() const { return selectedDeck_; }
    int language() const { return language_; }

    static DeckKind kindOf(int index);
    static bool isDeck(int index) { return kindOf(index) != DeckKind::None; }

    // The caption of entry 0 follows the language; the others are the same in both.
    void setLanguage(int language);
    // Field i of Custom.txt, when not empty, follows "Custom deck i+1" in the caption.
    void setCustomDeckNames(const CustomDeckNames& names);
    // Reads <decksFolder>/Custom.txt once at start-up.
    void loadCustomDeckNames(const std::string& decksFolder);

    // Handler of the menu: ticks the entry, remembers it and stores "Deck". The pictures are
    // built when the next game starts. An index that is no deck (a separator, a stored value
    // out of range) chooses the built-in deck.
    void chooseDeck(int index);
    // Start-up: chooses the stored "Deck" (default 0).
    void chooseStoredDeck();
    // Ticks only the entry of that deck.
    void tickOnly(int index);
    void storeDeck(int index);

    std::string caption(int index) const;
    // The folder under Decks/: the caption, or for a custom deck only "Custom deck i", so
    // that a name from Custom.txt never becomes part of a path.
    std::string folderName(int index) const;

    // The message shown when a folder deck could not be read.
    std::string failureMessage(int failedDeck) const;
    // After a folder deck failed: the built-in deck becomes the chosen, ticked and stored
    // deck. Returns failureMessage(failedDeck).
    std::string fallBackToBuiltIn(int failedDeck);

private:
    std::array<DeckMenuEntry, EntryCount> kare_{};
    int selectedDeck_ = BuiltInDeck;
    int language_ = DeckLanguageEnglish;
    SettingsStore* store_;
};

// Every hand and table card control takes the size of the card mask.
void applyCardSize(Scene& scene, int width, int height);

} // namespace qel
