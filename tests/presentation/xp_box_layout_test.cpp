#include <gtest/gtest.h>

#include "presentation/xp_box_layout.h"

namespace qel::xpbox {
namespace {

TEST(XPBoxResult, EachButtonGivesItsNumber) {
    const std::pair<Pressed, int> cases[] = {
        {Pressed::Ok, 6}, {Pressed::Yes, 6}, {Pressed::No, 7}, {Pressed::Cancel, 2}, {Pressed::None, 0}};
    for (const auto& [pressed, result] : cases) EXPECT_EQ(resultOf(pressed), result) << static_cast<int>(pressed);
}

struct BreakCase {
    const char* name;
    std::string prompt;
    int promptWidth;  // the measured width, here 10 per character
    int maxWidth;
    std::string expected;
};

TEST(XPBoxBreak, LongPromptsBreakAtBlanks) {
    const BreakCase cases[] = {
        {"fits", "short text", 100, 200, "short text"},
        {"at blanks", "aaaa bbbb cccc dddd", 190, 100, "aaaa bbbb\ncccc dddd"},
        {"break moves back", "aaaaaa bbbbbbb cc", 170, 100, "aaaaaa\nbbbbbbb cc"},
        {"word longer than a line", "abcdefghijklmnop", 160, 50, "abcde\nfghij\nklmno\np"},
        {"characters, not bytes", "šššš žžžž čččč", 140, 100, "šššš žžžž\nčččč"},
        {"empty", "", 0, 10, ""},
    };
    for (const BreakCase& c : cases) EXPECT_EQ(breakPrompt(c.prompt, c.promptWidth, c.maxWidth), c.expected) << c.name;
}

TEST(XPBoxLayout, MessageBoxGrowsWithItsPromptAndCentresItsButtons) {
    const BoxLayout small = layoutMessageBox({500, 200}, TypeOk);
    EXPECT_EQ(small.width, 2000);  // at least 2000 wide
    EXPECT_EQ(small.first.x, (2000 - ButtonWidth) / 2);
    EXPECT_EQ(small.second.width, 0);
    EXPECT_EQ(small.first.y, PromptTop + 200 + 250);
    EXPECT_EQ(small.height, PromptTop + 200 + 500 + ButtonHeight);

    const BoxLayout wide = layoutMessageBox({6000, 600}, TypeYesNo);
    EXPECT_EQ(wide.width, 6600);
    EXPECT_EQ(wide.prompt.x, 300);
    const int gap = (6600 - 2 * ButtonWidth) / 3;
    EXPECT_EQ(wide.first.x, gap);
    EXPECT_EQ(wide.second.x, 2 * gap + ButtonWidth);
    EXPECT_EQ(wide.first.y, wide.second.y);
}

TEST(XPBoxLayout, InputBoxHasItsButtonsRightOfThePromptAndTheFieldBelow) {
    const BoxLayout l = layoutInputBox({3000, 400}, 300);
    EXPECT_EQ(l.width, 3000 + 200 + ButtonWidth + 100);
    EXPECT_EQ(l.prompt.x, 100);
    EXPECT_EQ(l.first.x, 3200);
    EXPECT_EQ(l.second.x, 3200);
    const int gap = l.first.y - 450;
    EXPECT_GT(gap, 0);
    EXPECT_EQ(l.second.y - (l.first.y + ButtonHeight), gap);  // three equal gaps
    EXPECT_EQ(l.inputFrame.y, l.second.y);
    EXPECT_EQ(l.inputFrame.width, 3040);
    EXPECT_EQ(l.inputField.width, 3040 - 150);
}

TEST(XPBoxOutline, RoundedTopCornersAndCutBottomCorners) {
    const auto rows = outlineRows(100, 40);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows[0].left, 100);  // row 0 lies outside
    EXPECT_EQ(rows[1].left, 7);
    EXPECT_EQ(rows[1].right, 6);
    EXPECT_EQ(rows[7].left, 1);
    EXPECT_EQ(rows[8].left, 0);
    EXPECT_EQ(rows[39].left, 8);
    EXPECT_EQ(rows[39].right, 8);
    EXPECT_EQ(rows[32].left, 1);
    EXPECT_EQ(rows[31].left, 0);
    EXPECT_EQ(outlineRows(50, 10)[9].left, 8);  // small: the bottom cut still applies below row 7
    EXPECT_TRUE(outlineRows(10, 0).empty());
}

TEST(XPBoxDrag, FollowsThePointerMovingOnEverySecondEvent) {
    TitleDrag drag;
    EXPECT_FALSE(drag.moveTo(5, 5).has_value());  // not pressed
    drag.press(100, 100);
    EXPECT_FALSE(drag.moveTo(103, 101).has_value());
    const auto d = drag.moveTo(106, 104);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, std::make_pair(6, 4));  // nothing of the skipped event is lost
    EXPECT_FALSE(drag.moveTo(107, 104).has_value());
    EXPECT_EQ(*drag.moveTo(110, 100), std::make_pair(4, -4));
    drag.release();
    EXPECT_FALSE(drag.moveTo(200, 200).has_value());
}

} // namespace
} // namespace qel::xpbox
