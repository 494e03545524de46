/*
 * Checks where the table layout puts each element in every display mode, 0 to 4. The fixture
 * builds each mode's geometry, lays out a fresh scene, and the tests compare scaled elements with
 * base pixel values times `modeScale`, rounded the same way as `px`. Other tests call `placeCards`
 * with a game and player count, then check card slots, the status line and overlap rules. The last
 * three tests check card sizes, independent of the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "presentation/scene_animator.h"
#include "presentation/table_layout.h"

namespace qel {
namespace {

// `std::lround` rounds halves away from zero: base 111 at scale 1.5 is 166.5, which gives 167.
int px(double base, double s) { return static_cast<int>(std::lround(base * s)); }

// Google Test builds a new fixture for each test, so every test starts from a scene laid out once
// for its mode. `SetUp` needs the geometry before the scale and the layout.
class LayoutInMode : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        g = tableGeometryFor(GetParam());
        s = g.modeScale;
        layoutTable(scene, g);
    }
    TableGeometry g;
    double s = 1;
    Scene scene;
};

TEST_P(LayoutInMode, ScaledElementsSitAtBasePixelsTimesScale) {
    EXPECT_EQ(scene.lblTrump.x, px(408, s));
    EXPECT_EQ(scene.lblTrump.y, px(111, s));
    EXPECT_EQ(scene.Label3.x, px(408, s));
    EXPECT_EQ(scene.Label3.y, px(72, s));
    EXPECT_EQ(scene.gameover.x, px(5, s));
    EXPECT_EQ(scene.gameover.y, px(192, s));
    EXPECT_EQ(scene.Label4.x, px(5, s));
    EXPECT_EQ(scene.Label4.y, px(160, s));
    EXPECT_EQ(scene.Command3.x, px(407, s));
    EXPECT_EQ(scene.Command3.y, px(304, s));
}

TEST_P(LayoutInMode, AnimationViewIsTheAnimatorsBoxAndSurvivesARelayout) {
    const SceneElement box = SceneAnimator::viewBox(g);
    // The second pass checks that a relayout while the view is shown keeps both its box and its
    // visible flag.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(scene.animationView.x, px(50, s));
        EXPECT_EQ(scene.animationView.y, px(120, s));
        EXPECT_EQ(scene.animationView.width, px(400, s));
        EXPECT_EQ(scene.animationView.height, px(220, s));
        EXPECT_EQ(scene.animationView.x, box.x);
        EXPECT_EQ(scene.animationView.width, box.width);
        // Shown by the shuffle, laid out again mid-game: the box and the flag stay.
        scene.animationView.visible = true;
        layoutTable(scene, g);
        EXPECT_TRUE(scene.animationView.visible);
    }
    EXPECT_LE(scene.animationView.x + scene.animationView.width, g.width);
    EXPECT_LE(scene.animationView.y + scene.animationView.height, g.height);
}

// The upper labels sit at scaled distances from the top, and the lower ones at scaled distances up
// from the height `H`. Each points counter starts one pixel right of its label. The ball stays 20
// by 20 in every mode.
TEST_P(LayoutInMode, ScoreLabelsHangFromTheTopAndBottomEdgesAtScaledDistances) {
    const int H = g.height;
    EXPECT_EQ(scene.Label1.x, px(395, s));
    EXPECT_EQ(scene.Label1.y, px(7, s));
    EXPECT_EQ(scene.punti[1].x, scene.Label1.x + scene.Label1.width + 1);
    EXPECT_EQ(scene.punti[1].y, px(7, s));
    EXPECT_EQ(scene.Label2.x, px(395, s));
    EXPECT_EQ(scene.Label2.y, H - px(26, s));
    EXPECT_EQ(scene.punti[0].x, scene.Label2.x + scene.Label2.width + 1);
    EXPECT_EQ(scene.punti[0].y, H - px(26, s));
    EXPECT_EQ(scene.partija[1].x, px(416, s));
    EXPECT_EQ(scene.partija[1].y, px(24, s));
    EXPECT_EQ(scene.partija[0].x, px(416, s));
    EXPECT_EQ(scene.partija[0].y, H - px(52, s));
    EXPECT_EQ(scene.imgBall.x, px(464, s));
    EXPECT_EQ(scene.imgBall.y, H - px(54, s));
    EXPECT_EQ(scene.imgBall.width, 20);
    EXPECT_EQ(scene.imgBall.height, 20);
}

// The comparisons are strict, so touching edges do not count: `a` at x 0 with width 10 and `b` at
// x 10 give `10 < 10`, which is false.
bool overlap(const SceneElement& a, const SceneElement& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_P(LayoutInMode, ScoresCountersAndTheBallNeverOverlap) {
    const SceneElement* upper[] = {&scene.Label1, &scene.punti[1], &scene.partija[1]};
    const SceneElement* lower[] = {&scene.Label2, &scene.punti[0], &scene.partija[0], &scene.imgBall};
    // Pairs are compared only within the upper group and within the lower group, never across
    // them.
    for (const auto& group : {std::vector<const SceneElement*>(std::begin(upper), std::end(upper)),
                              std::vector<const SceneElement*>(std::begin(lower), std::end(lower))})
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j)
                EXPECT_FALSE(overlap(*group[i], *group[j])) << "elements " << i << " and " << j;
    for (const SceneElement* e : lower) EXPECT_LE(e->y + e->height, g.height) << "inside the table";
}

TEST_P(LayoutInMode, PanelsAreCentredWithTheirShifts) {
    const int W = g.width, H = g.height;
    // Integer halving, then 2 pixels left: W 600 and width 200 give 198.
    auto centredLeft = [&](const SceneElement& e) { return (W - e.width) / 2 - 2; };
    EXPECT_EQ(scene.cmdCont.x, centredLeft(scene.cmdCont));
    EXPECT_EQ(scene.cmdCont.y, (H - scene.cmdCont.height) / 2);
    EXPECT_EQ(scene.picSplit.x, centredLeft(scene.picSplit));
    // The cut dialog sits at 0.85 of the centred top offset, truncated: H 400 and height 200 give
    // 85.
    EXPECT_EQ(scene.picSplit.y, static_cast<int>(0.85 * (H - scene.picSplit.height) / 2));
    EXPECT_EQ(scene.picTrump.x, centredLeft(scene.picTrump));
    EXPECT_EQ(scene.picTrump.y, (H - scene.picTrump.height) / 2);
    // The island picture keeps its 500 by 402 size in every mode, unscaled.
    EXPECT_EQ(scene.picIsland.width, 500);
    EXPECT_EQ(scene.picIsland.height, 402);
    EXPECT_EQ(scene.picIsland.x, (W - 500) / 2 - 2);
    EXPECT_EQ(scene.picIsland.y, (H - 402) / 2);
    EXPECT_EQ(scene.Label11.x, centredLeft(scene.Label11));
    EXPECT_EQ(scene.Label11.y, H - scene.Label11.height - 5);
}

TEST_P(LayoutInMode, PanelControlsLieInsideTheirPanels) {
    // Inclusive on every edge: a control may touch its panel's border.
    auto within = [](const SceneElement& inner, const SceneElement& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    };
    for (const SceneOption* o : {&scene.Option1, &scene.Option2, &scene.Option3})
        EXPECT_TRUE(within(o->element, scene.picSplit));
    EXPECT_TRUE(within(scene.cmdSplit, scene.picSplit));
    for (const SceneOption& o : scene.cad) EXPECT_TRUE(within(o.element, scene.picTrump));
    EXPECT_TRUE(within(scene.cmdTrump, scene.picTrump));
    EXPECT_TRUE(within(scene.Karticke.element, scene.picIsland));
    EXPECT_TRUE(within(scene.pm.element, scene.picIsland));
    EXPECT_TRUE(within(scene.cmdStart, scene.picIsland));
}

TEST_P(LayoutInMode, DialogsStayClearOfThePersonsHand) {
    // The trump dialog opens during the person's turn: the hand it asks about stays in sight.
    const int handTop = handCardPlace(g, GameKind::Madrasso, 0, 0).y;
    EXPECT_LE(scene.picTrump.y + scene.picTrump.height, handTop);
    EXPECT_LE(scene.picSplit.y + scene.picSplit.height, handTop);
}

TEST_P(LayoutInMode, LastCardsSignSitsBetweenTheOpponentsRowAndThePile) {
    // The sign must start strictly below the opponent's row, end at or above the talon `mj[1]`,
    // and share the talon's left edge.
    for (GameKind game : {GameKind::Briscola, GameKind::Tressette, GameKind::Madrasso}) {
        placeCards(scene, g, game, false);
        const SceneElement& sign = scene.zadnja;
        EXPECT_GT(sign.y, handCardPlace(g, game, 1, 0).y + g.cardHeight) << static_cast<int>(game);
        EXPECT_LE(sign.y + sign.height, scene.mj[1].y) << static_cast<int>(game);
        EXPECT_EQ(sign.x, scene.mj[1].x);
    }
}

TEST_P(LayoutInMode, CardRegions) {
    // Briscola: three cards at 50k + 5, the opposite row at the top.
    for (int slot = 0; slot < 3; ++slot) {
        // Slot k sits at 50(k+1)+5 base pixels: 55, 105 and 155.
        EXPECT_EQ(handCardPlace(g, GameKind::Briscola, 0, slot), (Point{px(50.0 * (slot + 1) + 5, s), px(270, s)}));
        EXPECT_EQ(handCardPlace(g, GameKind::Briscola, 1, slot), (Point{px(50.0 * (slot + 1) + 5, s), px(5, s)}));
    }
    // Ten cards overlap at 35k - 30.
    EXPECT_EQ(handCardPlace(g, GameKind::Tressette, 0, 0).x, px(5, s));
    EXPECT_EQ(handCardPlace(g, GameKind::Madrasso, 0, 9).x, px(320, s));
    EXPECT_EQ(playedCardPlace(g, GameKind::Briscola, 1, false), (Point{px(105, s), px(138, s)}));
    EXPECT_EQ(playedCardPlace(g, GameKind::Tressette, 0, false).x, px(205, s));
    EXPECT_EQ(playedCardPlace(g, GameKind::Tressette, 0, true).x, px(135, s));
    // The talon rises 3 pixels per mode on top of the scaling.
    EXPECT_EQ(talonPlace(g, GameKind::Briscola), (Point{px(300, s), px(151, s) - 3 * GetParam()}));
    EXPECT_EQ(talonPlace(g, GameKind::Madrasso).x, px(360, s));
}

TEST_P(LayoutInMode, PlaceCardsPutsEveryHandIndexInItsRow) {
    // `Drzim` holds one row per player. With Tressette's rows of ten, index 13 is player 1's slot
    // 3 in the top row. With Briscola's rows of four, index 5 is player 1's slot 1.
    placeCards(scene, g, GameKind::Tressette, false);
    EXPECT_EQ(scene.Drzim[3].x, handCardPlace(g, GameKind::Tressette, 0, 3).x);
    EXPECT_EQ(scene.Drzim[13].y, px(5, s));
    EXPECT_EQ(scene.Drzim[13].width, g.cardWidth);
    placeCards(scene, g, GameKind::Briscola, false);
    EXPECT_EQ(scene.Drzim[5].x, handCardPlace(g, GameKind::Briscola, 1, 1).x);
    // A sideways card swaps its width and height.
    scene.mj[0].sideways = true;
    placeCards(scene, g, GameKind::Briscola, false);
    EXPECT_EQ(scene.mj[0].width, g.cardHeight);
    EXPECT_EQ(scene.mj[0].height, g.cardWidth);
}

TEST_P(LayoutInMode, TheStatusLineStaysClearOfTheTrickAndTheSeatDiagram) {
    for (GameKind game : {GameKind::Briscola, GameKind::Tressette, GameKind::Madrasso}) {
        for (bool four : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(game)) + (four ? " four players" : " two players"));
            // The same scene is laid out again for each game and player count.
            placeCards(scene, g, game, four);
            const SceneElement& line = scene.statusText;
            EXPECT_LE(line.x + line.width, g.width);
            EXPECT_LE(line.y + line.height, g.height);
            // Two players: a double Briscola trick has four cards, the other games two.
            const int trickCards = four || game == GameKind::Briscola ? 4 : 2;
            for (int n = 0; n < trickCards; ++n) EXPECT_FALSE(overlap(line, scene.Bacam[static_cast<std::size_t>(n)])) << n;
            if (four) {
                EXPECT_FALSE(overlap(line, scene.igimena));
                EXPECT_FALSE(overlap(line, scene.domacin));
                continue;
            }
            // With two players the status line must wrap. It must stay clear of both hand rows,
            // the talon and the bottom card in either orientation.
            EXPECT_TRUE(line.wrap);
            const int handCards = game == GameKind::Briscola ? 4 : 10;
            const int rowLength = game == GameKind::Briscola ? 4 : 10;
            for (int row = 0; row < 2; ++row)
                for (int i = 0; i < handCards; ++i)
                    EXPECT_FALSE(overlap(line, scene.Drzim[static_cast<std::size_t>(row * rowLength + i)])) << row << " " << i;
            EXPECT_FALSE(overlap(line, scene.mj[1])) << "the talon";
            for (bool sideways : {false, true}) {
                scene.mj[0].sideways = sideways;
                placeCards(scene, g, game, four);
                EXPECT_FALSE(overlap(line, scene.mj[0])) << "the bottom card, sideways " << sideways;
            }
            for (const SceneElement* e : std::initializer_list<const SceneElement*>{
                     &scene.Command3, &scene.Label2, &scene.punti[0], &scene.partija[0], &scene.imgBall, &scene.lblTrump,
                     &scene.gameover, &scene.Label4})
                EXPECT_FALSE(overlap(line, *e));
        }
    }
}

// `Range(0, 5)` excludes 5, so the modes are 0 to 4, named Mode0 to Mode4.
INSTANTIATE_TEST_SUITE_P(AllModes, LayoutInMode, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int>& info) { return "Mode" + std::to_string(info.param); });

TEST(CardSize, ModeFourUsesPicturesUnscaled) {
    // Mode 4 shows the card pictures at their built-in size, while mode 0 uses 68 by 123.
    EXPECT_EQ(cardSizeFor(4), (PixelSize{BuiltInCardWidth, BuiltInCardHeight}));
    EXPECT_EQ(cardSizeFor(0), (PixelSize{68, 123}));
}

// The cases pin the limits from both sides: 39 by 70 and 310 by 560 pass, while one pixel less or
// more on either side fails.
TEST(CardSize, DeckCardsOnlyOfASizeTheTableCanShow) {
    const struct {
        int width, height;
        bool showable;
    } cases[] = {{155, 280, true}, {60, 104, true},  {39, 70, true},   {38, 70, false}, {39, 69, false},
                 {1, 1, false},    {310, 560, true}, {311, 560, false}, {310, 561, false}, {1280, 1024, false}};
    for (const auto& c : cases)
        EXPECT_EQ(cardSizeShowable(c.width, c.height), c.showable) << c.width << "x" << c.height;
}

TEST(CardSize, CardsFitBetweenTheRowsInModeZero) {
    const TableGeometry g = tableGeometryFor(0);
    // Checked against the literal row positions 5, 138 and 270.
    EXPECT_LE(5 + g.cardHeight, 138);              // top row above the table cards
    EXPECT_LE(138 + g.cardHeight, 270);            // table cards above the user's row
    EXPECT_LE(270 + g.cardHeight, g.height);       // the user's row inside the table
}

} // namespace
} // namespace qel
