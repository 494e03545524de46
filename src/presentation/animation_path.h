#pragma once
// The straight-line movement of a card: where it stands after each frame.
#include <vector>

#include "presentation/table_layout.h"

namespace qel {

// The longer axis moves `step` pixels per frame, the shorter one the whole part of
// (shorter / longer x step) + 1, so that both arrive together or the shorter one first. An
// axis whose remaining distance is no longer than its step jumps to the target. The last
// position is the target itself; no positions when start and target are the same.
std::vector<Point> straightLinePath(Point start, Point target, int step);

// A step in base pixels scaled to the mode, never below one pixel.
int scaledStep(double baseStep, double modeScale);

} // namespace qel
