// Skinned buttons as scene state: which skin pieces make a face, and the hover, press and
// release looks, with the hover look ended when the mouse moves elsewhere.
#include <gtest/gtest.h>

#include "presentation/skinned_button.h"
#include "presentation/table_layout.h"

namespace qel {
namespace {

TEST(SkinnedButton, FacePiecesAreTheLeftEndMiddleTilesAndTheRightEndOfTheLook) {
    struct Case {
        int width;
        ButtonLook look;
        ButtonKind kind;
        std::vector<FacePiece> pieces;
    };
    const std::vector<Case> cases = {
        {72, ButtonLook::Normal, ButtonKind::Plain,
         {{0, 0, 15}, {15, 15, 15}, {15, 30, 15}, {15, 45, 15}, {15, 60, 15}, {15, 75, 15}, {55, 56, 16}}},
        {40, ButtonLook::Hovered, ButtonKind::Plain, {{72, 0, 15}, {83, 15, 15}, {83, 30, 15}, {83, 45, 15}, {128, 24, 16}}},
        {30, ButtonLook::Pressed, ButtonKind::Plain, {{144, 0, 15}, {159, 15, 15}, {159, 30, 15}, {202, 14, 16}}},
        // The transparent kind: pressed from the second face; no hover look.
        {30, ButtonLook::Pressed, ButtonKind::Transparent, {{72, 0, 15}, {83, 15, 15}, {83, 30, 15}, {128, 14, 16}}},
        {30, ButtonLook::Hovered, ButtonKind::Transparent, {{0, 0, 15}, {15, 15, 15}, {15, 30, 15}, {55, 14, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " look " << static_cast<int>(c.look));
        EXPECT_EQ(buttonFacePieces(c.width, c.look, c.kind), c.pieces);
    }
    EXPECT_EQ(captionTop(ButtonLook::Normal), 4);
    EXPECT_EQ(captionTop(ButtonLook::Hovered), 5);
    EXPECT_EQ(captionTop(ButtonLook::Pressed), 5);
}

TEST(SkinnedButton, HoverPressAndReleaseLooks) {
    SceneElement b;
    b.visible = true;
    EXPECT_TRUE(buttonMouseMove(b));
    EXPECT_EQ(b.look, ButtonLook::Hovered);
    EXPECT_FALSE(b.miceout);
    EXPECT_FALSE(buttonMouseMove(b));  // further moves change nothing
    buttonPress(b);
    EXPECT_EQ(b.look, ButtonLook::Pressed);
    EXPECT_TRUE(buttonRelease(b, true));
    EXPECT_EQ(b.look, ButtonLook::Normal);

    // Released outside: no click, normal face.
    buttonPress(b);
    EXPECT_FALSE(buttonRelease(b, false));
    EXPECT_EQ(b.look, ButtonLook::Normal);

    // A disabled button neither hovers nor presses.
    SceneElement off;
    off.enabled = false;
    EXPECT_FALSE(buttonMouseMove(off));
    buttonPress(off);
    EXPECT_EQ(off.look, ButtonLook::Normal);
    EXPECT_FALSE(buttonRelease(off, true));
}

TEST(SkinnedButton, MovingFromAHoveredButtonOntoTheTableEndsItsHoverLook) {
    Scene scene;
    layoutTable(scene, tableGeometryFor(2));
    SceneElement& next = scene.Command3;
    next.visible = true;
    next.enabled = true;
    const int x = next.x + next.width / 2, y = next.y + next.height / 2;
    EXPECT_TRUE(hoverScene(scene, x, y));
    EXPECT_EQ(next.look, ButtonLook::Hovered);
    EXPECT_FALSE(hoverScene(scene, x + 1, y));  // still over it
    EXPECT_TRUE(hoverScene(scene, 5, 5));       // the bare table
    EXPECT_EQ(next.look, ButtonLook::Normal);
    EXPECT_TRUE(next.miceout);
    EXPECT_TRUE(hoverScene(scene, x, y));        // back: hovered again
    EXPECT_EQ(next.look, ButtonLook::Hovered);
}

} // namespace
} // namespace qel
