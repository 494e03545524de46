#pragma once
// One frame of a picture animation in the animation view: which numbered timer paces it, how
// long it lasts from the timer's start, the clip that starts with it and what the view shows.
#include <cmath>
#include <vector>

#include "presentation/scene/scene.h"

namespace qel {

struct AnimationFrame {
    int timer = 0;
    double ms = 0;
    int soundBefore = -1;  // clip number, or -1
    std::vector<SceneSprite> sprites;
};

// The sideways card back of the shuffle and cut pictures, 124 x 69 base pixels.
inline SceneSprite sidewaysBack(double x, double y, double modeScale) {
    SceneSprite sprite;
    sprite.x = static_cast<int>(std::lround(x));
    sprite.y = static_cast<int>(std::lround(y));
    sprite.width = static_cast<int>(std::lround(124 * modeScale));
    sprite.height = static_cast<int>(std::lround(69 * modeScale));
    return sprite;
}

} // namespace qel
