/*
 * Turns the background choice into rules. Label colours depend on the background and the Bright
 * flag. A custom picture is accepted only between the smallest and largest standard screen sizes.
 * customSizes, ordered from small to large, supplies both the part of the picture that is read and
 * the size it is stretched to.
 */
#include "presentation/backgrounds.h"

#include <array>

namespace qel {

namespace {

// Kept in ascending order: customSourceArea searches it from the end so the first match is the
// largest, and customTargetArea indexes it by graphics mode.
const std::array<PixelSize, 5> customSizes = {{{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}}};

LabelColours brightColours() {
    const SceneColour white{255, 255, 255};
    const SceneColour yellow{255, 255, 0};
    LabelColours c;
    c.announcements = white;
    c.action = yellow;
    c.gameOver = white;
    c.scores = white;
    c.gamesWon = yellow;
    c.pleaseWait = white;
    c.trump = yellow;
    c.edge = {0, 0, 0};
    return c;
}

} // namespace

LabelColours labelColoursFor(int background, bool bright) {
    // Every case except a custom picture with Bright gets the default-constructed colours.
    if (background == BackgroundCustom && bright) return brightColours();
    return LabelColours{};
}

void recolourLabels(Scene& scene, int background, bool bright) {
    scene.labelColours = labelColoursFor(background, bright);
}

CustomPictureFit checkCustomPictureSize(PixelSize picture) {
    // The too-small test comes first, so 600 x 2000 reports TooSmall.
    if (picture.width < 640 || picture.height < 480) return CustomPictureFit::TooSmall;
    if (picture.width > 1280 || picture.height > 1024) return CustomPictureFit::TooBig;
    return CustomPictureFit::Fits;
}

PixelSize customSourceArea(PixelSize picture) {
    for (auto it = customSizes.rbegin(); it != customSizes.rend(); ++it)
        if (it->width <= picture.width && it->height <= picture.height) return *it;
    return customSizes.front();
}

PixelSize customTargetArea(int graphicsMode) {
    // A mode outside 0 to 4 gets the smallest size.
    if (graphicsMode < 0 || graphicsMode >= static_cast<int>(customSizes.size())) return customSizes.front();
    return customSizes[static_cast<std::size_t>(graphicsMode)];
}

PixelSize largestTableArea() { return tableAreaFor(GraphicsModeCount - 1); }

} // namespace qel
