#pragma once
// The card movements of the table's flow as one interface. The flow calls these and waits for
// them to return; the presentation layer supplies the frame-by-frame version, and the pacing
// version below keeps the timing right without drawing anything. Every routine returns at
// once when abortFlag is set.
#include <functional>

#include "engine/card.h"

namespace qel {

class Pacer;
struct Scene;
struct TableState;

// What an animator may touch: the scene (positions, pictures), the table state (read only),
// the numbered timers and the gated card sounds.
struct AnimationContext {
    Scene* scene = nullptr;
    const TableState* state = nullptr;
    Pacer* pacer = nullptr;
    std::function<void(int)> playCardSound;
};

class TableAnimator {
public:
    virtual ~TableAnimator() = default;

    // The table hands its context over when the animator is plugged in.
    void attach(AnimationContext context) { ctx_ = std::move(context); }
    const AnimationContext& context() const { return ctx_; }

    // The shuffle picture at the start of a hand (shows the animation view).
    virtual void shuffleDeck() = 0;
    // The cut picture; point is the number of cards below the cut (0..39).
    virtual void cutDeck(int point) = 0;
    // Paints the card turned round from the top of the deck over the deck picture.
    virtual void turnRound(Card turned) = 0;
    // Moves Bacam(trickPosition) from the hand picture Drzim(handIndex) to the table.
    virtual void throwCard(int seat, int handIndex, int trickPosition) = 0;
    // Moves Drzim(handIndex) from the talon to its place in the hand.
    virtual void drawCard(int handIndex) = 0;
    // Shows Drzim(handIndex) lying on the talon for ms, before drawCard brings it in
    // (Tressette and Madrasso show every drawn card to both players). Here: only the wait.
    virtual void showOnTalon(int handIndex, double ms);
    // Slides the bottom card mj(0) in from `units` to the right in `steps` steps.
    virtual void slideTrumpCard(int units, int steps) = 0;
    // Gathers the cards of the trick on the table towards the winner's side.
    virtual void gatherTrick(int winnerSeat) = 0;
    // Shows the exchange of two hand slots of a seat (the cards are already exchanged).
    virtual void swapHandCards(int seat, int i, int j) = 0;

    // Four players, by screen position (0 top, 1 right, 2 bottom, 3 left): a card dealt from
    // the talon toward another seat; another seat's card thrown from its side onto
    // Bacam(trickPosition); the trick gathered toward the winner's side.
    virtual void dealTowardSeat(int /*view*/) {}
    virtual void throwFromSeat(int /*view*/, int /*trickPosition*/) {}
    virtual void gatherTowardSeat(int view) { gatherTrick(view == 2 ? 0 : 1); }

protected:
    bool aborted() const;
    void sound(int number) const {
        if (ctx_.playCardSound) ctx_.playCardSound(number);
    }

    AnimationContext ctx_;
};

// Frames of a straight-line move: the longer axis moves `step` per frame.
int straightLineFrames(int dx, int dy, int step);

// The default when no view is attached: no drawing, only the time each movement takes and
// its sounds.
class PacingAnimator : public TableAnimator {
public:
    void shuffleDeck() override;
    void cutDeck(int point) override;
    void turnRound(Card) override {}
    void throwCard(int seat, int handIndex, int trickPosition) override;
    void drawCard(int handIndex) override;
    void slideTrumpCard(int units, int steps) override;
    void gatherTrick(int winnerSeat) override;
    void swapHandCards(int, int, int) override {}

    bool shuffleAnimation = true;  // "Shuffling the cards animation"
    double modeScale = 1.0;

private:
    // count frames of ms: measured on numbered timer, or on a fresh one.
    void frames(int count, double ms, int timer);
    void plainFrames(int count, double ms);
};

} // namespace qel
