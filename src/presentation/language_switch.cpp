/*
 * Switches the shown language. applyLanguage ticks and stores the choice, makes the language
 * current, then re-captions each target that is present; helpText and helpTextTop lay out the help
 * page for one language.
 */
#include "presentation/language_switch.h"

#include "engine/settings_store.h"
#include "engine/table.h"
#include "presentation/app_settings.h"
#include "presentation/chat_model.h"
#include "presentation/deck_menu.h"
#include "presentation/menu_model.h"
#include "presentation/scene/scene_texts.h"
#include "texts/texts.h"

namespace qel {

// The Game Server entry "Connect me automatically with random chosen players (4 players)".
constexpr const char* GameServerAuto4 = "cgs2(4)";

void applyLanguage(int index, const LanguageTargets& t) {
    const Language language = languageFromIndex(index);
    // Going to a Language and back to an index makes the ticked entry and the stored "Lang" match
    // the language actually applied.
    const int stored = languageIndex(language);
    if (t.menu) t.menu->tickInGroup(indexedName("lang", stored));
    if (t.store) saveNumberSetting(*t.store, "Lang", stored);
    // Made current before any of the re-captioning steps below run.
    setCurrentLanguage(language);

    if (t.menu) t.menu->applyLanguage(language);
    if (t.decks) t.decks->setLanguage(stored);
    if (t.scene) applySceneTexts(*t.scene, language);
    if (t.chat) t.chat->languageChanged(language == Language::Croatian);
    if (t.table) {
        // Without a menu the declaration words are never forced to English.
        const bool englishDeclarations = t.menu && t.menu->checked(GameServerAuto4);
        t.table->words = engineWordsIn(language, englishDeclarations);
        t.table->wordsChanged();
    }
    if (t.refreshWindow) t.refreshWindow();
}

std::string helpText(Language language) {
    std::string text;
    for (Tx paragraph : {Tx::Help1, Tx::Help2, Tx::Help3, Tx::Help4, Tx::Help5, Tx::Help6}) {
        // A blank line goes between paragraphs, never before the first.
        if (!text.empty()) text += "\n\n";
        text += textIn(language, paragraph);
    }
    return text;
}

int helpTextTop(Language language) { return language == Language::Croatian ? 34 : 19; }

} // namespace qel
