/*
 * DeckMenu holds the deck menu entries in kare_, each with a caption, a separator flag and a tick.
 * The built-in entry comes first, with separators at 1 and 11 between the regional and custom
 * groups. Choosing a deck ticks only that entry, records it and writes "Deck" to the store when
 * there is one. fallBackToBuiltIn does the same for the built-in deck after a deck fails to load,
 * and returns a message naming the failed one.
 */
#include "presentation/deck_menu.h"

#include "engine/settings_store.h"
#include "presentation/scene/scene.h"
#include "texts/texts.h"

namespace qel {

namespace {

const char* const regionalDecks[9] = {"Bergamasche", "Bolognese", "Napoletane", "Piacentine", "Romagnole",
                                      "Sarde",       "Siciliane", "Trentine",   "Trevisane"};

std::string customDeckBase(int index) {
    // The first custom entry is numbered 1, the next 2, and so on.
    return text(Tx::MenuCustomDeck, {{"number", std::to_string(index - DeckMenu::FirstCustomDeck + 1)}});
}

std::string builtInCaption(int language) {
    return textIn(languageFromIndex(language), Tx::MenuDefaultDeck);
}

} // namespace

DeckMenu::DeckMenu(SettingsStore* store) : store_(store) {
    kare_[BuiltInDeck].caption = builtInCaption(language_);
    kare_[1].separator = true;
    // Regional captions double as folder names; see folderName.
    for (int i = FirstRegionalDeck; i <= LastRegionalDeck; ++i) kare_[i].caption = regionalDecks[i - FirstRegionalDeck];
    kare_[11].separator = true;
    for (int i = FirstCustomDeck; i <= LastCustomDeck; ++i) kare_[i].caption = customDeckBase(i);
    kare_[BuiltInDeck].checked = true;
}

DeckKind DeckMenu::kindOf(int index) {
    if (index == BuiltInDeck) return DeckKind::BuiltIn;
    if (index >= FirstRegionalDeck && index <= LastRegionalDeck) return DeckKind::Regional;
    if (index >= FirstCustomDeck && index <= LastCustomDeck) return DeckKind::Custom;
    return DeckKind::None;
}

void DeckMenu::setLanguage(int language) {
    // Any value other than Croatian becomes English.
    language_ = language == DeckLanguageCroatian ? DeckLanguageCroatian : DeckLanguageEnglish;
    kare_[BuiltInDeck].caption = builtInCaption(language_);
}

void DeckMenu::setCustomDeckNames(const CustomDeckNames& names) {
    for (int i = 0; i < CustomDeckCount; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        // An empty name keeps the numbered caption; a non-empty one is appended straight after it.
        if (!name.empty()) kare_[FirstCustomDeck + i].caption = customDeckBase(FirstCustomDeck + i) + name;
    }
}

void DeckMenu::loadCustomDeckNames(const std::string& decksFolder) {
    setCustomDeckNames(readCustomDeckNames(decksFolder + "/Custom.txt"));
}

void DeckMenu::chooseDeck(int index) {
    // An invalid index becomes the built-in deck, which is then ticked and stored.
    if (!isDeck(index)) index = BuiltInDeck;
    tickOnly(index);
    selectedDeck_ = index;
    storeDeck(index);
}

void DeckMenu::chooseStoredDeck() {
    int index = BuiltInDeck;
    if (store_) {
        try {
            // stoi takes a leading number, so "3x" gives 3. Text that does not parse, or a number
            // too large for an int, throws and gives the built-in deck; a missing store also gives
            // the built-in deck.
            index = std::stoi(store_->readOr("Deck", "0"));
        } catch (...) {
            index = BuiltInDeck;
        }
    }
    chooseDeck(index);
}

void DeckMenu::tickOnly(int index) {
    for (int i = 0; i < EntryCount; ++i) kare_[i].checked = (i == index);
}

void DeckMenu::storeDeck(int index) {
    if (store_) store_->write("Deck", std::to_string(index));
}

std::string DeckMenu::caption(int index) const {
    if (index < 0 || index >= EntryCount) return {};
    return kare_[index].caption;
}

std::string DeckMenu::folderName(int index) const {
    switch (kindOf(index)) {
    case DeckKind::Regional: return kare_[index].caption;
    // The folder is the numbered caption without any added name, so a renamed custom deck keeps
    // its folder.
    case DeckKind::Custom: return customDeckBase(index);
    default: return {};
    }
}

std::string DeckMenu::failureMessage(int failedDeck) const {
    const Language language = languageFromIndex(language_);
    const std::string caption = this->caption(failedDeck);
    const Tx message = kindOf(failedDeck) == DeckKind::Custom ? Tx::DeckNotDefined : Tx::DeckNotInstalled;
    return textIn(language, message, {{"caption", caption}});
}

std::string DeckMenu::fallBackToBuiltIn(int failedDeck) {
    // The message is built before the selection changes, so it names the deck that failed.
    const std::string message = failureMessage(failedDeck);
    selectedDeck_ = BuiltInDeck;
    tickOnly(BuiltInDeck);
    storeDeck(BuiltInDeck);
    return message;
}

void applyCardSize(Scene& scene, int width, int height) {
    // Both the Drzim and Bacam cards get the new size.
    for (auto& card : scene.Drzim) {
        card.width = width;
        card.height = height;
    }
    for (auto& card : scene.Bacam) {
        card.width = width;
        card.height = height;
    }
}

} // namespace qel
