#include <gtest/gtest.h>

#include "presentation/chat_placement.h"
#include "presentation/window_frame.h"

namespace qel {
namespace {

class FrameOfWidth : public testing::TestWithParam<int> {};

TEST_P(FrameOfWidth, DragAreaExcludesTheEndPieces) {
    const int X = GetParam();
    for (int y : {0, 12, 24}) {
        EXPECT_FALSE(inTitleDragArea(0, y, X));
        EXPECT_FALSE(inTitleDragArea(TitleEndWidth, y, X));       // the last pixel of the left end
        EXPECT_TRUE(inTitleDragArea(TitleEndWidth + 1, y, X));
        EXPECT_TRUE(inTitleDragArea(X - TitleEndWidth - 1, y, X));
        EXPECT_FALSE(inTitleDragArea(X - TitleEndWidth, y, X));   // the right end
        EXPECT_FALSE(inTitleDragArea(X - 1, y, X));
    }
    // Below the title bar is the menu bar, never a drag.
    EXPECT_FALSE(inTitleDragArea(X / 2, TitleBarHeight, X));
    EXPECT_FALSE(inTitleDragArea(X / 2, -1, X));
}

TEST_P(FrameOfWidth, ButtonsAndMenuBarPlaces) {
    const int X = GetParam();
    const FrameLayout f = layoutTitleBar(X);
    EXPECT_EQ(f.titleBar, (Rect{0, 0, X, 25}));
    EXPECT_EQ(f.closeButton, (Rect{X - 71 - 19, 2, 19, 19}));
    EXPECT_EQ(f.minButton, (Rect{X - 71 - 19 - 20 - 1, 2, 20, 19}));
    EXPECT_EQ(f.menuBar, (Rect{-1, 25, X, 21}));
    EXPECT_EQ(f.rightEnd.x + f.rightEnd.width, X - 2);
    EXPECT_EQ(f.middle.x, 70);
    EXPECT_EQ(f.middle.width, X - 2 * 71 + 1);
    EXPECT_EQ(f.titleTextX, 74);
}

INSTANTIATE_TEST_SUITE_P(ModeWidths, FrameOfWidth, testing::Values(495, 604, 832, 945, 1125));

TEST(KeepOnScreen, CornerStaysUnlessTheWindowRunsOffTheScreen) {
    const Rect screen{0, 0, 1600, 1200};
    const struct {
        const char* label;
        Rect window;
        Rect placed;
    } cases[] = {
        {"fits: the corner stays", {300, 200, 1125, 953}, {300, 200, 1125, 953}},
        {"off to the right and down", {1000, 800, 1125, 953}, {475, 247, 1125, 953}},
        {"off to the left and up", {-50, -20, 495, 446}, {0, 0, 495, 446}},
        {"larger than the screen: the corner on it", {100, 100, 2000, 1300}, {0, 0, 2000, 1300}},
    };
    for (const auto& c : cases) EXPECT_EQ(keepOnScreen(c.window, screen), c.placed) << c.label;
    EXPECT_EQ(keepOnScreen({1500, 50, 604, 533}, {1600, 0, 1280, 1024}), (Rect{1600, 50, 604, 533})) << "a second screen";
}

TEST(Title, ProductEditionAndText) {
    EXPECT_EQ(titleText("- Briscola"), "QEL Pro (Lumo) - Briscola");
    EXPECT_EQ(titleText(versionText()).rfind("QEL Pro (Lumo) ", 0), 0u);
    EXPECT_EQ(gameTitleSuffix(1), "- Tressette");
    EXPECT_EQ(gameTitleSuffix(2), "- Madrasso");
    EXPECT_EQ(gameTitleSuffix(7), "");
}

struct ChatCase {
    const char* name;
    ChatSituation situation;
    ChatVisibility expected;
};

class ChatShows : public testing::TestWithParam<ChatCase> {};

TEST_P(ChatShows, VisibilityFollowsModeAndPartner) { EXPECT_EQ(chatVisibilityFor(GetParam().situation), GetParam().expected); }

ChatSituation with(auto change) {
    ChatSituation s;
    change(s);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChatShows,
    testing::Values(
        ChatCase{"SinglePlayerHidesAShownChat", with([](ChatSituation& s) { s.chatVisible = true; }), ChatVisibility::Hide},
        ChatCase{"SinglePlayerKeepsItHidden", with([](ChatSituation&) {}), ChatVisibility::Keep},
        ChatCase{"TwoPlayersConnectedShows", with([](ChatSituation& s) {
                     s.playerMode = 1;
                     s.directSocketConnected = true;
                 }), ChatVisibility::Show},
        ChatCase{"TwoPlayersNotConnectedHides", with([](ChatSituation& s) {
                     s.playerMode = 1;
                     s.chatVisible = true;
                 }), ChatVisibility::Hide},
        ChatCase{"FourPlayersAloneHides", with([](ChatSituation& s) {
                     s.playerMode = 2;
                     s.chatVisible = true;
                 }), ChatVisibility::Hide},
        ChatCase{"FourPlayersPartnerShows", with([](ChatSituation& s) {
                     s.playerMode = 2;
                     s.partnerJoined = true;
                 }), ChatVisibility::Show},
        ChatCase{"WantedButMinimisedKeeps", with([](ChatSituation& s) {
                     s.chatWanted = true;
                     s.tableMinimised = true;
                 }), ChatVisibility::Keep},
        ChatCase{"GameServerNotPlayingKeeps", with([](ChatSituation& s) {
                     s.playerMode = 1;
                     s.gameServerKind = true;
                 }), ChatVisibility::Keep},
        ChatCase{"WantedInSinglePlayerShows", with([](ChatSituation& s) { s.chatWanted = true; }), ChatVisibility::Show}),
    [](const testing::TestParamInfo<ChatCase>& info) { return std::string(info.param.name); });

TEST(ChatPlacement, SitsAgainstTheRightEdgeAndMovesOnlyWhenNeeded) {
    ChatPlacer placer;
    const Rect table{100, 50, 495, 446};
    EXPECT_FALSE(placer.place(table, false, false, true, 0, 0));  // hidden in single player
    auto first = placer.place(table, false, true, true, 10, 10);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (Rect{595, 50, ChatWindowWidth, ChatWindowHeight}));
    EXPECT_FALSE(placer.place(table, false, true, true, ChatWindowWidth, ChatWindowHeight));
    EXPECT_TRUE(placer.place({120, 50, 495, 446}, false, true, true, ChatWindowWidth, ChatWindowHeight));
    EXPECT_FALSE(placer.place({300, 50, 495, 446}, true, true, true, ChatWindowWidth, ChatWindowHeight));  // minimised
}

} // namespace
} // namespace qel
