#include "presentation/scene_animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/hand_sort.h"
#include "engine/host.h"
#include "engine/pacer.h"
#include "engine/table_state.h"
#include "presentation/animation_cut.h"
#include "presentation/animation_path.h"
#include "presentation/animation_shuffle.h"

namespace qel {

namespace {

constexpr double MoveFrameMs = 14;
constexpr int ThrowStep = 15;            // two players
constexpr int FourPlayerThrowStep = 25;
constexpr int BriscolaDealStep = 25;
constexpr int TenCardDealStep = 20;      // minus the slot, so later slots travel slower
constexpr int FourPlayerTenCardDealStep = 26;
constexpr int TrumpSlideUnit = 10;
constexpr int SortStep = 25;
constexpr int GatherStep = 20;
constexpr int GatherEdge = 400;
constexpr int GatherOffSteps = 20;
constexpr int TurnedCardDrop = 76;

bool validIndex(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }

int px(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

// While a routine runs the scene says so (views then leave the card places alone); when it
// ends, however it ends, the cards rest at their laid-out places.
class SceneAnimator::Motion {
public:
    explicit Motion(SceneAnimator& a) : a_(a), was_(a.ctx_.scene->animating) {
        a_.ctx_.scene->animating = true;
        a_.restLayout();
    }
    ~Motion() {
        a_.restLayout();
        a_.ctx_.scene->animating = was_;
        a_.ctx_.scene->changed();
    }
    Motion(const Motion&) = delete;
    Motion& operator=(const Motion&) = delete;

private:
    SceneAnimator& a_;
    bool was_;
};

// The frames of one routine end at whole multiples of their time after the routine (or its
// phase, when the timer number changes) began: frame k waits on its numbered timer until the
// sum of the frame times so far, so work and wake-up delays are absorbed instead of adding
// up. A frame already late past its end does not wait, and the next one counts from there.
// Moves without a timer number of their own measure on the host clock.
class SceneAnimator::FrameSchedule {
public:
    explicit FrameSchedule(SceneAnimator& a) : a_(a) {}

    // Starts a frame paced on timer n (or NoTimer).
    void begin(int n) {
        if (started_ && n == timer_) return;
        started_ = true;
        timer_ = n;
        due_ = 0;
        if (n == NoTimer) startNs_ = a_.ctx_.pacer->host().nowNs();
        else a_.ctx_.pacer->timer(n).StartTimer();
    }

    // Shows the frame, then waits until it is due.
    void end(double ms) {
        a_.ctx_.scene->changed();
        due_ += ms;
        const double spent = elapsedMs();
        if (spent >= due_) {
            due_ = spent;
            return;
        }
        if (timer_ == NoTimer) a_.ctx_.pacer->waitMs(due_ - spent);
        else a_.ctx_.pacer->waitTimer(due_, timer_);
    }

    static constexpr int NoTimer = -1;

private:
    double elapsedMs() {
        Pacer& pacer = *a_.ctx_.pacer;
        if (timer_ == NoTimer) return static_cast<double>(pacer.host().nowNs() - startNs_) / 1e6;
        PerformanceTimer& t = pacer.timer(timer_);
        t.StopTimer();
        return t.TimeElapsed(1000).value_or(0.0);
    }

    SceneAnimator& a_;
    bool started_ = false;
    int timer_ = NoTimer;
    double due_ = 0;
    std::int64_t startNs_ = 0;
};

SceneElement SceneAnimator::viewBox(const TableGeometry& g) {
    SceneElement view;
    const double s = g.modeScale;
    view.x = scaled(50, s);
    view.y = scaled(120, s);
    view.width = scaled(400, s);
    view.height = scaled(220, s);
    return view;
}

bool SceneAnimator::fourPlayers() const { return ctx_.state->playerMode == PlayerMode::Network4; }

bool SceneAnimator::stopped() const { return aborted(); }

bool SceneAnimator::pictureStopped() const { return aborted() || ctx_.state->noGame; }

void SceneAnimator::restLayout() { placeCards(*ctx_.scene, geometry_, ctx_.state->game, fourPlayers()); }

void SceneAnimator::moveElement(SceneElement& card, Point start, Point target, int step) {
    card.x = start.x;
    card.y = start.y;
    if (stopped()) return;
    card.visible = true;
    FrameSchedule frames(*this);
    for (const Point& p : straightLinePath(start, target, step)) {
        frames.begin(FrameSchedule::NoTimer);
        card.x = p.x;
        card.y = p.y;
        frames.end(MoveFrameMs);
        if (stopped()) {
            card.visible = false;
            return;
        }
    }
    card.x = target.x;
    card.y = target.y;
}

bool SceneAnimator::playFrames(const std::vector<AnimationFrame>& frames) {
    FrameSchedule schedule(*this);
    for (const AnimationFrame& frame : frames) {
        if (pictureStopped()) return false;
        schedule.begin(frame.timer);
        if (frame.soundBefore >= 0) sound(frame.soundBefore);
        ctx_.scene->animationSprites = frame.sprites;
        schedule.end(frame.ms);
    }
    return !pictureStopped();
}

// ---- Shuffle, cut and the card turned round ---------------------------------------------

void SceneAnimator::shuffleDeck() {
    if (!ready()) return;
    Scene& scene = *ctx_.scene;
    for (SceneElement& talon : scene.mj) {
        talon.visible = false;
        talon.faceUp = false;
        talon.sideways = true;
    }
    const SceneElement box = viewBox(geometry_);
    SceneElement& view = scene.animationView;
    view.x = box.x;
    view.y = box.y;
    view.width = box.width;
    view.height = box.height;
    view.visible = true;
    scene.backgroundMenuEnabled = false;
    scene.animationSprites.clear();
    if (pictureStopped()) {
        scene.changed();
        return;
    }
    ShufflePlan plan = planShuffle(geometry_.graphicsMode);
    if (!shuffleAnimation) {
        scene.animationSprites = std::move(plan.closedDeck);
        scene.changed();
        return;
    }
    Motion motion(*this);
    playFrames(plan.frames);
}

void SceneAnimator::cutDeck(int point) {
    if (!ready() || pictureStopped()) return;
    ctx_.scene->animationView.visible = true;
    ctx_.scene->backgroundMenuEnabled = false;
    const ShufflePlan deck = planShuffle(geometry_.graphicsMode);
    Motion motion(*this);
    if (playFrames(planCut(deck.closedDeck, point, geometry_.modeScale)) && point != 0) sound(3);
}

void SceneAnimator::turnRound(Card turned) {
    if (!ready() || stopped()) return;
    // Upright over the top of the closed deck: where the last sprite lies, a little lower.
    const ShufflePlan deck = planShuffle(geometry_.graphicsMode);
    SceneSprite card;
    card.x = px(deck.closed.x[39]);
    card.y = px(deck.closed.y[39] + TurnedCardDrop * geometry_.modeScale);
    card.width = geometry_.cardWidth;
    card.height = geometry_.cardHeight;
    card.card = turned;
    card.faceUp = true;
    card.sideways = false;
    ctx_.scene->animationSprites.push_back(card);
    ctx_.scene->changed();
}

// ---- Straight-line moves ----------------------------------------------------------------

void SceneAnimator::throwCard(int, int handIndex, int trickPosition) {
    Scene* scene = ctx_.scene;
    if (!ready() || stopped() || !validIndex(handIndex, scene->Drzim.size()) ||
        !validIndex(trickPosition, scene->Bacam.size()))
        return;
    Motion motion(*this);
    const SceneElement& from = scene->Drzim[static_cast<std::size_t>(handIndex)];
    SceneElement& card = scene->Bacam[static_cast<std::size_t>(trickPosition)];
    const int step = fourPlayers() ? FourPlayerThrowStep : ThrowStep;
    moveElement(card, {from.x, from.y}, {card.x, card.y}, scaledStep(step, geometry_.modeScale));
}

void SceneAnimator::drawCard(int handIndex) {
    Scene* scene = ctx_.scene;
    if (!ready() || stopped() || !validIndex(handIndex, scene->Drzim.size())) return;
    Motion motion(*this);
    const SceneElement& talon = scene->mj[1];
    SceneElement& card = scene->Drzim[static_cast<std::size_t>(handIndex)];
    int step = BriscolaDealStep;
    if (ctx_.state->game != GameKind::Briscola)
        step = (fourPlayers() ? FourPlayerTenCardDealStep : TenCardDealStep) - handIndex % 10;
    moveElement(card, {talon.x, talon.y}, {card.x, card.y}, scaledStep(step, geometry_.modeScale));
}

void SceneAnimator::showOnTalon(int handIndex, double ms) {
    Scene* scene = ctx_.scene;
    if (!ready() || !validIndex(handIndex, scene->Drzim.size())) return TableAnimator::showOnTalon(handIndex, ms);
    if (stopped()) return;
    // While it lies there the view must not put it back in the hand; drawCard then brings it
    // in from the talon.
    Motion motion(*this);
    SceneElement& card = scene->Drzim[static_cast<std::size_t>(handIndex)];
    card.x = scene->mj[1].x;
    card.y = scene->mj[1].y;
    scene->changed();
    ctx_.pacer->waitMs(ms);
}

// ---- The trump card sliding in ----------------------------------------------------------

void SceneAnimator::slideTrumpCard(int units, int steps) {
    if (!ready() || stopped()) return;
    Motion motion(*this);
    SceneElement& card = ctx_.scene->mj[0];
    const int rest = card.x;
    const double s = geometry_.modeScale;
    card.x = rest + scaled(units, s);
    FrameSchedule frames(*this);
    for (int k = 1; k <= steps && !stopped(); ++k) {
        frames.begin(TrumpSlideTimer);
        const int offset = k == steps ? 0 : std::max(0, units - TrumpSlideUnit * k);
        card.x = rest + scaled(offset, s);
        frames.end(MoveFrameMs);
    }
}

// ---- Gathering a trick ------------------------------------------------------------------

void SceneAnimator::gatherTrick(int winnerSeat) {
    if (!ready() || stopped()) return;
    Scene& scene = *ctx_.scene;
    const int count = std::clamp(ctx_.state->fullTrickSize(), 0, static_cast<int>(scene.Bacam.size()));
    if (count == 0) return;
    Motion motion(*this);
    const double s = geometry_.modeScale;
    const int timer = fourPlayers() ? FourPlayerGatherTimer : TwoPlayerGatherTimer;
    std::array<double, 4> x{}, y{};
    for (int n = 0; n < count; ++n) {
        x[static_cast<std::size_t>(n)] = scene.Bacam[static_cast<std::size_t>(n)].x;
        y[static_cast<std::size_t>(n)] = scene.Bacam[static_cast<std::size_t>(n)].y;
    }
    FrameSchedule schedule(*this);
    auto frame = [&](int t) {
        schedule.begin(t);
        for (int n = 0; n < count; ++n) {
            SceneElement& card = scene.Bacam[static_cast<std::size_t>(n)];
            card.x = px(x[static_cast<std::size_t>(n)]);
            card.y = px(y[static_cast<std::size_t>(n)]);
        }
        schedule.end(MoveFrameMs);
        return !stopped();
    };

    // Close up: in Briscola each card to 5 units left of the next one, otherwise the first
    // card to 20 units left of the second.
    if (ctx_.state->game == GameKind::Briscola) {
        for (int n = count - 2; n >= 0; --n) x[static_cast<std::size_t>(n)] = x[static_cast<std::size_t>(n) + 1] - 5 * s;
    } else if (count >= 2) {
        x[0] = x[1] - 20 * s;
    }
    if (!frame(timer)) return;
    // Slide right until the first card's left edge reaches the edge.
    while (x[0] < GatherEdge * s) {
        for (int n = 0; n < count; ++n) x[static_cast<std::size_t>(n)] += GatherStep * s;
        if (!frame(timer + 1)) return;
    }
    // Off the table toward the winner: up for the opposite seat, down for this one.
    const double dy = (winnerSeat == 0 ? 1 : -1) * GatherStep * s;
    for (int k = 0; k < GatherOffSteps; ++k) {
        for (int n = 0; n < count; ++n) y[static_cast<std::size_t>(n)] += dy;
        if (!frame(timer + 2)) return;
    }
    // Gone from the table: they must not show again at their places once the layout rests.
    for (int n = 0; n < count; ++n) scene.Bacam[static_cast<std::size_t>(n)].visible = false;
}

// ---- Four players: the other seats' sides ------------------------------------------------

namespace {
// Just outside the table on a screen position's side (0 top, 1 right, 2 bottom, 3 left).
Point offTableToward(int view, const SceneElement& at, const TableGeometry& g) {
    switch (view) {
    case 0: return {at.x, -g.cardHeight};
    case 1: return {g.width, at.y};
    case 3: return {-g.cardWidth, at.y};
    default: return {at.x, g.height};
    }
}
} // namespace

void SceneAnimator::dealTowardSeat(int view) {
    if (!ready() || stopped() || view < 0 || view > 3) return;
    Scene& scene = *ctx_.scene;
    // A spare hand picture (four players use only the own row) carries the back.
    SceneElement& card = scene.Drzim[static_cast<std::size_t>(10 + view)];
    const SceneElement& talon = scene.mj[1];
    Motion motion(*this);
    card.card = NoCard;
    card.faceUp = false;
    card.sideways = view == 1 || view == 3;
    card.width = card.sideways ? geometry_.cardHeight : geometry_.cardWidth;
    card.height = card.sideways ? geometry_.cardWidth : geometry_.cardHeight;
    const Point target = offTableToward(view, talon, geometry_);
    moveElement(card, {talon.x, talon.y}, target, scaledStep(FourPlayerThrowStep * 2, geometry_.modeScale));
    card.visible = false;
    card.sideways = false;
}

void SceneAnimator::throwFromSeat(int view, int trickPosition) {
    Scene* scene = ctx_.scene;
    if (!ready() || stopped() || !validIndex(trickPosition, scene->Bacam.size())) return;
    Motion motion(*this);
    SceneElement& card = scene->Bacam[static_cast<std::size_t>(trickPosition)];
    moveElement(card, offTableToward(view, card, geometry_), {card.x, card.y},
                scaledStep(FourPlayerThrowStep, geometry_.modeScale));
}

void SceneAnimator::gatherTowardSeat(int view) {
    if (!ready() || stopped() || view < 0 || view > 3) return;
    Scene& scene = *ctx_.scene;
    Motion motion(*this);
    const double s = geometry_.modeScale;
    std::array<double, 4> x{}, y{};
    for (std::size_t n = 0; n < 4; ++n) {
        x[n] = scene.Bacam[n].x;
        y[n] = scene.Bacam[n].y;
    }
    FrameSchedule schedule(*this);
    int timer = FourPlayerGatherTimer;
    auto frame = [&] {
        schedule.begin(timer);
        for (std::size_t n = 0; n < 4; ++n) {
            scene.Bacam[n].x = px(x[n]);
            scene.Bacam[n].y = px(y[n]);
        }
        schedule.end(MoveFrameMs);
        return !stopped();
    };
    // Close up, each card 5 units left of the next.
    for (int n = 2; n >= 0; --n) x[static_cast<std::size_t>(n)] = x[static_cast<std::size_t>(n) + 1] - 5 * s;
    if (!frame()) return;
    timer = FourPlayerGatherTimer + 1;
    auto slide = [&](double dx, double dy) {
        for (std::size_t n = 0; n < 4; ++n) {
            x[n] += dx;
            y[n] += dy;
        }
        return frame();
    };
    if (view == 0 || view == 2) {
        while (x[0] < 280 * s)
            if (!slide(GatherStep * s, 0)) return;
        timer = FourPlayerGatherTimer + 2;
        for (int k = 0; k < 16; ++k)
            if (!slide(0, (view == 2 ? 1 : -1) * GatherStep * s)) return;
    } else if (view == 1) {
        while (x[0] < geometry_.width + 30 * s)
            if (!slide(GatherStep * s, 0)) return;
    } else {
        timer = FourPlayerGatherTimer + 3;
        while (x[0] > -400 * s)
            if (!slide(-GatherStep * s, 0)) return;
    }
    for (SceneElement& card : scene.Bacam) card.visible = false;
}

// ---- Exchanging two hand cards while sorting --------------------------------------------

void SceneAnimator::swapHandCards(int seat, int i, int j) {
    if (!sortAnimation || !ready() || stopped() || ctx_.state->noGame || i == j) return;
    Scene& scene = *ctx_.scene;
    const int base = sortRowBase(*ctx_.state, seat);
    if (!validIndex(base + i, scene.Drzim.size()) || !validIndex(base + j, scene.Drzim.size())) return;
    Motion motion(*this);
    SceneElement& handI = scene.Drzim[static_cast<std::size_t>(base + i)];
    SceneElement& handJ = scene.Drzim[static_cast<std::size_t>(base + j)];
    const std::array<SceneElement, 2> kept{scene.Bacam[0], scene.Bacam[1]};

    // The hand already holds the exchanged cards: the card leaving slot i now shows at j.
    auto carry = [](SceneElement& moving, const SceneElement& from, const SceneElement& shows) {
        moving = from;
        moving.card = shows.card;
        moving.faceUp = shows.faceUp;
        moving.sideways = false;
        moving.visible = true;
    };
    SceneElement& toJ = scene.Bacam[0];
    SceneElement& toI = scene.Bacam[1];
    carry(toJ, handI, handJ);
    carry(toI, handJ, handI);
    handI.visible = false;
    handJ.visible = false;

    const double step = SortStep * geometry_.modeScale;
    const int targetJ = handJ.x, targetI = handI.x;
    const double dirJ = targetJ >= toJ.x ? 1 : -1;
    double xJ = toJ.x, xI = toI.x;
    auto arrived = [](double at, int target, double dir) { return dir > 0 ? at >= target : at <= target; };
    FrameSchedule frames(*this);
    while (!stopped() && !ctx_.state->noGame) {
        frames.begin(SortTimer);
        if (!arrived(xJ, targetJ, dirJ)) xJ += dirJ * step;
        if (!arrived(xI, targetI, -dirJ)) xI -= dirJ * step;
        toJ.x = px(xJ);
        toI.x = px(xI);
        frames.end(MoveFrameMs);
        if (arrived(xJ, targetJ, dirJ) || arrived(xI, targetI, -dirJ)) break;
    }
    scene.Bacam[0] = kept[0];
    scene.Bacam[1] = kept[1];
    if (!stopped()) {
        handI.visible = true;
        handJ.visible = true;
    }
}

} // namespace qel
