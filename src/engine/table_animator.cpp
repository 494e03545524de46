#include "engine/table_animator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/pacer.h"
#include "engine/table_state.h"
#include "presentation/scene/scene.h"

namespace qel {

bool TableAnimator::aborted() const { return ctx_.state && ctx_.state->abortFlag; }

void TableAnimator::showOnTalon(int, double ms) {
    if (ctx_.pacer && !aborted()) ctx_.pacer->waitMs(ms);
}

int straightLineFrames(int dx, int dy, int step) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    const int longer = std::max(dx, dy);
    if (longer == 0 || step <= 0) return 0;
    return (longer + step - 1) / step;
}

void PacingAnimator::frames(int count, double ms, int timer) {
    // No view shows the frames in between, so the movement is one wait of its whole length:
    // the clock ends where count frames of ms would have left it.
    if (!ctx_.pacer || count <= 0 || aborted()) return;
    ctx_.pacer->timer(timer).StartTimer();
    ctx_.pacer->waitTimer(ms * count, timer);
}

void PacingAnimator::plainFrames(int count, double ms) {
    if (!ctx_.pacer || count <= 0 || aborted()) return;
    ctx_.pacer->waitMs(ms * count);
}

void PacingAnimator::shuffleDeck() {
    if (ctx_.scene) {
        ctx_.scene->animationView.visible = true;
        ctx_.scene->backgroundMenuEnabled = false;
    }
    if (!shuffleAnimation || aborted()) return;
    // The fan, the interleave (the shuffle sound starts in it) and the closing of the deck.
    frames(7, 22, ShuffleAnimTimer1);
    frames(9, 33, ShuffleAnimTimer1 + 1);
    if (!aborted()) sound(0);
    frames(11, 33, ShuffleAnimTimer1 + 1);
    frames(6, 33, ShuffleAnimTimer1 + 2);
}

void PacingAnimator::cutDeck(int point) {
    if (aborted()) return;
    frames(8, 32, SplitTimer);
    // Frames 0..r of the slide, r being (point - 1) / 8 rounded half to even.
    const int r = static_cast<int>(std::nearbyint((point - 1) / 8.0));
    frames(std::max(r, 0) + 1, 20, SplitTimer + 1);
    if (aborted()) return;
    sound(3);
    frames(1, 100, SplitTimer + 2);
    frames(9, 32, SplitTimer + 3);
    if (point != 0 && !aborted()) sound(3);
}

void PacingAnimator::throwCard(int, int handIndex, int trickPosition) {
    if (!ctx_.scene || !ctx_.pacer || aborted()) return;
    const auto& from = ctx_.scene->Drzim[static_cast<std::size_t>(handIndex)];
    const auto& to = ctx_.scene->Bacam[static_cast<std::size_t>(trickPosition)];
    plainFrames(straightLineFrames(to.x - from.x, to.y - from.y, static_cast<int>(15 * modeScale)), 14);
}

void PacingAnimator::drawCard(int handIndex) {
    if (!ctx_.scene || !ctx_.pacer || !ctx_.state || aborted()) return;
    const auto& to = ctx_.scene->Drzim[static_cast<std::size_t>(handIndex)];
    const auto& talon = ctx_.scene->mj[1];
    const bool briscola = ctx_.state->game == GameKind::Briscola;
    const int step = briscola ? 25 : 20 - handIndex % 10;
    plainFrames(straightLineFrames(to.x - talon.x, to.y - talon.y, static_cast<int>(step * modeScale)), 14);
}

void PacingAnimator::slideTrumpCard(int, int steps) { frames(steps, 14, TrumpSlideTimer); }

void PacingAnimator::gatherTrick(int) {
    if (!ctx_.scene || aborted()) return;
    // Close up, slide right until the first card reaches 400 units, then 20 steps off the table.
    // All three parts move at 14 ms a frame and nothing is drawn in between, so the gather is
    // one wait of all its frames: the clock ends where the three waits would have left it.
    const int left = ctx_.scene->Bacam[0].x;
    const int edge = static_cast<int>(400 * modeScale);
    const int slide = left < edge ? straightLineFrames(edge - left, 0, static_cast<int>(20 * modeScale)) : 0;
    frames(1 + slide + 20, 14, TwoPlayerGatherTimer);
}

} // namespace qel
