/*
 * Drives MenuController through clicks by entry name. Each click is checked for how it ticks radio
 * groups and toggles, what it writes to the settings store, and what it changes in the engine
 * options. The tests also check which callbacks reach MenuActions and that clicks on disabled
 * entries are ignored. The last test checks that applySettings restores menu ticks and engine
 * options from stored values.
 */
#include <gtest/gtest.h>

#include <set>

#include "presentation/menu_controller.h"

namespace qel {
namespace {

// Logs each callback as a string, with any index appended, so tests can compare the exact call
// sequence.
struct RecordingActions : MenuActions {
    void newGame() override { calls.push_back("newGame"); }
    void applyGraphicsMode(int choice) override { calls.push_back("mode" + std::to_string(choice)); }
    void deckChosen(int index) override { calls.push_back("deck" + std::to_string(index)); }
    void backgroundChosen(int index) override { calls.push_back("background" + std::to_string(index)); }
    void viewScoresChanged() override { calls.push_back("viewScores"); }
    void soundChanged() override { calls.push_back("sound"); }
    void sortCardsChanged() override { calls.push_back("sortCards"); }
    void languageChosen(int index) override { calls.push_back("language" + std::to_string(index)); }
    std::vector<std::string> calls;
};

// The controller is declared last, so the menu, options, store and recorder it refers to are
// already constructed when it is built.
class MenuFixture : public testing::Test {
protected:
    MenuModel menu;
    OptionsModel options{&store};
    MemorySettings store;
    RecordingActions actions;
    MenuController controller{menu, options, store, actions};
};

// Checks that names are unique, captions are non-empty and every parent resolves through find. It
// also checks that the root has exactly four menus.
TEST_F(MenuFixture, EveryEntryHasAUniqueNameAndAKnownParent) {
    std::set<std::string> names;
    for (const MenuEntry& e : menu.entries()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_FALSE(e.caption.empty()) << e.name;
        if (!e.parent.empty()) {
            EXPECT_NE(menu.find(e.parent), nullptr) << e.name;
        }
    }
    EXPECT_EQ(menu.childrenOf("").size(), 4u);  // Game, Options, Details, Help
}

// Each click must leave exactly its entry ticked in its group. Entries with a null key must not be
// checked in the store.
TEST_F(MenuFixture, RadioGroupsTickOneEntryAndStoreItsIndex) {
    struct RadioCase {
        const char* entry;
        const char* key;  // nullptr: not stored
        const char* value;
    };
    // op22(0) and tp(2) are not stored, yet the final checks expect whoGoesFirst() to be 0 and
    // fourPlayerFirst() to be 2 after these clicks.
    const RadioCase cases[] = {{"op111(1)", "Briscola_type", "1"}, {"op222(1)", "Tressette_type", "1"},
                               {"op22(0)", nullptr, nullptr},        {"tp(2)", nullptr, nullptr},
                               {"kare(7)", "Deck", "7"},             {"wood(1)", "Background", "1"}};
    for (const RadioCase& c : cases) {
        controller.click(c.entry);
        const MenuEntry* e = menu.find(c.entry);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(menu.tickedInGroup(e->group), c.entry);
        if (c.key) {
            EXPECT_EQ(store.values.at(c.key), c.value) << c.entry;
        }
    }
    EXPECT_TRUE(options.options().op111[1].checked);
    EXPECT_FALSE(options.options().op111[0].checked);
    EXPECT_EQ(options.options().whoGoesFirst(), 0);
    EXPECT_EQ(options.options().fourPlayerFirst(), 2);
}

// A ticked toggle stores "-1" and a cleared one stores "0". Each entry is clicked twice, so it
// ends in its starting state with the opposite value checked after each click.
TEST_F(MenuFixture, TogglesFlipAndStoreMinusOneOrZero) {
    struct ToggleCase {
        const char* entry;
        const char* key;
    };
    const ToggleCase cases[] = {{"zvukic", "Sound"}, {"soca", "Sort"},     {"qus", "SortAnim"}, {"mimi", "Shuffle"},
                                {"ipad", "Ipad"},    {"tcw", "Transp"},    {"stool", "Tooltips"}, {"brf", "Brightf2"},
                                {"sre", "Stre"},     {"tpnp", "tpnp"},     {"op23", "On_victory"}, {"op24", "View_scores"},
                                {"clov", "Clockwise"}};
    for (const ToggleCase& c : cases) {
        const bool before = menu.checked(c.entry);
        controller.click(c.entry);
        EXPECT_EQ(menu.checked(c.entry), !before) << c.entry;
        EXPECT_EQ(store.values.at(c.key), before ? "0" : "-1") << c.entry;
        controller.click(c.entry);
        EXPECT_EQ(menu.checked(c.entry), before) << c.entry;
        EXPECT_EQ(store.values.at(c.key), before ? "-1" : "0") << c.entry;
    }
    // Three of the toggles notify MenuActions on every click. Two clicks each give a count of 2
    // for viewScores, sound and sortCards.
    EXPECT_EQ(std::count(actions.calls.begin(), actions.calls.end(), "viewScores"), 2);
    EXPECT_EQ(std::count(actions.calls.begin(), actions.calls.end(), "sound"), 2);
    EXPECT_EQ(std::count(actions.calls.begin(), actions.calls.end(), "sortCards"), 2);
}

// op26 and op27 change the engine options and the menu tick but write nothing, so the store stays
// empty.
TEST_F(MenuFixture, TemporaryOptionsAreNotStored) {
    controller.click("op26");
    controller.click("op27");
    EXPECT_TRUE(options.options().op26.checked);
    EXPECT_TRUE(options.options().op27.checked);
    EXPECT_TRUE(menu.checked("op26"));
    EXPECT_TRUE(store.values.empty());
}

// wood(1) is ticked directly on the model, so no action fires for it. Clicking the already-shown
// wood(1) must then call nothing. wood(3) still fires backgroundChosen on each click, even when it
// is already ticked.
TEST_F(MenuFixture, ChoosingTheShownBackgroundAgainDoesNothingExceptCustom) {
    controller.click("wood(0)");  // already ticked by default? tick it first
    actions.calls.clear();
    menu.tickInGroup("wood(1)");
    controller.click("wood(1)");
    EXPECT_TRUE(actions.calls.empty());
    controller.click("wood(3)");
    controller.click("wood(3)");
    EXPECT_EQ(std::count(actions.calls.begin(), actions.calls.end(), "background3"), 2);
}

// op1(0) maps to newGame and rezol(n) to applyGraphicsMode(n), delivered in click order.
TEST_F(MenuFixture, CommandsReachTheWindow) {
    controller.click("op1(0)");
    controller.click("rezol(3)");
    controller.click("rezol(6)");
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"newGame", "mode3", "mode6"}));
}

// A disabled entry stays unticked after a click. After setMenusEnabled(false, false, true, true),
// only Details and Language entries still react, so the only recorded calls are sound and
// language0.
TEST_F(MenuFixture, DisabledEntriesAndEntriesOfDisabledMenusIgnoreClicks) {
    menu.setEnabled("cgs2(5)", false);
    controller.click("cgs2(5)");
    EXPECT_FALSE(menu.checked("cgs2(5)"));
    controller.click("cgs2(0)");
    EXPECT_FALSE(menu.checked("cgs2(0)"));
    // A game running: the entries of Options and Graphics mode are off, except Language.
    controller.setMenusEnabled(false, false, true, true);
    controller.click("op111(1)");
    controller.click("rezol(2)");
    controller.click("op27");
    controller.click("zvukic");  // Details stays usable
    controller.click("lang(0)");
    EXPECT_FALSE(options.options().op111[1].checked);
    EXPECT_FALSE(options.options().op27.checked);
    EXPECT_TRUE(menu.checked("lang(0)"));
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"sound", "language0"}));
}

// applySettings must update both the menu ticks and the engine options. Deck index 12 maps to
// kare(12), and resolution and background map to their radio groups in the same way.
TEST_F(MenuFixture, StoredSettingsTickTheMenuAndTheEngineOptions) {
    AppSettings s;
    s.sound = false;
    s.briscolaType = 1;
    s.tressetteType = 1;
    s.onVictoryBreak = false;
    s.viewScores = true;
    s.deck = 12;
    s.resolution = 2;
    s.background = 3;
    controller.applySettings(s);
    EXPECT_FALSE(menu.checked("zvukic"));
    EXPECT_TRUE(menu.checked("op111(1)"));
    EXPECT_TRUE(options.options().op111[1].checked);
    EXPECT_TRUE(options.options().op222[1].checked);
    EXPECT_FALSE(options.options().op23.checked);
    EXPECT_TRUE(options.options().op24.checked);
    EXPECT_EQ(menu.tickedInGroup("kare"), "kare(12)");
    EXPECT_EQ(menu.tickedInGroup("rezol"), "rezol(2)");
    EXPECT_EQ(menu.tickedInGroup("wood"), "wood(3)");
}

} // namespace
} // namespace qel
