/*
 * Turns a graphics mode number into window and table sizes in pixels and picks the mode a screen
 * gets. Sizes start in twips, from a fixed width times the mode's scale and a per-mode height.
 * chooseGraphicsMode checks a requested mode against largestModeForScreen and, when it is refused
 * or unknown, falls back to adaptableMode.
 */
#include "presentation/graphics_modes.h"

#include <cmath>

namespace qel {

namespace {

// Window sizes in 1/1440 inch: width 7425 x scale, heights per mode plus 390 for the bands.
constexpr double TwipsPerPixel = 15.0;
constexpr double WidthTwips = 7425.0;
// Indexed by mode number, so it must keep GraphicsModeCount entries in the same order as
// graphicsModes().
constexpr std::array<double, GraphicsModeCount> BaseHeightTwips = {6300, 7600, 10365, 11725, 13900};
constexpr double BandTwips = 390.0;

// Any number outside 0..4 becomes mode 0, so every array lookup below stays in range.
int validMode(int mode) { return mode >= 0 && mode < GraphicsModeCount ? mode : 0; }

bool reaches(ScreenSize screen, int width, int height) {
    return screen.width >= width && screen.height >= height;
}

} // namespace

const std::array<GraphicsModeInfo, GraphicsModeCount>& graphicsModes() {
    static const std::array<GraphicsModeInfo, GraphicsModeCount> modes = {{
        {"640x480", 0, 0, 1.0, 420.0},
        {"800x600", 800, 600, 1.22, 506.67},
        {"1024x768", 1024, 768, 1.68, 691.0},
        {"1152x864", 1152, 864, 1.91, 781.67},
        {"1280x1024", 1280, 1024, 2.2727273, 926.67},
    }};
    return modes;
}

double modeScaleOf(int mode) { return graphicsModes()[static_cast<std::size_t>(validMode(mode))].scale; }

// Example for mode 1: width 7425 x 1.22 / 15 = 603.9, rounded to 604; height (7600 + 390) / 15 =
// 532.7, rounded to 533.
PixelSize windowSizeFor(int mode) {
    const int m = validMode(mode);
    const double widthTwips = WidthTwips * modeScaleOf(m);
    const double heightTwips = BaseHeightTwips[static_cast<std::size_t>(m)] + BandTwips;
    return {static_cast<int>(std::lround(widthTwips / TwipsPerPixel)),
            static_cast<int>(std::lround(heightTwips / TwipsPerPixel))};
}

PixelSize tableAreaFor(int mode) {
    const PixelSize window = windowSizeFor(mode);
    // Mode 0 gives a 495 x 446 window and so a 495 x 400 table area.
    return {window.width, window.height - TitleAndMenuHeight};
}

int largestModeForScreen(ScreenSize screen) {
    int largest = 0;
    for (int m = 0; m < GraphicsModeCount; ++m) {
        const auto& info = graphicsModes()[static_cast<std::size_t>(m)];
        // Mode 0 asks for a 0 x 0 screen, so the result is never below 0; later, larger modes
        // overwrite earlier ones.
        if (reaches(screen, info.minScreenWidth, info.minScreenHeight)) largest = m;
    }
    return largest;
}

int adaptableMode(ScreenSize screen) {
    if (reaches(screen, 1600, 1200)) return 4;
    if (reaches(screen, 1280, 1024)) return 3;
    if (reaches(screen, 1152, 864)) return 2;
    if (reaches(screen, 1024, 768)) return 1;
    return 0;
}

ModeChoice chooseGraphicsMode(int choice, ScreenSize screen) {
    ModeChoice result;
    const bool known = (choice >= 0 && choice < GraphicsModeCount) || choice == AdaptableChoice;
    if (!known) {
        choice = AdaptableChoice;  // a damaged stored value: fall back without complaint
    } else if (choice != AdaptableChoice && choice > largestModeForScreen(screen)) {
        result.refused = true;
        choice = AdaptableChoice;
    }
    result.resolutionChoice = choice;
    result.graphicsMode = choice == AdaptableChoice ? adaptableMode(screen) : choice;
    result.modeScale = modeScaleOf(result.graphicsMode);
    return result;
}

} // namespace qel
