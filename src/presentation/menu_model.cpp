#include "presentation/menu_model.h"

#include <cstdlib>

namespace qel {

namespace {

using K = MenuKind;

// Entries ending in " *" are the options the server player controls in a network game.
const std::vector<MenuRow> rows = {
    {"mnuGame", "", "Game", K::BarItem, "", false},
    {"op1(0)", "mnuGame", "New game *", K::Action, "", false},
    {"gmsrvre", "mnuGame", "Game Server", K::Submenu, "", true},
    {"cgs2(0)", "gmsrvre", "Connect me automatically with random chosen player (2 players)", K::Radio, "cgs2", false},
    {"cgs2(1)", "gmsrvre", "Create a private game for me and my friend (2 players)", K::Radio, "cgs2", false},
    {"cgs2(2)", "gmsrvre", "Join me the private game of my friend (2 players)", K::Radio, "cgs2", false},
    {"cgs2(4)", "gmsrvre", "Connect me automatically with random chosen players (4 players)", K::Radio, "cgs2", true},
    {"cgs2(5)", "gmsrvre", "Create a private game for me and my friends (4 players)", K::Radio, "cgs2", false},
    {"cgs2(6)", "gmsrvre", "Join me the private game of my friend (4 players)", K::Radio, "cgs2", false},
    {"cgs2(8)", "gmsrvre", "Disconnect from Game Server", K::Action, "", true},
    {"fep", "mnuGame", "Find external IP address", K::Action, "", false},
    {"hpg", "mnuGame", "QEL Pro (Lumo) HomePage", K::Action, "", false},

    {"mnuOpt", "", "Options", K::BarItem, "", false},
    {"igra1", "mnuOpt", "Briscola *", K::Submenu, "", false},
    {"tog1", "igra1", "Type of game (for 2 players) *", K::Submenu, "", false},
    {"op111(0)", "tog1", "Ordinary Briscola *", K::Radio, "op111", false},
    {"op111(1)", "tog1", "Double Briscola *", K::Radio, "op111", false},
    {"op23", "igra1", "On victory break *", K::Toggle, "", false},
    {"igra2", "mnuOpt", "Tressette *", K::Submenu, "", false},
    {"op222(0)", "igra2", "Tressette - up to 31 *", K::Radio, "op222", false},
    {"op222(1)", "igra2", "Tressette - up to 41 (declarations) *", K::Radio, "op222", false},
    {"impic", "mnuOpt", "Card deck", K::Submenu, "", true},
    {"kare(0)", "impic", "Default Triestine", K::Radio, "kare", false},
    {"kare(2)", "impic", "Bergamasche", K::Radio, "kare", true},
    {"kare(3)", "impic", "Bolognese", K::Radio, "kare", false},
    {"kare(4)", "impic", "Napoletane", K::Radio, "kare", false},
    {"kare(5)", "impic", "Piacentine", K::Radio, "kare", false},
    {"kare(6)", "impic", "Romagnole", K::Radio, "kare", false},
    {"kare(7)", "impic", "Sarde", K::Radio, "kare", false},
    {"kare(8)", "impic", "Siciliane", K::Radio, "kare", false},
    {"kare(9)", "impic", "Trentine", K::Radio, "kare", false},
    {"kare(10)", "impic", "Trevisane", K::Radio, "kare", false},
    {"kare(12)", "impic", "Custom deck 1", K::Radio, "kare", true},
    {"kare(13)", "impic", "Custom deck 2", K::Radio, "kare", false},
    {"kare(14)", "impic", "Custom deck 3", K::Radio, "kare", false},
    {"kare(15)", "impic", "Custom deck 4", K::Radio, "kare", false},
    {"kare(16)", "impic", "Custom deck 5", K::Radio, "kare", false},
    {"eeek", "mnuOpt", "Language", K::Submenu, "", true},
    {"lang(0)", "eeek", "Hrvatski", K::Radio, "lang", false},
    {"lang(1)", "eeek", "English", K::Radio, "lang", false},
    {"f2", "mnuOpt", "Temporary options for 2 players", K::Submenu, "", true},
    {"o22", "f2", "Who splits the deck first *", K::Submenu, "", false},
    {"op22(0)", "o22", "You *", K::Radio, "op22", false},
    {"op22(1)", "o22", "Opponent *", K::Radio, "op22", false},
    {"op22(2)", "o22", "Random *", K::Radio, "op22", false},
    {"op27", "f2", "Learn mode *", K::Toggle, "", false},
    {"op26", "f2", "Computer plays instead of you", K::Toggle, "", false},
    {"f4", "mnuOpt", "Temporary options for 4 players *", K::Submenu, "", false},
    {"wgf", "f4", "Who splits the deck first *", K::Submenu, "", false},
    {"tp(0)", "wgf", "First player *", K::Radio, "tp", false},
    {"tp(1)", "wgf", "Second player *", K::Radio, "tp", false},
    {"tp(2)", "wgf", "Third player *", K::Radio, "tp", false},
    {"tp(3)", "wgf", "Fourth player *", K::Radio, "tp", false},
    {"tp(4)", "wgf", "Random *", K::Radio, "tp", false},
    {"gqa", "mnuOpt", "Graphics mode", K::Submenu, "", true},
    {"rezol(0)", "gqa", "for min. 640x480 resolution", K::Radio, "rezol", false},
    {"rezol(1)", "gqa", "for min. 800x600 resolution", K::Radio, "rezol", false},
    {"rezol(2)", "gqa", "for min. 1024x768 resolution", K::Radio, "rezol", false},
    {"rezol(3)", "gqa", "for min. 1152x864 resolution", K::Radio, "rezol", false},
    {"rezol(4)", "gqa", "for min. 1280x1024 resolution", K::Radio, "rezol", false},
    {"rezol(6)", "gqa", "Adaptable mode", K::Radio, "rezol", true},
    {"soca", "mnuOpt", "Sort the cards (for Tressette and Madrasso, 2 players)", K::Toggle, "", false},
    {"qus", "mnuOpt", "Sorting the cards animation", K::Toggle, "", false},
    {"mimi", "mnuOpt", "Shuffling the cards animation", K::Toggle, "", false},
    {"clov", "mnuOpt", "Counter-clockwise view (for 4 players)", K::Toggle, "", false},
    {"tpnp", "mnuOpt", "Try UPnP port mapping", K::Toggle, "", true},

    {"mnuDetails", "", "Details", K::BarItem, "", false},
    {"op24", "mnuDetails", "View scores *", K::Toggle, "", false},
    {"zvukic", "mnuDetails", "Sound", K::Toggle, "", true},
    {"ipad", "mnuDetails", "Show IP addresses in the chat", K::Toggle, "", true},
    {"tcw", "mnuDetails", "Make chat window transparent", K::Toggle, "", false},
    {"stool", "mnuDetails", "Show cards tooltips", K::Toggle, "", false},
    {"pdg", "mnuDetails", "Background picture", K::Submenu, "", false},
    {"wood(0)", "pdg", "Wood 1", K::Radio, "wood", false},
    {"wood(1)", "pdg", "Wood 2", K::Radio, "wood", false},
    {"wood(3)", "pdg", "Custom", K::Radio, "wood", false},
    {"ins", "pdg", "Enter the path for my custom background picture", K::Action, "", true},
    {"sdc", "pdg", "Set the default custom background picture", K::Action, "", false},
    {"brf", "pdg", "Bright fonts for a custom background picture", K::Toggle, "", false},
    {"sre", "pdg", "Stretch the custom background picture", K::Toggle, "", false},
    {"same", "mnuDetails", "Send message in English", K::Submenu, "", true},
    {"same2", "mnuDetails", "Send message in Croatian", K::Submenu, "", false},
    // Prepared messages: the caption is the text sent, the same in either interface language.
    {"sme(0)", "same", "What do you want to play now?", K::Action, "", false},
    {"sme(1)", "same", "Ordinary Briscola. OK?", K::Action, "", false},
    {"sme(2)", "same", "Double Briscola. OK?", K::Action, "", false},
    {"sme(3)", "same", "Tressette up to 31 without declarations. OK?", K::Action, "", false},
    {"sme(4)", "same", "Tressette up to 41 with declarations. OK?", K::Action, "", false},
    {"sme(5)", "same", "Madrasso. OK?", K::Action, "", false},
    {"sme(6)", "same", "Sorry, I don't know playing that game, try other.", K::Action, "", false},
    {"sme(7)", "same", "Thanks, bye bye.", K::Action, "", false},
    {"sme(8)", "same", "Is your Internet connection slow?", K::Action, "", false},
    {"sme(9)", "same", "Sorry, I don't want to tell you that.", K::Action, "", false},
    {"sme(10)", "same", "Are you there?", K::Action, "", false},
    {"sme(11)", "same", "Congratulations, you won.", K::Action, "", false},
    {"sme(12)", "same", "Sorry, I have to go now.", K::Action, "", false},
    {"sme(13)", "same", "Do you speak English?", K::Action, "", false},
    {"sme2(0)", "same2", "\xC5\xA0to \xC4\x87\x65mo igrati?", K::Action, "", false},
    {"sme2(1)", "same2", "Obi\xC4\x8Dnu Bri\xC5\xA1kulu. OK?", K::Action, "", false},
    {"sme2(2)", "same2", "Duplu Bri\xC5\xA1kulu. OK?", K::Action, "", false},
    {"sme2(3)", "same2", "Tre\xC5\xA1\x65tu do 31 bez aku\xC5\xBE\x61nja. OK?", K::Action, "", false},
    {"sme2(4)", "same2", "Tre\xC5\xA1\x65tu do 41 sa aku\xC5\xBE\x61njem. OK?", K::Action, "", false},
    {"sme2(5)", "same2", "Trijumf. OK?", K::Action, "", false},
    {"sme2(6)", "same2", "\xC5\xBD\x61o mi je, ne znam tu igru, mo\xC5\xBE\x65mo neku drugu.", K::Action, "", false},
    {"sme2(7)", "same2", "Hvala, lijep pozdrav.", K::Action, "", false},
    {"sme2(8)", "same2", "Ne volim privatna pitanja.", K::Action, "", false},
    {"sme2(9)", "same2", "\xC4\x8C\x65stitam na pobjedi.", K::Action, "", false},
    {"sme2(10)", "same2", "\xC5\xBD\x61o mi je, moram sada i\xC4\x87i.", K::Action, "", false},

    {"mnuHelp", "", "Help", K::BarItem, "", false},
};

} // namespace

const std::vector<MenuRow>& menuRows() { return rows; }

std::string indexedName(const std::string& base, int index) { return base + "(" + std::to_string(index) + ")"; }

int indexOfName(const std::string& name) {
    const auto open = name.find('(');
    if (open == std::string::npos || name.back() != ')') return -1;
    return std::atoi(name.c_str() + open + 1);
}

MenuModel::MenuModel() {
    entries_.reserve(rows.size());
    for (const MenuRow& row : rows) {
        MenuEntry e;
        e.name = row.name;
        e.parent = row.parent;
        e.caption = row.english;
        e.kind = row.kind;
        e.group = row.group;
        e.separatorBefore = row.separatorBefore;
        entries_.push_back(std::move(e));
    }
}

std::vector<const MenuEntry*> MenuModel::childrenOf(const std::string& parent) const {
    std::vector<const MenuEntry*> children;
    for (const MenuEntry& e : entries_)
        if (e.parent == parent) children.push_back(&e);
    return children;
}

const MenuEntry* MenuModel::find(const std::string& name) const {
    for (const MenuEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

MenuEntry* MenuModel::findMutable(const std::string& name) {
    for (MenuEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool MenuModel::checked(const std::string& name) const {
    const MenuEntry* e = find(name);
    return e && e->checked;
}

bool MenuModel::enabled(const std::string& name) const {
    const MenuEntry* e = find(name);
    return e && e->enabled;
}

void MenuModel::setChecked(const std::string& name, bool on) {
    if (MenuEntry* e = findMutable(name)) e->checked = on;
}

void MenuModel::setEnabled(const std::string& name, bool on) {
    if (MenuEntry* e = findMutable(name)) e->enabled = on;
}

void MenuModel::setCaption(const std::string& name, const std::string& caption) {
    if (MenuEntry* e = findMutable(name)) e->caption = caption;
}

void MenuModel::tickInGroup(const std::string& name) {
    MenuEntry* chosen = findMutable(name);
    if (!chosen || chosen->group.empty()) return;
    for (MenuEntry& e : entries_)
        if (e.group == chosen->group) e.checked = &e == chosen;
}

std::string MenuModel::tickedInGroup(const std::string& group) const {
    for (const MenuEntry& e : entries_)
        if (e.group == group && e.checked) return e.name;
    return {};
}

} // namespace qel
