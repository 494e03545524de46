/*
 * Builds the menu tree once from a static table of rows, followed by two lists of prepared chat
 * messages, and then keeps each entry's live caption, tick and enabled state. Entries sit in one
 * vector in table order, so sibling order follows the table. Lookups are linear searches by name.
 * Only the constructor adds entries, so the pointers handed out by find and childrenOf stay valid
 * as long as the model does. applyLanguage recomputes captions from each entry's row, except where
 * setCaption has given one.
 */
#include "presentation/menu_model.h"

#include <cstdlib>

#include "presentation/chat_model.h"

namespace qel {

namespace {

using K = MenuKind;

// Entries ending in " *" are the options the server player controls in a network game.
const std::vector<MenuRow> rows = {
    {"mnuGame", "", Tx::MenuGame, K::BarItem, "", false},
    {"op1(0)", "mnuGame", Tx::MenuNewGame, K::Action, "", false},
    {"gmsrvre", "mnuGame", Tx::MenuGameServer, K::Submenu, "", true},
    {"cgs2(0)", "gmsrvre", Tx::MenuGsAuto2, K::Radio, "cgs2", false},
    {"cgs2(1)", "gmsrvre", Tx::MenuGsCreate2, K::Radio, "cgs2", false},
    {"cgs2(2)", "gmsrvre", Tx::MenuGsJoin2, K::Radio, "cgs2", false},
    {"cgs2(4)", "gmsrvre", Tx::MenuGsAuto4, K::Radio, "cgs2", true},
    {"cgs2(5)", "gmsrvre", Tx::MenuGsCreate4, K::Radio, "cgs2", false},
    {"cgs2(6)", "gmsrvre", Tx::MenuGsJoin4, K::Radio, "cgs2", false},
    {"cgs2(8)", "gmsrvre", Tx::MenuGsDisconnect, K::Action, "", true},
    {"cgs2(9)", "gmsrvre", Tx::MenuGsAddress, K::Action, "", true},
    {"fep", "mnuGame", Tx::MenuFindExternalIp, K::Action, "", false},
    {"hpg", "mnuGame", Tx::MenuHomePage, K::Action, "", false},

    {"mnuOpt", "", Tx::MenuOptions, K::BarItem, "", false},
    {"igra1", "mnuOpt", Tx::MenuBriscola, K::Submenu, "", false},
    {"tog1", "igra1", Tx::MenuBriscolaType, K::Submenu, "", false},
    {"op111(0)", "tog1", Tx::MenuOrdinaryBriscola, K::Radio, "op111", false},
    {"op111(1)", "tog1", Tx::MenuDoubleBriscola, K::Radio, "op111", false},
    {"op23", "igra1", Tx::MenuVictoryBreak, K::Toggle, "", false},
    {"igra2", "mnuOpt", Tx::MenuTressette, K::Submenu, "", false},
    {"op222(0)", "igra2", Tx::MenuTressette31, K::Radio, "op222", false},
    {"op222(1)", "igra2", Tx::MenuTressette41, K::Radio, "op222", false},
    {"impic", "mnuOpt", Tx::MenuCardDeck, K::Submenu, "", true},
    {"kare(0)", "impic", Tx::MenuDefaultDeck, K::Radio, "kare", false},
    {"kare(2)", "impic", "Bergamasche", K::Radio, "kare", true},
    {"kare(3)", "impic", "Bolognese", K::Radio, "kare", false},
    {"kare(4)", "impic", "Napoletane", K::Radio, "kare", false},
    {"kare(5)", "impic", "Piacentine", K::Radio, "kare", false},
    {"kare(6)", "impic", "Romagnole", K::Radio, "kare", false},
    {"kare(7)", "impic", "Sarde", K::Radio, "kare", false},
    {"kare(8)", "impic", "Siciliane", K::Radio, "kare", false},
    {"kare(9)", "impic", "Trentine", K::Radio, "kare", false},
    {"kare(10)", "impic", "Trevisane", K::Radio, "kare", false},
    {"kare(12)", "impic", {Tx::MenuCustomDeck, "1"}, K::Radio, "kare", true},
    {"kare(13)", "impic", {Tx::MenuCustomDeck, "2"}, K::Radio, "kare", false},
    {"kare(14)", "impic", {Tx::MenuCustomDeck, "3"}, K::Radio, "kare", false},
    {"kare(15)", "impic", {Tx::MenuCustomDeck, "4"}, K::Radio, "kare", false},
    {"kare(16)", "impic", {Tx::MenuCustomDeck, "5"}, K::Radio, "kare", false},
    {"eeek", "mnuOpt", Tx::MenuLanguage, K::Submenu, "", true},
    {"lang(0)", "eeek", Tx::MenuCroatian, K::Radio, "lang", false},
    {"lang(1)", "eeek", Tx::MenuEnglish, K::Radio, "lang", false},
    {"f2", "mnuOpt", Tx::MenuTemporary2, K::Submenu, "", true},
    {"o22", "f2", Tx::MenuWhoSplits, K::Submenu, "", false},
    {"op22(0)", "o22", Tx::MenuSplitYou, K::Radio, "op22", false},
    {"op22(1)", "o22", Tx::MenuSplitOpponent, K::Radio, "op22", false},
    {"op22(2)", "o22", Tx::MenuSplitRandom, K::Radio, "op22", false},
    {"op27", "f2", Tx::MenuLearnMode, K::Toggle, "", false},
    {"op26", "f2", Tx::MenuComputerInstead, K::Toggle, "", false},
    {"f4", "mnuOpt", Tx::MenuTemporary4, K::Submenu, "", false},
    {"wgf", "f4", Tx::MenuWhoSplits, K::Submenu, "", false},
    {"tp(0)", "wgf", Tx::MenuFirstPlayer, K::Radio, "tp", false},
    {"tp(1)", "wgf", Tx::MenuSecondPlayer, K::Radio, "tp", false},
    {"tp(2)", "wgf", Tx::MenuThirdPlayer, K::Radio, "tp", false},
    {"tp(3)", "wgf", Tx::MenuFourthPlayer, K::Radio, "tp", false},
    {"tp(4)", "wgf", Tx::MenuSplitRandom, K::Radio, "tp", false},
    {"gqa", "mnuOpt", Tx::MenuGraphicsMode, K::Submenu, "", true},
    {"rezol(0)", "gqa", {Tx::MenuModeFor, "640x480"}, K::Radio, "rezol", false},
    {"rezol(1)", "gqa", {Tx::MenuModeFor, "800x600"}, K::Radio, "rezol", false},
    {"rezol(2)", "gqa", {Tx::MenuModeFor, "1024x768"}, K::Radio, "rezol", false},
    {"rezol(3)", "gqa", {Tx::MenuModeFor, "1152x864"}, K::Radio, "rezol", false},
    {"rezol(4)", "gqa", {Tx::MenuModeFor, "1280x1024"}, K::Radio, "rezol", false},
    {"rezol(6)", "gqa", Tx::MenuAdaptableMode, K::Radio, "rezol", true},
    {"soca", "mnuOpt", Tx::MenuSortCards, K::Toggle, "", false},
    {"qus", "mnuOpt", Tx::MenuSortAnimation, K::Toggle, "", false},
    {"mimi", "mnuOpt", Tx::MenuShuffleAnimation, K::Toggle, "", false},
    {"clov", "mnuOpt", Tx::MenuCounterClockwise, K::Toggle, "", false},
    {"tpnp", "mnuOpt", Tx::MenuTryUpnp, K::Toggle, "", true},

    {"mnuDetails", "", Tx::MenuDetails, K::BarItem, "", false},
    {"op24", "mnuDetails", Tx::MenuViewScores, K::Toggle, "", false},
    {"zvukic", "mnuDetails", Tx::MenuSound, K::Toggle, "", true},
    {"ipad", "mnuDetails", Tx::MenuShowIp, K::Toggle, "", true},
    {"tcw", "mnuDetails", Tx::MenuTransparentChat, K::Toggle, "", false},
    {"stool", "mnuDetails", Tx::MenuCardTooltips, K::Toggle, "", false},
    {"pdg", "mnuDetails", Tx::MenuBackground, K::Submenu, "", false},
    {"wood(0)", "pdg", Tx::MenuWood1, K::Radio, "wood", false},
    {"wood(1)", "pdg", Tx::MenuWood2, K::Radio, "wood", false},
    {"wood(3)", "pdg", Tx::MenuCustomBackground, K::Radio, "wood", false},
    {"ins", "pdg", Tx::MenuEnterBackgroundPath, K::Action, "", true},
    {"sdc", "pdg", Tx::MenuDefaultBackground, K::Action, "", false},
    {"brf", "pdg", Tx::MenuBrightFonts, K::Toggle, "", false},
    {"sre", "pdg", Tx::MenuStretchBackground, K::Toggle, "", false},
    {"same", "mnuDetails", Tx::MenuSendEnglish, K::Submenu, "", true},
    {"same2", "mnuDetails", Tx::MenuSendCroatian, K::Submenu, "", false},
    {"stats", "mnuDetails", Tx::MenuStatistics, K::Action, "", true},

    {"mnuHelp", "", Tx::MenuHelp, K::BarItem, "", false},
};

} // namespace

// The returned table is static and is shared by every model.
const std::vector<MenuRow>& menuRows() { return rows; }

std::string indexedName(const std::string& base, int index) { return base + "(" + std::to_string(index) + ")"; }

int indexOfName(const std::string& name) {
    const auto open = name.find('(');
    // Gives -1 when there is no "(" or the name does not end in ")", as for "op111".
    if (open == std::string::npos || name.back() != ')') return -1;
    // atoi reads digits from just after "(" and stops at ")", so "kare(12)" gives 12. Brackets
    // without digits give 0.
    return std::atoi(name.c_str() + open + 1);
}

std::string MenuCaption::in(Language language) const {
    // Fixed names, the regional decks, read the same in every language.
    if (fixed) return fixed;
    // One argument fills both placeholders, so the same row shape serves custom deck numbers ("1"
    // to "5") and screen sizes ("640x480").
    if (argument) return textIn(language, key, {{"number", argument}, {"size", argument}});
    return textIn(language, key);
}

namespace {

// The entries of "Send message in ..." are the prepared messages themselves, each in its own
// language whatever the interface language.
template <std::size_t N>
void addPreparedMessages(std::vector<MenuEntry>& entries, const char* base, const char* parent,
                         const std::array<const char*, N>& messages) {
    // Names run "sme(0)", "sme(1)" and so on. Entries made here keep the defaults: kind Action, no
    // group and no row. Because they have no row, applyLanguage and shownMenuCaptions leave their
    // text as written.
    for (std::size_t i = 0; i < N; ++i) {
        MenuEntry e;
        e.name = indexedName(base, static_cast<int>(i));
        e.parent = parent;
        e.caption = messages[i];
        entries.push_back(std::move(e));
    }
}

} // namespace

MenuModel::MenuModel() {
    // Reserving the full count up front means the vector never reallocates while it is filled.
    entries_.reserve(rows.size() + preparedEnglish.size() + preparedCroatian.size());
    for (const MenuRow& row : rows) {
        MenuEntry e;
        e.name = row.name;
        e.parent = row.parent;
        // Captions start in the language current at construction; later switches go through
        // applyLanguage.
        e.caption = row.caption.in(currentLanguage());
        e.kind = row.kind;
        e.group = row.group;
        // The row lives in the static table, so this pointer never dangles.
        e.row = &row;
        e.separatorBefore = row.separatorBefore;
        entries_.push_back(std::move(e));
    }
    // The prepared messages are children of "same" and "same2", which have no table children, so
    // each menu lists its messages in array order.
    addPreparedMessages(entries_, "sme", "same", preparedEnglish);
    addPreparedMessages(entries_, "sme2", "same2", preparedCroatian);
}

void MenuModel::applyLanguage(Language language) {
    // Entries without a row, and entries renamed by setCaption, keep their text.
    for (MenuEntry& e : entries_)
        if (e.row && !e.captionSet) e.caption = e.row->caption.in(language);
}

// Children come back in table order. Passing "" gives the bar items.
std::vector<const MenuEntry*> MenuModel::childrenOf(const std::string& parent) const {
    std::vector<const MenuEntry*> children;
    for (const MenuEntry& e : entries_)
        if (e.parent == parent) children.push_back(&e);
    return children;
}

// Returns the first entry with this name, or nullptr for an unknown name.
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
    // An unknown name reads as unticked (and, in enabled, as disabled).
    return e && e->checked;
}

bool MenuModel::enabled(const std::string& name) const {
    const MenuEntry* e = find(name);
    return e && e->enabled;
}

void MenuModel::setChecked(const std::string& name, bool on) {
    // An unknown name is ignored (as in setEnabled).
    if (MenuEntry* e = findMutable(name)) e->checked = on;
}

void MenuModel::setEnabled(const std::string& name, bool on) {
    if (MenuEntry* e = findMutable(name)) e->enabled = on;
}

void MenuModel::setCaption(const std::string& name, const std::string& caption) {
    if (MenuEntry* e = findMutable(name)) {
        e->caption = caption;
        // Setting captionSet keeps this caption through later calls to applyLanguage.
        e->captionSet = true;
    }
}

void MenuModel::tickInGroup(const std::string& name) {
    MenuEntry* chosen = findMutable(name);
    // Unknown names and entries outside any radio group change nothing.
    if (!chosen || chosen->group.empty()) return;
    for (MenuEntry& e : entries_)
        if (e.group == chosen->group) e.checked = &e == chosen;
}

std::string MenuModel::tickedInGroup(const std::string& group) const {
    // Returns the first ticked member in table order.
    for (const MenuEntry& e : entries_)
        if (e.group == group && e.checked) return e.name;
    return {};
}

} // namespace qel
