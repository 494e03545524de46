#pragma once
// The cut picture: the part of the deck above the cut is lifted and slid aside, then the part
// below it rises over it. Worked out without drawing; the animator plays the frames.
#include <vector>

#include "presentation/animation_frame.h"

namespace qel {

// Frames of the slide: 0..r, r being (point - 1) / 8 rounded to the nearest whole number,
// halves to the even neighbour.
int cutSlideFrames(int point);

// deck: the 40 sprites of the closed deck in card order (0 the bottom card), view pixels.
// point: the number of cards below the cut, 0..39 (clamped).
std::vector<AnimationFrame> planCut(const std::vector<SceneSprite>& deck, int point, double modeScale);

} // namespace qel
