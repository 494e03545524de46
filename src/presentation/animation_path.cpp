#include "presentation/animation_path.h"

#include <algorithm>
#include <cstdlib>

namespace qel {

namespace {

// One axis of a frame: a full step toward the target, or the target when it is that near.
int advance(int at, int target, int step) {
    const int remaining = target - at;
    if (std::abs(remaining) <= step) return target;
    return at + (remaining > 0 ? step : -step);
}

} // namespace

std::vector<Point> straightLinePath(Point start, Point target, int step) {
    std::vector<Point> path;
    const int dx = std::abs(target.x - start.x);
    const int dy = std::abs(target.y - start.y);
    if (dx == 0 && dy == 0) return path;
    step = std::max(step, 1);
    const int longer = std::max(dx, dy);
    const int shorter = std::min(dx, dy);
    const int shortStep = shorter * step / longer + 1;  // whole part, then one more
    const int stepX = dx >= dy ? step : shortStep;
    const int stepY = dx >= dy ? shortStep : step;
    Point at = start;
    while (!(at == target)) {
        at = {advance(at.x, target.x, stepX), advance(at.y, target.y, stepY)};
        path.push_back(at);
    }
    return path;
}

int scaledStep(double baseStep, double modeScale) { return std::max(1, static_cast<int>(baseStep * modeScale)); }

} // namespace qel
