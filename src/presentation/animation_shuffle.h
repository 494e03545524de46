#pragma once
// The shuffle picture: two half-decks fan toward each other, interleave and close into one
// deck. Positions are worked out here without drawing, so the animator can either play the
// frames or, with the animation off, show only the closed deck.
#include <array>
#include <vector>

#include "presentation/animation_frame.h"

namespace qel {

// The per-mode values of the picture.
struct ShuffleModeValues {
    double spreadDivisor = 1;   // w
    double spreadScale = 1;     // E
    double slopeDivisor = 1;    // I
    double slopeFactor = 1;     // h
    int phase1End = 0;
    int phase1Increment = 12;
    int phase2Correction = 0;   // vertical correction of the view copy in phases 2 and 3
    int phase3End = 20;
};
ShuffleModeValues shuffleValuesFor(int graphicsMode);

// Top-left corners of the 40 sprites on the work surface; even entries belong to the left
// half-deck, odd entries to the right one.
struct ShufflePositions {
    std::array<double, 40> x{};
    std::array<double, 40> y{};
};

struct ShufflePlan {
    std::vector<AnimationFrame> frames;  // phase 1 on timer 1, phase 2 on 2, phase 3 on 3
    ShufflePositions closed;             // where the sprites end
    std::vector<SceneSprite> closedDeck; // all 40 sprites of the closed deck, in view pixels
};

// The fan of phase 1 for one value of its counter b (-18 upward by the phase 1 increment).
ShufflePositions shuffleFan(int graphicsMode, int b);

ShufflePlan planShuffle(int graphicsMode);

// Where the closing frames put the work surface's top inside the view.
double shuffleSurfaceTop(int graphicsMode);

} // namespace qel
