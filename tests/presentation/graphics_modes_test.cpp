/*
 * Checks graphics-mode sizing and choice. It covers each mode's scale, window size and table area,
 * and which modes a given screen size allows. It also checks how chooseGraphicsMode keeps, refuses
 * or replaces a requested mode. The last test checks that the menu controller stores and ticks the
 * adaptable choice when it replaces a refused mode.
 */
#include <gtest/gtest.h>

#include "presentation/graphics_modes.h"
#include "presentation/menu_controller.h"

namespace qel {
namespace {

struct ModeCase {
    int mode;
    double scale;
    PixelSize window;
    PixelSize table;
};

class ModeSizes : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeSizes, WindowAndTableAreaHaveTheModeSize) {
    const ModeCase& c = GetParam();
    EXPECT_DOUBLE_EQ(modeScaleOf(c.mode), c.scale);
    EXPECT_EQ(windowSizeFor(c.mode), c.window);
    EXPECT_EQ(tableAreaFor(c.mode), c.table);
}

// Every row keeps the window 46 pixels taller than the table area at the same width. Each width is
// 495 times the scale, rounded; for example, 495 × 1.22 = 603.9 gives 604.
INSTANTIATE_TEST_SUITE_P(AllModes, ModeSizes,
                         testing::Values(ModeCase{0, 1.0, {495, 446}, {495, 400}},
                                         ModeCase{1, 1.22, {604, 533}, {604, 487}},
                                         ModeCase{2, 1.68, {832, 717}, {832, 671}},
                                         ModeCase{3, 1.91, {945, 808}, {945, 762}},
                                         ModeCase{4, 2.2727273, {1125, 953}, {1125, 907}}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             // Names the generated tests Mode0 to Mode4 instead of numeric
                             // suffixes, so a failure shows which mode broke.
                             return "Mode" + std::to_string(info.param.mode);
                         });

struct ScreenCase {
    const char* name;
    ScreenSize screen;
    int largest;
    int adaptable;
};

class Screens : public testing::TestWithParam<ScreenCase> {};

TEST_P(Screens, LargestAndAdaptableMode) {
    const ScreenCase& c = GetParam();
    EXPECT_EQ(largestModeForScreen(c.screen), c.largest);
    EXPECT_EQ(adaptableMode(c.screen), c.adaptable);
    // Asking for the adaptable choice is never refused and always resolves to adaptableMode of the
    // same screen.
    const ModeChoice adaptable = chooseGraphicsMode(AdaptableChoice, c.screen);
    EXPECT_EQ(adaptable.graphicsMode, c.adaptable);
    EXPECT_EQ(adaptable.resolutionChoice, AdaptableChoice);
    EXPECT_FALSE(adaptable.refused);
}

// The pairs one pixel below a threshold (799x600, 1600x1199) pin the boundaries, since each drops
// a mode from its neighbour. Adaptable sits one below largest, except at 640x480 and 799x600 (both
// 0) and at 1600x1200 and above (both 4).
INSTANTIATE_TEST_SUITE_P(
    Sizes, Screens,
    testing::Values(ScreenCase{"s640x480", {640, 480}, 0, 0}, ScreenCase{"s799x600", {799, 600}, 0, 0},
                    ScreenCase{"s800x600", {800, 600}, 1, 0}, ScreenCase{"s1024x768", {1024, 768}, 2, 1},
                    ScreenCase{"s1280x1024", {1280, 1024}, 4, 3}, ScreenCase{"s1600x1200", {1600, 1200}, 4, 4},
                    ScreenCase{"s1600x1199", {1600, 1199}, 4, 3}, ScreenCase{"s2560x1440", {2560, 1440}, 4, 4}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// Mode 3 exceeds the largest mode of 1024x768 (2), so the choice is refused and becomes adaptable
// mode 1, whose scale matches the Mode1 row.
TEST(GraphicsModeChoice, ModeLargerThanTheScreenIsRefusedAndAdaptableTaken) {
    const ModeChoice c = chooseGraphicsMode(3, {1024, 768});
    EXPECT_TRUE(c.refused);
    EXPECT_EQ(c.resolutionChoice, AdaptableChoice);
    EXPECT_EQ(c.graphicsMode, 1);  // 800x600 size, not 1024x768
    EXPECT_DOUBLE_EQ(c.modeScale, 1.22);
}

TEST(GraphicsModeChoice, FittingModeIsKept) {
    const ModeChoice c = chooseGraphicsMode(2, {1024, 768});
    EXPECT_FALSE(c.refused);
    EXPECT_EQ(c.resolutionChoice, 2);
    EXPECT_EQ(c.graphicsMode, 2);
}

TEST(GraphicsModeChoice, DamagedChoiceFallsBackToAdaptableWithoutMessage) {
    // Values outside the valid modes are taken as adaptable without the refused flag. On 1600x1200
    // that resolves to mode 4. Value 6 is left out because the controller test stores "6" for the
    // adaptable choice.
    for (int bad : {5, 7, -1, 32767}) {
        const ModeChoice c = chooseGraphicsMode(bad, {1600, 1200});
        EXPECT_FALSE(c.refused) << bad;
        EXPECT_EQ(c.resolutionChoice, AdaptableChoice) << bad;
        EXPECT_EQ(c.graphicsMode, 4) << bad;
    }
}

// Going through the controller, a refusal also writes "6" under Resolution and moves the rezol
// radio tick from the requested entry to rezol(6).
TEST(GraphicsModeChoice, RefusedModeStoresAdaptableAndTicksIt) {
    MenuModel menu;
    OptionsModel options;
    MemorySettings store;
    MenuActions none;
    MenuController controller(menu, options, store, none);
    const ModeChoice c = controller.chooseGraphicsMode(4, {1024, 768});
    EXPECT_TRUE(c.refused);
    EXPECT_EQ(store.values.at("Resolution"), "6");
    EXPECT_TRUE(menu.checked("rezol(6)"));
    EXPECT_FALSE(menu.checked("rezol(4)"));
}

} // namespace
} // namespace qel
