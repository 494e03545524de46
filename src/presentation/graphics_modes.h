#pragma once
// The five graphics modes: window sizes, scale factors and which screens can show them.
#include <array>
#include <string>

#include "texts/texts.h"

namespace qel {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct GraphicsModeInfo {
    const char* size;          // "640x480" ..., the smallest screen the mode is meant for
    int minScreenWidth;
    int minScreenHeight;
    double scale;              // modeScale
    double windowBaseHeight;   // pixels, before the 26 pixels of the title bar
};

inline constexpr int GraphicsModeCount = 5;
inline constexpr int AdaptableChoice = 6;  // menu entry "Adaptable mode" (entry 5 is a separator)
inline constexpr int TitleAndMenuHeight = 46;
inline constexpr int BaseWindowWidth = 495;

const std::array<GraphicsModeInfo, GraphicsModeCount>& graphicsModes();

// Scale of a mode; mode numbers outside 0..4 are read as mode 0.
double modeScaleOf(int mode);

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Whole window and table area (Forma) of a mode in pixels. The sizes are held in 1/1440 inch
// like the window system does, then turned into pixels at 96 dots per inch.
PixelSize windowSizeFor(int mode);
PixelSize tableAreaFor(int mode);

// The largest mode whose minimum screen the screen reaches.
int largestModeForScreen(ScreenSize screen);
// The mode "Adaptable" picks: one step below what the screen could show.
int adaptableMode(ScreenSize screen);

// The outcome of choosing an entry of "Graphics modes".
struct ModeChoice {
    int resolutionChoice = AdaptableChoice;  // what the menu ticks and the setting stores
    int graphicsMode = 0;                     // the effective mode
    double modeScale = 1.0;
    bool refused = false;                     // the chosen mode did not fit the screen
};

ModeChoice chooseGraphicsMode(int choice, ScreenSize screen);

inline std::string screenTooSmallMessage() { return text(Tx::ScreenTooSmall); }

} // namespace qel
