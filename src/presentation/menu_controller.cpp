/*
 * Routes menu clicks by control name to direct window actions, engine options kept in the
 * OptionsModel, on/off toggles from a table, or grouped choices. Each handler that changes a tick
 * stores the setting at once and then calls the matching MenuActions follow-up. syncFromOptions
 * copies the engine ticks back into the menu at construction, at start-up and after each engine
 * option click, so the menu mirrors the OptionsModel.
 */
#include "presentation/menu_controller.h"

#include <array>
#include <cstring>

namespace qel {

namespace {

// One row per toggle: the menu entry, the settings key it is stored under, and a MenuActions
// member to call after storing, or nullptr when storing is all.
struct StoredToggle {
    const char* entry;
    const char* key;
    void (MenuActions::*followUp)();
};

// On/off entries that only store their tick (and maybe tell the window).
const std::array<StoredToggle, 10> storedToggles = {{
    {"soca", "Sort", &MenuActions::sortCardsChanged},
    {"qus", "SortAnim", &MenuActions::animationOptionsChanged},
    {"mimi", "Shuffle", &MenuActions::animationOptionsChanged},
    {"zvukic", "Sound", &MenuActions::soundChanged},
    {"ipad", "Ipad", nullptr},
    {"tcw", "Transp", &MenuActions::chatTransparencyChanged},
    {"stool", "Tooltips", &MenuActions::tooltipsChanged},
    {"brf", "Brightf2", &MenuActions::labelColoursChanged},
    {"sre", "Stre", &MenuActions::stretchChanged},
    {"tpnp", "tpnp", &MenuActions::upnpChanged},
}};

// Cuts off the index part: "kare(3)" gives "kare"; a name with no '(' comes back whole.
std::string baseOf(const std::string& name) { return name.substr(0, name.find('(')); }

} // namespace

MenuController::MenuController(MenuModel& menu, OptionsModel& options, SettingsStore& store, MenuActions& actions)
    : menu_(menu), options_(options), store_(store), actions_(actions) {
    syncFromOptions();
}

void MenuController::click(const std::string& name) {
    const MenuEntry* entry = menu_.find(name);
    if (!entry || !entry->enabled) return;
    // The click is also dropped when any parent up the chain is disabled, not only the entry
    // itself.
    for (const MenuEntry* up = menu_.find(entry->parent); up; up = menu_.find(up->parent))
        if (!up->enabled) return;
    if (name == "op1(0)") {
        actions_.newGame();
    } else if (name == "mnuHelp") {
        actions_.showHelp();
    } else if (name == "hpg") {
        actions_.openHomePage();
    } else if (name == "ins") {
        actions_.enterCustomBackgroundPath();
    } else if (name == "sdc") {
        actions_.setDefaultCustomBackground();
    } else if (name == "stats") {
        actions_.showStatistics();
    } else if (baseOf(name) == "rezol") {
        actions_.applyGraphicsMode(indexOfName(name));
    } else if (baseOf(name) == "sme" || baseOf(name) == "sme2") {
        actions_.preparedMessageChosen(entry->caption);  // the caption is the text sent
    } else if (!clickEngineOption(name) && !clickStoredToggle(name)) {
        clickStoredChoice(name);
    }
}

bool MenuController::clickEngineOption(const std::string& name) {
    const std::string base = baseOf(name);
    const int index = indexOfName(name);
    if (base == "op111") options_.clickBriscolaType(index);
    else if (base == "op222") options_.clickTressetteType(index);
    else if (base == "op22") options_.clickWhoGoesFirst(index);
    else if (base == "tp") options_.clickFourPlayerFirst(index);
    else if (name == "op23") options_.clickOnVictoryBreak();
    else if (name == "op26") {
        options_.clickComputerInsteadOfYou();
        // For these three the menu is synced before the follow-up runs, so the window reads the
        // new ticks.
        syncFromOptions();
        actions_.computerInsteadOfYouChanged();
        return true;
    }
    else if (name == "clov") options_.clickCounterClockwise();
    else if (name == "op24") {
        options_.clickViewScores();
        syncFromOptions();
        actions_.viewScoresChanged();
        return true;
    } else if (name == "op27") {
        options_.clickLearnMode();
        syncFromOptions();
        actions_.learnModeChanged();
        return true;
    } else {
        return false;
    }
    // The plain engine options share this single sync after the chain.
    syncFromOptions();
    return true;
}

bool MenuController::clickStoredToggle(const std::string& name) {
    for (const StoredToggle& t : storedToggles) {
        if (name != t.entry) continue;
        // Flips the menu's own tick; the stored flag is the new state.
        const bool on = !menu_.checked(name);
        menu_.setChecked(name, on);
        // Stored before the follow-up, so the follow-up never runs with an unsaved tick.
        saveFlagSetting(store_, t.key, on);
        if (t.followUp) (actions_.*t.followUp)();
        return true;
    }
    return false;
}

bool MenuController::clickStoredChoice(const std::string& name) {
    const std::string base = baseOf(name);
    const int index = indexOfName(name);
    // For each group the tick moves to the clicked entry first, then the index is stored, then the
    // window acts.
    if (base == "kare") {
        menu_.tickInGroup(name);
        saveNumberSetting(store_, "Deck", index);
        actions_.deckChosen(index);
    } else if (base == "wood") {
        // Choosing the background already shown does nothing, except for "Custom" (a new picture).
        if (menu_.checked(name) && index != BackgroundCustom) return true;
        menu_.tickInGroup(name);
        saveNumberSetting(store_, "Background", index);
        actions_.backgroundChosen(index);
    } else if (base == "lang") {
        menu_.tickInGroup(name);
        saveNumberSetting(store_, "Lang", index);
        actions_.languageChosen(index);
    } else {
        return false;
    }
    return true;
}

void MenuController::syncFromOptions() {
    const Options& o = options_.options();
    // The loop counts match the groups: two Briscola types, two Tressette types, three
    // first-player choices and five four-player choices.
    for (int i = 0; i < 2; ++i) menu_.setChecked(indexedName("op111", i), o.op111[static_cast<std::size_t>(i)].checked);
    for (int i = 0; i < 2; ++i) menu_.setChecked(indexedName("op222", i), o.op222[static_cast<std::size_t>(i)].checked);
    for (int i = 0; i < 3; ++i) menu_.setChecked(indexedName("op22", i), o.op22[static_cast<std::size_t>(i)].checked);
    for (int i = 0; i < 5; ++i) menu_.setChecked(indexedName("tp", i), o.tp[static_cast<std::size_t>(i)].checked);
    menu_.setChecked("op23", o.op23.checked);
    menu_.setChecked("op24", o.op24.checked);
    menu_.setChecked("op26", o.op26.checked);
    menu_.setChecked("op27", o.op27.checked);
    menu_.setChecked("clov", o.clov.checked);
}

void MenuController::applySettings(const AppSettings& s) {
    menu_.setChecked("tcw", s.transparentChat);
    menu_.setChecked("brf", s.bright);
    menu_.setChecked("sre", s.stretch);
    menu_.setChecked("tpnp", s.tryUpnp);
    menu_.tickInGroup(indexedName("lang", s.lang));
    menu_.tickInGroup(indexedName("wood", s.background));
    menu_.setChecked("zvukic", s.sound);
    menu_.setChecked("stool", s.tooltips);
    menu_.setChecked("soca", s.sortCards);
    menu_.setChecked("mimi", s.shuffleAnimation);
    menu_.setChecked("qus", s.sortAnimation);
    menu_.setChecked("ipad", s.showIpAddresses);
    menu_.tickInGroup(indexedName("kare", s.deck));
    menu_.tickInGroup(indexedName("rezol", s.resolution));
    // Stored engine options go into the OptionsModel first; the final sync then ticks the menu
    // from them.
    Options& o = options_.options();
    Options::tickRadio(o.op111.data(), 2, s.briscolaType);
    Options::tickRadio(o.op222.data(), 2, s.tressetteType);
    o.op23.checked = s.onVictoryBreak;
    o.op24.checked = s.viewScores;
    o.clov.checked = s.counterClockwise;
    syncFromOptions();
}

// With options false every child of "mnuOpt" except "eeek" is disabled; the other three flags each
// switch one entry.
void MenuController::setMenusEnabled(bool options, bool graphics, bool background, bool viewScores) {
    // "Options" stays open during a game for "Language", which may change at any moment; the
    // entries that fix the game are off until New game.
    for (const MenuEntry* e : menu_.childrenOf("mnuOpt"))
        if (e->name != "eeek") menu_.setEnabled(e->name, options);
    menu_.setEnabled("gqa", graphics);
    menu_.setEnabled("pdg", background);
    menu_.setEnabled("op24", viewScores);
}

ModeChoice MenuController::chooseGraphicsMode(int choice, ScreenSize screen) {
    const ModeChoice result = qel::chooseGraphicsMode(choice, screen);
    // A refused mode comes back as AdaptableChoice, so Adaptable is ticked and stored instead of
    // the refused mode.
    menu_.tickInGroup(indexedName("rezol", result.resolutionChoice));
    saveNumberSetting(store_, "Resolution", result.resolutionChoice);
    return result;
}

} // namespace qel
