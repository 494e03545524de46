/*
 * Checks keyboard handling and menu mnemonics. `keyHit` takes a scene, a card count, a key and an
 * optional digit, and returns the `SceneHit` that key stands for. It may also move the
 * start-screen or hand focus stored in the scene, so later calls on the same scene depend on
 * earlier ones. `keyHit` does not apply the hits it reports: the tests change `chosen` or
 * `selected` themselves. The mnemonic tests check that `withMnemonics` puts one `&` per caption on
 * a letter no earlier sibling uses, and that every real menu keeps distinct marks in both
 * languages.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "presentation/menu_mnemonics.h"
#include "presentation/menu_model.h"
#include "presentation/table_keys.h"
#include "texts/language.h"

namespace qel {
namespace {

// Showing the island picture makes this the start screen. Both lists are left at their default
// choice, which the first test reads as the first item.
Scene startScreen() {
    Scene s;
    s.picIsland.visible = true;
    s.Karticke.items = {"Briscola", "Tressette", "Madrasso"};
    s.pm.items = {"single", "two", "four"};
    return s;
}

// A Briscola row of four with the second card already played.
Scene handRow() {
    Scene s;
    // Slot 1 is hidden, so the visible cards are 0, 2 and 3, and no hand focus is set.
    for (int i = 0; i < 4; ++i) s.Drzim[static_cast<std::size_t>(i)].visible = i != 1;
    return s;
}

// Trace: focus 0 is the game list, and Down reports item 1. Because the hit is not applied, Up
// still finds the first item. Tab returns no hit but moves `startFocus` from 0 (games) to 1
// (modes) to 2 (OK) and wraps to 0, and BackTab goes the other way.
TEST(TableKeys, StartScreenTabMovesBetweenListsAndArrowsChoose) {
    Scene s = startScreen();
    EXPECT_EQ(keyHit(s, 4, TableKey::Down), (SceneHit{HitKind::GameListItem, 1}));
    EXPECT_EQ(keyHit(s, 4, TableKey::Up), (SceneHit{}));  // already the first item
    EXPECT_EQ(keyHit(s, 4, TableKey::Tab), (SceneHit{}));
    EXPECT_EQ(s.startFocus, 1);
    // Set by hand because `keyHit` only reports the mode item, it never selects it.
    s.pm.chosen = 1;
    EXPECT_EQ(keyHit(s, 4, TableKey::Down), (SceneHit{HitKind::ModeListItem, 2}));
    EXPECT_EQ(keyHit(s, 4, TableKey::Up), (SceneHit{HitKind::ModeListItem, 0}));
    keyHit(s, 4, TableKey::Tab);
    EXPECT_EQ(s.startFocus, 2);
    EXPECT_EQ(keyHit(s, 4, TableKey::Down), (SceneHit{}));  // OK has no items
    keyHit(s, 4, TableKey::Tab);
    EXPECT_EQ(s.startFocus, 0);  // round again
    keyHit(s, 4, TableKey::BackTab);
    EXPECT_EQ(s.startFocus, 2);
    for (TableKey k : {TableKey::Enter, TableKey::Space}) EXPECT_EQ(keyHit(s, 4, k), (SceneHit{HitKind::StartOk, 0}));
}

// Enter and Space must behave the same in every case. A hidden or disabled button gives no hit,
// and a focused hand slot counts only while its card is visible.
TEST(TableKeys, EnterAndSpacePressTheVisibleButton) {
    struct Case {
        const char* name;
        void (*set)(Scene&);
        SceneHit expected;
    };
    const Case cases[] = {
        {"continue", [](Scene& s) { s.cmdCont.visible = true; }, {HitKind::Continue, 0}},
        {"next", [](Scene& s) { s.Command3.visible = true; }, {HitKind::Next, 0}},
        {"cut OK", [](Scene& s) { s.picSplit.visible = true; }, {HitKind::CutOk, 0}},
        {"trump OK", [](Scene& s) { s.picTrump.visible = true; }, {HitKind::TrumpOk, 0}},
        {"disabled continue", [](Scene& s) { s.cmdCont.visible = true; s.cmdCont.enabled = false; }, {}},
        {"nothing and no focused card", [](Scene&) {}, {}},
        {"focused card", [](Scene& s) { s.Drzim[2].visible = true; s.handFocus = 2; }, {HitKind::HandCard, 2}},
        {"focused card gone", [](Scene& s) { s.handFocus = 2; }, {}},
    };
    for (const Case& c : cases)
        for (TableKey k : {TableKey::Enter, TableKey::Space}) {
            // A fresh scene for each key, so focus set by one case or key cannot leak into the
            // next.
            Scene s;
            c.set(s);
            EXPECT_EQ(keyHit(s, 4, k), c.expected) << c.name;
        }
}

TEST(TableKeys, DigitsAndArrowsChooseAHandCard) {
    struct Case {
        int digit;
        SceneHit expected;
    };
    // Visible cards are slots 0, 2 and 3: "1" is the leftmost card shown.
    const Case cases[] = {{1, {HitKind::HandCard, 0}}, {2, {HitKind::HandCard, 2}}, {3, {HitKind::HandCard, 3}},
                          {4, {}}, {9, {}}, {0, {}}};
    // A digit counts visible cards from the left, skipping played slots. A digit beyond the count
    // of visible cards gives no hit, and 0 stands for the tenth card, which a row of three lacks.
    for (const Case& c : cases) {
        Scene s = handRow();
        EXPECT_EQ(keyHit(s, 4, TableKey::Digit, c.digit), c.expected) << c.digit;
    }
    Scene ten;
    for (int i = 0; i < 10; ++i) ten.Drzim[static_cast<std::size_t>(i)].visible = true;
    // With ten visible cards, 0 picks slot 9 and 9 picks slot 8.
    EXPECT_EQ(keyHit(ten, 10, TableKey::Digit, 0), (SceneHit{HitKind::HandCard, 9}));
    EXPECT_EQ(keyHit(ten, 10, TableKey::Digit, 9), (SceneHit{HitKind::HandCard, 8}));

    Scene s = handRow();
    // The first arrow press only puts the focus on the leftmost visible card and reports nothing;
    // Enter then plays the focused card.
    EXPECT_EQ(keyHit(s, 4, TableKey::Right), (SceneHit{}));
    EXPECT_EQ(s.handFocus, 0);
    keyHit(s, 4, TableKey::Right);
    EXPECT_EQ(s.handFocus, 2);  // the played slot is skipped
    keyHit(s, 4, TableKey::Right);
    keyHit(s, 4, TableKey::Right);
    EXPECT_EQ(s.handFocus, 3);  // stays at the end
    keyHit(s, 4, TableKey::Left);
    EXPECT_EQ(s.handFocus, 2);
    EXPECT_EQ(keyHit(s, 4, TableKey::Enter), (SceneHit{HitKind::HandCard, 2}));
    Scene fresh = handRow();
    keyHit(fresh, 4, TableKey::Left);
    EXPECT_EQ(fresh.handFocus, 3);  // Left from nothing starts at the right end
}

// Unlike the hand, dialog arrows return an option hit directly from the current selection instead
// of moving a focus field.
TEST(TableKeys, DialogArrowsMoveAmongEnabledChoices) {
    Scene cut;
    cut.picSplit.visible = true;
    cut.Option1.selected = true;
    cut.Option3.element.enabled = false;  // Tressette: nothing to turn round
    EXPECT_EQ(keyHit(cut, 10, TableKey::Down), (SceneHit{HitKind::CutOption, 1}));
    cut.Option1.selected = false;
    cut.Option2.selected = true;
    // From `Option2`, the next option (`Option3`) is disabled, so Down wraps round to `Option1`
    // (hit 0).
    EXPECT_EQ(keyHit(cut, 10, TableKey::Down), (SceneHit{HitKind::CutOption, 0}));  // wraps past the disabled one
    // A digit naming a disabled option gives no hit.
    EXPECT_EQ(keyHit(cut, 10, TableKey::Digit, 3), (SceneHit{}));
    EXPECT_EQ(keyHit(cut, 10, TableKey::Digit, 1), (SceneHit{HitKind::CutOption, 0}));

    Scene trump;
    trump.picTrump.visible = true;
    for (auto& c : trump.cad) c.element.enabled = false;
    trump.cad[1].element.enabled = trump.cad[3].element.enabled = true;
    // With no selection, Right lands on the first enabled option, 1. From 1, Left wraps past 0 to
    // the last enabled option, 3.
    EXPECT_EQ(keyHit(trump, 10, TableKey::Right), (SceneHit{HitKind::TrumpOption, 1}));
    trump.cad[1].selected = true;
    EXPECT_EQ(keyHit(trump, 10, TableKey::Right), (SceneHit{HitKind::TrumpOption, 3}));
    EXPECT_EQ(keyHit(trump, 10, TableKey::Left), (SceneHit{HitKind::TrumpOption, 3}));
}

} // namespace
} // namespace qel

#include "presentation/menu_mnemonics.h"

namespace qel {
namespace {

TEST(MenuMnemonics, EachSiblingGetsAFreeLetterPreferablyAWordStart) {
    struct Case {
        std::vector<std::string> captions;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"Game", "Options", "Details", "Help"}, {"&Game", "&Options", "&Details", "&Help"}},
        {{"Sound", "Show IP addresses", "Statistics"}, {"&Sound", "Show &IP addresses", "S&tatistics"}},
        {{"Wood 1", "Wood 2", "Custom"}, {"&Wood 1", "Wood &2", "&Custom"}},
        {{"Rock & Roll"}, {"&Rock && Roll"}},
        {{"Igra", "Opcije", "Detalji", "Pomoć"}, {"&Igra", "&Opcije", "&Detalji", "&Pomoć"}},
        {{"ab", "ab", "ab"}, {"&ab", "a&b", "ab"}},  // nothing left for the third
        {{"Šah", "Špil"}, {"Š&ah", "Š&pil"}},         // letters outside ASCII are never marked
    };
    for (const Case& c : cases) EXPECT_EQ(withMnemonics(c.captions), c.expected) << c.captions[0];
}

// The caption without its mnemonic mark ("&&" is a plain "&"), and the marked letter (0: none).
std::pair<std::string, char> unmarked(const std::string& shown) {
    std::string plain;
    char mark = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '&') {
            plain += shown[i];
        } else if (i + 1 < shown.size() && shown[i + 1] == '&') {
            plain += '&';
            ++i;
        } else if (i + 1 < shown.size()) {
            mark = static_cast<char>(std::tolower(static_cast<unsigned char>(shown[i + 1])));
        }
    }
    return {plain, mark};
}

// Entries whose `row` is false are prepared messages: they must be shown exactly as captioned,
// without any mark. A menu whose first child has a row must mark at least one child.
TEST(MenuMnemonics, EveryMenuKeepsDistinctMnemonicsInEitherLanguage) {
    MenuModel menu;
    // English comes twice, so switching back after Croatian must give the English marks again.
    for (Language language : {Language::English, Language::Croatian, Language::English}) {
        menu.applyLanguage(language);
        const auto shown = shownMenuCaptions(menu);
        std::set<std::string> parents;
        for (const MenuEntry& e : menu.entries()) parents.insert(e.parent);
        for (const std::string& parent : parents) {
            std::set<char> marks;
            int marked = 0;
            for (const MenuEntry* e : menu.childrenOf(parent)) {
                const std::string& caption = shown.at(e->name);
                if (!e->row) {
                    EXPECT_EQ(caption, e->caption) << "prepared message " << e->name;
                    continue;
                }
                const auto [plain, mark] = unmarked(caption);
                EXPECT_EQ(plain, e->caption) << e->name;
                if (!mark) continue;
                ++marked;
                EXPECT_TRUE(marks.insert(mark).second) << "letter used twice in " << parent << ": " << caption;
            }
            if (!menu.childrenOf(parent).empty() && menu.childrenOf(parent).front()->row) {
                EXPECT_GT(marked, 0) << parent;
            }
        }
        EXPECT_EQ(shown.at("mnuGame"), language == Language::Croatian ? "&Igra" : "&Game");
    }
}

} // namespace
} // namespace qel
