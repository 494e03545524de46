// Background rules: the label colours of each background, which custom pictures are accepted,
// and which part of one is stretched to which size.
#include <gtest/gtest.h>

#include "presentation/backgrounds.h"

namespace qel {
namespace {

// Over either wood background the bright option changes nothing. Only a custom background with
// bright set switches every label to the light set with a black edge.
TEST(Backgrounds, LabelColoursFollowTheBackgroundAndBrightOnlyOverACustomPicture) {
    const SceneColour black{0, 0, 0}, white{255, 255, 255}, blue{0, 0, 255}, yellow{255, 255, 0};
    struct Case {
        int background;
        bool bright;
        bool brightColours;
    };
    // Each case gives the background, the bright option and whether the bright set is expected.
    for (const Case& c : {Case{BackgroundWood1, false, false}, Case{BackgroundWood1, true, false},
                          Case{BackgroundWood2, true, false}, Case{BackgroundCustom, false, false},
                          Case{BackgroundCustom, true, true}}) {
        SCOPED_TRACE(testing::Message() << "background " << c.background << " bright " << c.bright);
        Scene scene;
        recolourLabels(scene, c.background, c.bright);
        const LabelColours& l = scene.labelColours;
        if (c.brightColours) {
            EXPECT_EQ(l.announcements, white);
            EXPECT_EQ(l.action, yellow);
            EXPECT_EQ(l.gameOver, white);
            EXPECT_EQ(l.scores, white);
            EXPECT_EQ(l.gamesWon, yellow);
            EXPECT_EQ(l.pleaseWait, white);
            EXPECT_EQ(l.trump, yellow);
            EXPECT_EQ(l.edge, black);
        } else {
            EXPECT_EQ(l.announcements, black);
            EXPECT_EQ(l.action, blue);
            EXPECT_EQ(l.gameOver, (SceneColour{192, 0, 0}));
            EXPECT_EQ(l.scores, black);
            EXPECT_EQ(l.gamesWon, blue);
            EXPECT_EQ(l.pleaseWait, black);
            EXPECT_EQ(l.trump, (SceneColour{0, 64, 0}));
            EXPECT_EQ(l.edge, white);
        }
    }
}

TEST(Backgrounds, CustomPictureSizesFrom640x480UpTo1280x1024AreAccepted) {
    struct Case {
        PixelSize picture;
        CustomPictureFit fit;
    };
    // Both limits are inclusive and checked on each axis: one pixel short on either axis is too
    // small and one over is too big. 2000 x 479 is too small even though it is too wide.
    for (const Case& c : {Case{{640, 480}, CustomPictureFit::Fits}, Case{{1280, 1024}, CustomPictureFit::Fits},
                          Case{{639, 480}, CustomPictureFit::TooSmall}, Case{{640, 479}, CustomPictureFit::TooSmall},
                          Case{{2000, 479}, CustomPictureFit::TooSmall}, Case{{1281, 1024}, CustomPictureFit::TooBig},
                          Case{{1280, 1025}, CustomPictureFit::TooBig}, Case{{1600, 1200}, CustomPictureFit::TooBig},
                          Case{{0, 0}, CustomPictureFit::TooSmall}}) {
        SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height);
        EXPECT_EQ(checkCustomPictureSize(c.picture), c.fit);
    }
}

TEST(Backgrounds, TheLargestStandardSizeInsideThePictureIsStretchedOverTheModesScreen) {
    struct Case {
        PixelSize picture;
        PixelSize source;
    };
    // The source is the largest standard size that fits on both axes. At 1279 wide, 1280 x 1024
    // misses and 1152 x 864 is used; at 767 high, 1024 x 768 misses and 800 x 600 is used; 1024 x
    // 1024 gives 1024 x 768.
    for (const Case& c : {Case{{1000, 700}, {800, 600}}, Case{{640, 480}, {640, 480}}, Case{{1280, 1024}, {1280, 1024}},
                          Case{{1279, 1024}, {1152, 864}}, Case{{1200, 767}, {800, 600}}, Case{{1024, 1024}, {1024, 768}}}) {
        SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height);
        EXPECT_EQ(customSourceArea(c.picture), c.source);
    }
    // The target is the screen of the graphics mode, from 640 x 480 in mode 0 up to 1280 x 1024 in
    // mode 4.
    EXPECT_EQ(customTargetArea(0), (PixelSize{640, 480}));
    EXPECT_EQ(customTargetArea(2), (PixelSize{1024, 768}));
    EXPECT_EQ(customTargetArea(4), (PixelSize{1280, 1024}));
    // The largest table area is that of mode 4.
    EXPECT_EQ(largestTableArea(), tableAreaFor(4));
}

} // namespace
} // namespace qel
