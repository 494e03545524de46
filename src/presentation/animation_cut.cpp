/*
 * Plans the cut animation as frames: the cards above the cut lift for eight frames, slide left two
 * pixels per frame, pause one frame with clip 3, then the cards below rise for nine frames and are
 * drawn over them. CutPiles keeps the running offsets, and planCut moves them between frames and
 * copies a fresh picture for each.
 */
#include "presentation/animation_cut.h"

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

constexpr int LiftFrames = 8;
constexpr int RaiseFrames = 9;

struct CutPiles {
    const std::vector<SceneSprite>& deck;
    int point;
    double s;
    // Offsets of the part above the cut and of the part below it.
    int upperDx = 0;
    double upperDy = 0;
    double lowerDy = 0;

    // The offsets stay doubles and are rounded only here, so a fractional scale adds up across
    // frames without rounding drift.
    void add(std::vector<SceneSprite>& out, int from, int to, int dx, double dy) const {
        const int lift = static_cast<int>(std::lround(dy));
        for (int i = from; i < to; ++i) {
            SceneSprite sprite = deck[static_cast<std::size_t>(i)];
            sprite.x += dx;
            sprite.y += lift;
            out.push_back(sprite);
        }
    }

    // Bottom to top; once the lower part rises it is drawn over the upper one.
    std::vector<SceneSprite> picture(bool lowerOnTop) const {
        std::vector<SceneSprite> out;
        const int n = static_cast<int>(deck.size());
        // A point beyond the deck size puts every card below the cut, leaving the upper part
        // empty.
        const int cut = std::min(point, n);
        if (lowerOnTop) {
            add(out, cut, n, upperDx, upperDy);
            add(out, 0, cut, 0, lowerDy);
        } else {
            add(out, 0, cut, 0, lowerDy);
            add(out, cut, n, upperDx, upperDy);
        }
        return out;
    }
};

} // namespace

// Example: point 13 gives 12 / 8 = 1.5, which rounds to 2 under the default rounding mode, so 3
// frames; point 0 gives 1.
int cutSlideFrames(int point) { return std::max(0, static_cast<int>(std::nearbyint((point - 1) / 8.0))) + 1; }

std::vector<AnimationFrame> planCut(const std::vector<SceneSprite>& deck, int point, double modeScale) {
    CutPiles piles{deck, std::clamp(point, 0, 39), modeScale};
    std::vector<AnimationFrame> frames;
    for (int f = 0; f < LiftFrames; ++f) {
        piles.upperDy -= 10 * modeScale;
        frames.push_back({14, 32, -1, piles.picture(false)});
    }
    for (int f = 0, n = cutSlideFrames(piles.point); f < n; ++f) {
        piles.upperDx -= 2;
        frames.push_back({15, 20, -1, piles.picture(false)});
    }
    frames.push_back({16, 100, 3, piles.picture(false)});
    for (int f = 0; f < RaiseFrames; ++f) {
        piles.lowerDy -= 10 * modeScale;
        frames.push_back({17, 32, -1, piles.picture(true)});
    }
    return frames;
}

} // namespace qel
