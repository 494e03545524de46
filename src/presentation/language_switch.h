#pragma once
// applyLanguage: the handler of the menu "Language", also run once at start-up. It makes one
// language current and gives every fixed text on screen that language, leaving the game alone.
#include <functional>
#include <string>

#include "texts/language.h"

namespace qel {

class ChatModel;
class DeckMenu;
class MenuModel;
class SettingsStore;
class Table;
struct Scene;

// What a switch re-captions; any of them may be missing (tests, start-up order).
struct LanguageTargets {
    MenuModel* menu = nullptr;
    SettingsStore* store = nullptr;
    Scene* scene = nullptr;
    Table* table = nullptr;
    ChatModel* chat = nullptr;
    DeckMenu* decks = nullptr;
    // The window's own widgets: menu bar captions, help page, chat window, connection panel.
    std::function<void()> refreshWindow;
};

// Steps, in order: tick the entry and store "Lang"; make the language current (the message box
// reads it); menu captions, scene captions and tooltips, the engine's words; the chat input's
// placeholder; the declaration words forced to English while the Game Server's four-player
// automatic games are ticked; the Madrasso trump label and the title; the window's widgets.
void applyLanguage(int index, const LanguageTargets& targets);

// The help page in a language: six paragraphs separated by line breaks.
std::string helpText(Language language);
// The help text's top on its page, in pixels.
int helpTextTop(Language language);

} // namespace qel
