#pragma once
// The table window's own frame: title bar pieces, minimise and close buttons, menu bar and the
// title text. Pixels from the window's top-left corner.
#include <string>

namespace qel {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const Rect&) const = default;
};

// Sizes of the frame pictures.
inline constexpr int TitleEndWidth = 71;   // ul
inline constexpr int TitleEndHeight = 26;
inline constexpr int CloseButtonWidth = 19;  // clos
inline constexpr int MinButtonWidth = 20;    // min
inline constexpr int FrameButtonHeight = 19;
inline constexpr int TitleBarHeight = 25;
inline constexpr int MenuBarTop = 25;
inline constexpr int MenuBarHeight = 21;

struct FrameLayout {
    Rect titleBar;
    Rect leftEnd;    // ul at (-1, -1)
    Rect middle;     // um stretched between the ends
    Rect rightEnd;   // ul mirrored, right edge at X - 2
    Rect closeButton;
    Rect minButton;
    Rect menuBar;
    int titleTextX = 0;  // black shadow at (x, 1), white text at (x + 1, 2)
};

FrameLayout layoutTitleBar(int windowWidth);

// A press here may start moving the window: the title bar strictly between the two end pieces.
bool inTitleDragArea(int x, int y, int windowWidth);

// Where a window of the given size goes after it changed size: its top-left corner stays,
// unless the window would then run off the screen, when it moves back inside (as far as it
// fits: a window larger than the screen keeps its top-left corner on it).
Rect keepOnScreen(Rect window, Rect screen);

inline constexpr const char* ProductName = "QEL Pro";
inline constexpr const char* EditionLabel = " (Lumo) ";

// "QEL Pro (Lumo) " followed by the version text or the game suffix.
std::string titleText(const std::string& text);
std::string versionText();
// "- Briscola", "- Tressette", "- Madrasso" for game 0..2; empty for anything else.
std::string gameTitleSuffix(int game);

} // namespace qel
