#pragma once
// The card movements drawn on the scene, frame by frame: straight-line moves of hand and
// table cards, the shuffle and cut pictures, the card turned round, the trump card sliding
// in, the gathering of a trick and the exchange of two hand cards while sorting.
//
// Every frame changes positions, calls Scene::changed() once and waits through the pacer
// until the frame's time since the routine began has passed on its numbered timer, so
// neither the work of a frame nor a late wake-up lengthens the routine. Every routine stops at
// its next frame when abortFlag is set and leaves the cards at the places the layout gives
// them for the current graphics mode.
//
// Plugging it in (the window):
//     SceneAnimator animator;
//     animator.setGeometry(geometry());          // again after every graphics-mode change
//     animator.shuffleAnimation = <"Shuffling the cards animation">;
//     animator.sortAnimation = <"Sorting the cards animation">;
//     table.setAnimator(&animator);
#include <cstdint>
#include <vector>

#include "engine/table_animator.h"
#include "presentation/animation_frame.h"
#include "presentation/table_layout.h"

namespace qel {

class SceneAnimator : public TableAnimator {
public:
    void setGeometry(const TableGeometry& g) { geometry_ = g; }
    void setGraphicsMode(int mode) { geometry_ = tableGeometryFor(mode); }
    const TableGeometry& geometry() const { return geometry_; }

    bool shuffleAnimation = true;  // "Shuffling the cards animation"
    bool sortAnimation = false;    // "Sorting the cards animation"

    void shuffleDeck() override;
    void cutDeck(int point) override;
    void turnRound(Card turned) override;
    void throwCard(int seat, int handIndex, int trickPosition) override;
    void drawCard(int handIndex) override;
    void showOnTalon(int handIndex, double ms) override;
    void slideTrumpCard(int units, int steps) override;
    void gatherTrick(int winnerSeat) override;
    void swapHandCards(int seat, int i, int j) override;
    // Four players: toward or from a seat's side of the table, by screen position.
    void dealTowardSeat(int view) override;
    void throwFromSeat(int view, int trickPosition) override;
    void gatherTowardSeat(int view) override;

    // The animation view: (50, 120) x s, 400 x 220 x s.
    static SceneElement viewBox(const TableGeometry& g);

private:
    class Motion;
    class FrameSchedule;

    bool ready() const { return ctx_.scene && ctx_.state && ctx_.pacer; }
    bool fourPlayers() const;
    bool stopped() const;        // abortFlag
    bool pictureStopped() const; // abortFlag, or no game in progress
    // Puts every card element at its laid-out place.
    void restLayout();
    void moveElement(SceneElement& card, Point start, Point target, int step);
    // Plays picture frames in the animation view; false when stopped on the way.
    bool playFrames(const std::vector<AnimationFrame>& frames);

    TableGeometry geometry_;
};

} // namespace qel
