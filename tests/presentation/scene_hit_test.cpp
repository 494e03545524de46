/*
 * Checks hitScene, which turns a point on a mode-0 Briscola table into a SceneHit of kind and
 * index. A visible dialog or the start screen captures every click. Among overlapping cards the
 * one painted on top wins. Invisible or disabled elements, and bare table, yield HitKind::None.
 */
#include <gtest/gtest.h>

#include "presentation/scene_hit.h"
#include "presentation/table_layout.h"

namespace qel {
namespace {

class HitFixture : public testing::Test {
protected:
    // The order matters: the geometry for mode 0 is needed by layoutTable, and placeCards
    // positions the cards on that layout.
    void SetUp() override {
        g = tableGeometryFor(0);
        layoutTable(scene, g);
        placeCards(scene, g, GameKind::Briscola, false);
    }
    // Centre of an element, using integer division, so a 15-wide element at x = 10 gives 17.
    static int cx(const SceneElement& e) { return e.x + e.width / 2; }
    static int cy(const SceneElement& e) { return e.y + e.height / 2; }
    TableGeometry g;
    Scene scene;
};

// While picIsland shows, cmdCont under it must not answer. The probes at y + 2 and at the box's
// last row check that both edges of a list item still belong to that item.
TEST_F(HitFixture, StartScreenTakesEveryClickWhileShown) {
    scene.picIsland.visible = true;
    scene.cmdCont.visible = true;  // under the start screen
    const ItemBox second = listItemBox(scene.Karticke, 1);
    EXPECT_EQ(hitScene(scene, second.x + 5, second.y + 2), (SceneHit{HitKind::GameListItem, 1}));
    const ItemBox third = listItemBox(scene.pm, 2);
    EXPECT_EQ(hitScene(scene, third.x + 5, third.y + third.height - 1), (SceneHit{HitKind::ModeListItem, 2}));
    EXPECT_EQ(hitScene(scene, cx(scene.cmdStart), cy(scene.cmdStart)), (SceneHit{HitKind::StartOk, 0}));
    EXPECT_EQ(hitScene(scene, cx(scene.cmdCont), cy(scene.cmdCont)).kind, HitKind::None);
}

// A disabled option yields None. Option2 gives index 1, so option indices count from zero.
TEST_F(HitFixture, CutDialogOptionsAndOk) {
    scene.picSplit.visible = true;
    scene.Option3.element.enabled = false;  // Tressette
    EXPECT_EQ(hitScene(scene, cx(scene.Option2.element), cy(scene.Option2.element)), (SceneHit{HitKind::CutOption, 1}));
    EXPECT_EQ(hitScene(scene, cx(scene.Option3.element), cy(scene.Option3.element)).kind, HitKind::None);
    EXPECT_EQ(hitScene(scene, cx(scene.cmdSplit), cy(scene.cmdSplit)), (SceneHit{HitKind::CutOk, 0}));
}

// The trump dialog reports the cad slot's own index, here 3.
TEST_F(HitFixture, TrumpDialog) {
    scene.picTrump.visible = true;
    EXPECT_EQ(hitScene(scene, cx(scene.cad[3].element), cy(scene.cad[3].element)), (SceneHit{HitKind::TrumpOption, 3}));
    EXPECT_EQ(hitScene(scene, cx(scene.cmdTrump), cy(scene.cmdTrump)), (SceneHit{HitKind::TrumpOk, 0}));
}

// Later hand slots are painted over earlier ones, so at a shared point the higher index wins. Once
// that slot is hidden, the same point falls through to card 0.
TEST_F(HitFixture, OverlappingCardsGiveTheOnePaintedOnTop) {
    for (int i = 0; i < 3; ++i) scene.Drzim[static_cast<std::size_t>(i)].visible = true;
    // Card 1 overlaps card 0 on its right part: there card 1 wins.
    const SceneElement& second = scene.Drzim[1];
    EXPECT_EQ(hitScene(scene, second.x + 2, cy(second)), (SceneHit{HitKind::HandCard, 1}));
    EXPECT_EQ(hitScene(scene, scene.Drzim[0].x + 2, cy(second)), (SceneHit{HitKind::HandCard, 0}));
    scene.Drzim[1].visible = false;  // a played slot leaves a hole
    EXPECT_EQ(hitScene(scene, second.x + 2, cy(second)), (SceneHit{HitKind::HandCard, 0}));
}

// A disabled button yields None even when visible. The corner (1, 1) covers nothing and also
// yields None.
TEST_F(HitFixture, ButtonsPlayedCardsAndDisabledElements) {
    scene.Command3.visible = true;
    scene.Bacam[0].visible = true;
    scene.cmdCont.visible = true;
    scene.cmdCont.enabled = false;
    EXPECT_EQ(hitScene(scene, cx(scene.Command3), cy(scene.Command3)), (SceneHit{HitKind::Next, 0}));
    EXPECT_EQ(hitScene(scene, cx(scene.Bacam[0]), cy(scene.Bacam[0])), (SceneHit{HitKind::PlayedCard, 0}));
    EXPECT_EQ(hitScene(scene, cx(scene.cmdCont), cy(scene.cmdCont)).kind, HitKind::None);
    EXPECT_EQ(hitScene(scene, 1, 1).kind, HitKind::None);
}

} // namespace
} // namespace qel
