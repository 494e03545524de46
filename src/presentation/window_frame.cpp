/*
 * Works out the window frame's piece positions from the window width, hit-tests the title bar for
 * dragging, builds the title strings, and pulls a resized window back onto the screen.
 */
#include "presentation/window_frame.h"

namespace qel {

FrameLayout layoutTitleBar(int windowWidth) {
    const int X = windowWidth;
    FrameLayout f;
    f.titleBar = {0, 0, X, TitleBarHeight};
    f.leftEnd = {-1, -1, TitleEndWidth, TitleEndHeight};
    // The middle overlaps both ends: for X = 500 it spans 70 to 429, while the right end starts at
    // 427.
    f.middle = {TitleEndWidth - 1, -1, X - 2 * TitleEndWidth + 1, TitleEndHeight};
    f.rightEnd = {X - 2 - TitleEndWidth, -1, TitleEndWidth, TitleEndHeight};
    // For X = 500 the close button sits at 410 and the minimise button at 410 - 20 - 1 = 389.
    f.closeButton = {X - TitleEndWidth - CloseButtonWidth, 2, CloseButtonWidth, FrameButtonHeight};
    f.minButton = {f.closeButton.x - MinButtonWidth - 1, 2, MinButtonWidth, FrameButtonHeight};
    f.menuBar = {-1, MenuBarTop, X, MenuBarHeight};
    f.titleTextX = TitleEndWidth + 3;
    return f;
}

bool inTitleDragArea(int x, int y, int windowWidth) {
    if (y < 0 || y >= TitleBarHeight) return false;
    // The strict comparisons leave out the end pieces' own columns.
    return x > TitleEndWidth && x < windowWidth - TitleEndWidth;
}

std::string titleText(const std::string& text) { return std::string(ProductName) + EditionLabel + text; }

std::string versionText() { return "1.0"; }

std::string gameTitleSuffix(int game) {
    switch (game) {
    case 0: return "- Briscola";
    case 1: return "- Tressette";
    case 2: return "- Madrasso";
    default: return {};
    }
}

Rect keepOnScreen(Rect window, Rect screen) {
    // An empty screen rectangle leaves the window where it is.
    if (screen.width <= 0 || screen.height <= 0) return window;
    const auto inside = [](int at, int size, int start, int length) {
        // Screen 0..1000, window at 900 and 300 wide: moved to 700; 1200 wide: -200, raised to 0.
        if (at + size > start + length) at = start + length - size;
        return at < start ? start : at;
    };
    window.x = inside(window.x, window.width, screen.x, screen.width);
    window.y = inside(window.y, window.height, screen.y, screen.height);
    return window;
}

} // namespace qel
