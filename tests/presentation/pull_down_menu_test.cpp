// The skinned menu bar's model: items side by side, the highlight following the mouse, the
// pop-up point below the highlighted item, and disabled items.
#include <gtest/gtest.h>

#include "presentation/pull_down_menu.h"

namespace qel {
namespace {

PullDownMenuModel fourMenus() {
    PullDownMenuModel m;
    m.setItem(1, "Game", 30);
    m.setItem(2, "Options", 44);
    m.setItem(3, "Details", 40);
    m.setItem(4, "Help", 26);
    return m;
}

TEST(PullDownMenu, ItemsAreTheirTextPlusTenWideFivePixelsApart) {
    const PullDownMenuModel m = fourMenus();
    ASSERT_EQ(m.itemCount(), 4);
    struct Case {
        int n, left, width;
    };
    for (const Case& c : {Case{1, 5, 40}, Case{2, 50, 54}, Case{3, 109, 50}, Case{4, 164, 36}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(m.items()[static_cast<std::size_t>(c.n)].left, c.left);
        EXPECT_EQ(m.items()[static_cast<std::size_t>(c.n)].width, c.width);
    }
    // A longer caption (another language) moves the items after it.
    PullDownMenuModel renamed = fourMenus();
    renamed.setItem(2, "Mogućnosti", 64);
    EXPECT_EQ(renamed.items()[3].left, 50 + 74 + 5);
}

TEST(PullDownMenu, TheHighlightFollowsTheMouseAndTheMenuOpensBelowIt) {
    PullDownMenuModel m = fourMenus();
    const int barHeight = 21;
    EXPECT_FALSE(m.highlight().visible);
    EXPECT_FALSE(m.mouseMove(2, 10, barHeight));  // left of the first item
    EXPECT_TRUE(m.mouseMove(60, 10, barHeight));
    EXPECT_EQ(m.highlighted(), 2);
    EXPECT_EQ(m.highlight().left, 49);
    EXPECT_EQ(m.highlight().width, 56);
    EXPECT_FALSE(m.mouseMove(70, 10, barHeight));  // same item: nothing to redraw
    EXPECT_EQ(m.selectionLeftTwips(), 49 * 15 - 30);
    EXPECT_EQ(m.selectionBottomTwips(), (2 + 17) * 15 + 30);
    // Opens just below the highlighted item: 1 pixel right of the highlight, 2 below the bar's box.
    EXPECT_EQ(m.popupX(100), 100 + 47);
    EXPECT_EQ(m.popupY(25), 25 + 21);
    EXPECT_TRUE(m.mouseMove(170, 10, barHeight));
    EXPECT_EQ(m.highlighted(), 4);
    EXPECT_EQ(m.itemAt(170, 10, barHeight), 4);
    EXPECT_EQ(m.itemAt(170, 30, barHeight), 0);  // below the bar
    // Its menu closed, the bar is normal again and the same item lights up under the mouse;
    // the pop-up point stays where the menu opened.
    const int popupBefore = m.popupX(0);
    m.endHighlight();
    EXPECT_FALSE(m.highlight().visible);
    EXPECT_EQ(m.highlighted(), 0);
    EXPECT_EQ(m.popupX(0), popupBefore);
    EXPECT_TRUE(m.mouseMove(170, 10, barHeight));
    EXPECT_EQ(m.highlighted(), 4);
    // Setting item 1 again (a language switch) forgets the highlight.
    m.setItem(1, "Igra", 24);
    EXPECT_FALSE(m.highlight().visible);
    EXPECT_EQ(m.highlighted(), 0);
}

TEST(PullDownMenu, AnItemChosenFromTheKeyboardIsHighlightedAsUnderTheMouse) {
    PullDownMenuModel byKey = fourMenus();
    PullDownMenuModel byMouse = fourMenus();
    EXPECT_TRUE(byKey.highlightItem(3));
    EXPECT_TRUE(byMouse.mouseMove(120, 10, 21));
    EXPECT_EQ(byKey.highlighted(), 3);
    EXPECT_EQ(byKey.highlight().left, byMouse.highlight().left);
    EXPECT_EQ(byKey.highlight().width, byMouse.highlight().width);
    EXPECT_EQ(byKey.popupX(0), byMouse.popupX(0));
    EXPECT_FALSE(byKey.highlightItem(3));  // already there
    for (int outside : {0, 5, -1}) EXPECT_FALSE(byKey.highlightItem(outside)) << outside;
    EXPECT_EQ(byKey.highlighted(), 3);
}

TEST(PullDownMenu, ADisabledItemStaysButIsMarked) {
    PullDownMenuModel m = fourMenus();
    m.enableItem(2, false);
    EXPECT_FALSE(m.items()[2].enabled);
    m.enableItem(2, true);
    EXPECT_TRUE(m.items()[2].enabled);
    m.enableItem(9, false);  // no such item: nothing happens
    EXPECT_EQ(m.itemCount(), 4);
}

} // namespace
} // namespace qel
