// Turns, the trick on the table, gathering it, drawing and the end of a hand.
#include <algorithm>

#include "engine/random_fallback.h"
#include "engine/table.h"
#include "engine/table_deck.h"
#include "engine/table_rules.h"
#include "engine/tressette.h"

namespace qel {

// Starts seat 0's move in the two-seat game. It returns while the continue button is showing, on
// abort, with a full trick, with no game or with a game mismatch. A human seat gets the ball
// marker and myTurn, and the move then comes from clickHandCard. Otherwise the computer chooses a
// slot and plays it at once.
void Table::ownTurn() {
    FlowFrame frame(*this);
    if (fourPlayers()) {
        ownTurnFour();
        return;
    }
    if (scene_.cmdCont.visible || state_.abortFlag) return;
    if (trickFull() || state_.noGame || state_.gameMismatch) return;
    scene_.imgBall.visible = false;
    state_.myTurn = false;
    // Seat 0's hand rows start at base 0, which later rule checks read from handBase and
    // briscolaHandBase.
    state_.moverSeat = 0;
    state_.handBase = 0;
    state_.briscolaHandBase = 0;
    if (state_.game == GameKind::Madrasso) examineMarriages(0);

    if (!computerForMe()) {
        scene_.imgBall.visible = true;
        state_.myTurn = true;
        scene_.changed();
        return;
    }
    const int slot = chooseComputerSlot();
    if (slot == EmptySlot || state_.abortFlag || state_.noGame) return;
    playSlot(0, slot, false);
}

// Starts seat 1's move. A remote opponent's move must already be stored in opponentSlot, and
// without one this returns and waits. A local opponent is played by chooseComputerSlot.
void Table::opponentTurn() {
    FlowFrame frame(*this);
    if (fourPlayers()) return;  // other seats' cards come through cardFromSeat
    if (state_.abortFlag || state_.dealPending || state_.gameMismatch) return;
    const bool remote = net_->opponentIsRemote();
    if (remote && state_.opponentSlot == EmptySlot) return;
    state_.moverSeat = 1;
    state_.handBase = TableState::handBaseOf(1);
    state_.briscolaHandBase = TableState::briscolaHandBaseOf(1);
    if (state_.noGame) return;
    state_.myTurn = false;
    scene_.imgBall.visible = false;
    if (state_.game == GameKind::Madrasso) examineMarriages(1);

    int slot = EmptySlot;
    if (remote) {
        slot = state_.opponentSlot;
        state_.opponentSlot = EmptySlot;  // a move is played once
        // The legal marks are refreshed before usableSlot checks the received slot. A slot that is
        // not usable is dropped, and the turn waits again.
        if (player_) player_->MarkLegalSlots();
        if (!usableSlot(state_, player_, slot)) return;
    } else {
        slot = chooseComputerSlot();
    }
    if (slot == EmptySlot || state_.abortFlag || state_.noGame) return;
    playSlot(1, slot, false);
}

// If an abort arrives while the choice is being made, EmptySlot is returned, so the caller plays
// nothing. A choice that usableSlot rejects is replaced by a random usable slot. Outside Briscola
// the legal marks are refreshed first.
int Table::chooseComputerSlot() {
    int slot = player_ ? player_->ChooseComputerCard() : thinkWithoutPlayer(pacer_);
    if (state_.abortFlag) return EmptySlot;
    if (!usableSlot(state_, player_, slot)) {
        if (player_ && !isBriscola()) player_->MarkLegalSlots();
        slot = randomUsableSlot(state_, host_, player_);
    }
    return slot;
}

// Moves one card from a hand into the trick. The card goes into trick[trickCount] before
// throwCard, and the hand slot is emptied only afterwards, because throwCard reads the card from
// the hand. Turns alternate through these calls: ownTurn to playSlot to opponentTurn, and so on,
// until the trick is full and armNext waits for a click.
void Table::playSlot(int seat, int slot, bool twoDigits) {
    // A card thrown while the deal is still running would leave the hand without reaching
    // the table.
    if (state_.abortFlag || state_.dealPending || trickFull()) return;
    const std::size_t index = static_cast<std::size_t>(state_.slotBase(seat) + slot);
    const Card card = state_.hands[index];
    state_.trick[static_cast<std::size_t>(state_.trickCount)] = card;
    throwCard(seat, slot);
    if (seat == 0) {
        // Any opponent move stored before this card is discarded once seat 0 plays.
        state_.opponentSlot = EmptySlot;
        net_->sendMove(slot, card, twoDigits);
    }
    state_.hands[index] = EmptySlot;
    // An abort during the throw animation leaves trickCount unchanged and starts no further turn.
    if (state_.abortFlag) return;
    state_.trickCount += 1;
    if (trickFull()) armNext();
    else if (seat == 0) opponentTurn();
    else ownTurn();
}

void Table::clickHandCard(int i) {
    if (!state_.myTurn) return;
    // Valid slots are 0 to 3 in Briscola and 0 to 9 otherwise.
    if (i < 0 || i > (isBriscola() ? 3 : 9)) return;
    // A picture whose card was played cannot be clicked.
    if (!isCard(state_.hands[static_cast<std::size_t>(i)])) return;
    FlowFrame frame(*this);
    // myTurn is cleared before the rule check, so a second click cannot play a second card. A
    // refused card gives the turn back.
    state_.myTurn = false;
    if (fourPlayers()) {
        if (!state_.mayPlay4) return;
        if (!rules::mayPlayMarkingTrumps(state_, 0, i)) {
            state_.myTurn = true;
            refuse(Refusal::Card, i);
            return;
        }
        playOwnCardFour(i);
        return;
    }
    if (state_.gameMismatch) return;
    if (!rules::mayPlayMarkingTrumps(state_, 0, i)) {
        state_.myTurn = true;
        refuse(Refusal::Card, i);
        return;
    }
    scene_.picTrump.visible = false;
    scene_.imgBall.visible = false;
    playSlot(0, i, true);
}

void Table::clickPlayedCard(int i) {
    // A click on any of the four played-card pictures acts as the Next button.
    if (i < 0 || i > 3) return;
    clickNext();
}

void Table::clickNext() {
    // Gathering is allowed only after armNext has marked the full trick as complete.
    if (!trickFull() || !state_.trickComplete) {
        refuse(Refusal::Next);
        return;
    }
    FlowFrame frame(*this);
    scene_.Command3.visible = false;
    scene_.imgBall.visible = false;
    state_.myTurn = false;
    state_.trickComplete = false;
    collectTrick();
}

// A full trick waits for the player: Command3 appears, and clickNext or clickPlayedCard gathers
// it.
void Table::armNext() {
    if (state_.abortFlag) return;
    scene_.Command3.visible = true;
    scene_.Command3.enabled = true;
    state_.trickComplete = true;
    scene_.changed();
}

// Shows the hand card at table position trickCount, marks it as played and hides its picture in
// the hand, then animates the throw. throwing stays true while the animation and the declaration
// credit run.
void Table::throwCard(int seat, int slot) {
    if (state_.abortFlag || state_.dealPending) return;
    FlowFrame frame(*this);
    state_.throwing = true;
    const int index = state_.slotBase(seat) + slot;
    const Card card = state_.hands[static_cast<std::size_t>(index)];
    auto& played = scene_.Bacam[static_cast<std::size_t>(state_.trickCount)];
    played.card = card;
    played.faceUp = true;
    played.sideways = false;
    played.visible = true;
    if (isCard(card)) state_.playedFlag[card] = true;
    scene_.Drzim[static_cast<std::size_t>(index)].visible = false;
    scene_.changed();
    animator_->throwCard(seat, index, state_.trickCount);
    if (!isBriscola() && isCard(card)) recordThrowMemory(seat, card);
    if (state_.game == GameKind::Tressette) creditDeclarationsOnThrow(seat);
    showScores();
    state_.throwing = false;
    playCardSound(3);
    refreshTableTooltips();
}

// Sums pointsOf over the first cards positions and skips empty ones. Cards worth 3 and 1 give 4.
int Table::trickPoints(int cards) const {
    int points = 0;
    for (int p = 0; p < cards; ++p) {
        const Card c = state_.trick[static_cast<std::size_t>(p)];
        if (isCard(c)) points += state_.tables.pointsOf[c];
    }
    return points;
}

void Table::clearGatheredTrick() {
    scene_.Label4.visible = false;
    scene_.Label4.text.clear();
    state_.trick.fill(EmptySlot);
    for (auto& e : scene_.Bacam) {
        e.visible = false;
        e.card = NoCard;
    }
    refreshTableTooltips();
    showScores();
}

// When the rules end the hand early, tricksDone jumps to the hand length and the talon is emptied.
// The draws then do nothing, and afterTrick ends the hand.
int Table::handLengthAfterTrick() {
    const int length = state_.handLength();
    if (rules::endsHandEarly(state_)) {
        state_.tricksDone = length;
        state_.talonCount = 0;
    }
    return length;
}

// Scores and clears a full two-seat trick. The winner becomes the leader and gets the trick's
// points before the gather animation. An abort during the animation, or during the draws, resets
// the table instead.
void Table::collectTrick() {
    FlowFrame frame(*this);
    if (fourPlayers()) {
        collectTrickFour();
        return;
    }
    if (state_.abortFlag) return;
    net_->trickCollectionStarting();
    state_.dealing = false;
    scene_.zadnja.visible = false;
    scene_.imgBall.visible = false;
    state_.myTurn = false;
    const int cards = state_.fullTrickSize();
    // The trick size is read before trickCount is reset, because trickPoints needs it.
    state_.trickCount = 0;

    const int winner = rules::trickWinner(state_);
    state_.leaderSeat = winner;
    state_.handPoints[static_cast<std::size_t>(winner)] += trickPoints(cards);

    playCardSound(2);
    animator_->gatherTrick(winner);
    if (state_.abortFlag) {
        clearTable();
        return;
    }
    clearGatheredTrick();
    const int length = handLengthAfterTrick();
    state_.moverSeat = state_.leaderSeat;
    if (isBriscola()) drawAfterBriscolaTrick(winner);
    else drawAfterTenCardTrick(winner);
    // The cap keeps an early end from counting past the hand: with length 10, tricksDone is 10 and
    // adding one would give 11.
    state_.tricksDone = std::min(state_.tricksDone + 1, length);
    scene_.changed();

    if (state_.abortFlag) {
        clearTable();
        return;
    }
    // Tells the peer whether the hand is over. afterTrick runs here only when sendTrickDone
    // returns true.
    if (net_->sendTrickDone(state_.tricksDone >= length)) afterTrick();
}

// Each of briscolaTrickSize draws fills the lowest empty slot of the seat given by
// briscolaDrawSeat. The slot is passed to drawCard as slot + 1, so it is 1-based.
void Table::drawAfterBriscolaTrick(int winner) {
    if (state_.talonCount <= 0) return;
    for (int k = 0; k < state_.briscolaTrickSize; ++k) {
        if (state_.talonCount <= 0 || state_.abortFlag) break;
        const int seat = briscolaDrawSeat(k, winner);
        const int slot = lowestEmptySlot(state_, seat);
        if (slot >= 0) drawCard(seat, slot + 1);
    }
    // When exactly one card per draw is left, the next round of draws empties the talon, and the
    // zadnja picture says so.
    if (state_.talonCount == state_.briscolaTrickSize) scene_.zadnja.visible = true;
}

// The winner draws first, then the other seat. The top talon card is deck[talonCount - 1]. Each
// drawn card is shown face up on the talon for 1000 before it enters the hand and the hand is
// sorted around its new slot.
void Table::drawAfterTenCardTrick(int winner) {
    state_.handBase = TableState::handBaseOf(state_.moverSeat);
    if (state_.talonCount >= 1) {
        for (int seat : {winner, 1 - winner}) {
            if (state_.talonCount <= 0 || state_.abortFlag) break;
            const int slot = lowestEmptySlot(state_, seat);
            if (slot < 0) continue;
            // Both players see the card as it leaves the talon.
            auto& shown = scene_.Drzim[static_cast<std::size_t>(10 * seat + slot)];
            shown.card = state_.deck[static_cast<std::size_t>(state_.talonCount - 1)];
            shown.faceUp = true;
            shown.visible = true;
            scene_.changed();
            playCardSound(1);
            animator_->showOnTalon(10 * seat + slot, 1000);  // lying on the talon, not yet in the hand
            if (state_.abortFlag) return;
            drawCard(seat, slot + 1);
            sortHand(seat, slot);
        }
    }
    // With the talon empty, markVoidsFromCounts takes over from drawing.
    if (state_.talonCount == 0) qel::markVoidsFromCounts(state_);
    if (state_.talonCount == 2) scene_.zadnja.visible = true;
}

// Continues after a gathered trick: the leader moves next, or the hand ends once tricksDone
// reaches the hand length.
void Table::afterTrick() {
    FlowFrame frame(*this);
    net_->clearTrickAcknowledgement();
    scene_.Label11.visible = false;
    if (state_.abortFlag) return;
    if (fourPlayers()) {
        afterTrickFour();
        return;
    }
    if (state_.tricksDone < state_.handLength()) {
        if (state_.leaderSeat == 1) opponentTurn();
        else ownTurn();
    } else {
        endHand();
    }
}

// Scores the hand unless the match was already over. It then shows the hand and match texts and
// offers either the continue button or game over.
void Table::endHand() {
    scene_.imgBall.visible = false;
    state_.myTurn = false;
    const bool scored = !state_.matchOver;
    if (scored) rules::scoreHandEnd(state_);
    if (fourPlayers()) {
        // Only the deciding side moves the first seat. With four seats it goes round: seat 3
        // becomes 0. With two seats it alternates between 0 and 1, and an unconnected game decides
        // for itself.
        if (net_->decides() && !rules::keepsFirstSeat(state_)) state_.firstSeat = (state_.firstSeat + 1) % 4;
    } else if ((net_->decides() || !net_->connected()) && !rules::keepsFirstSeat(state_)) {
        state_.firstSeat = 1 - state_.firstSeat;
    }
    for (auto& e : scene_.punti) e.visible = true;
    scene_.Label1.visible = scene_.Label2.visible = true;
    scene_.Label11.visible = false;
    scene_.picTrump.visible = false;
    net_->resetHandFlags();
    state_.opponentSlot = EmptySlot;
    if (isBriscola()) {
        showScores();
    } else {
        // The match score already holds this hand, so the in-hand match test would count the
        // hand twice; only the texts are rewritten.
        if (scored) writeHandScoreTexts();
        writeMatchScoreTexts();
        if (state_.game == GameKind::Madrasso) scene_.lblTrump.visible = false;
    }
    if (!state_.matchOver && !rules::matchOver(state_)) {
        if (fourPlayers()) clearSeatDisplay();
        scene_.cmdCont.visible = true;
        scene_.cmdCont.enabled = true;
        state_.deckCut = true;
        scene_.zadnja.visible = false;
    } else {
        scene_.gameover.visible = true;
        state_.matchOver = true;
    }
    scene_.changed();
    if (onHandEnded) onHandEnded();
}

void Table::selectTrump(int suit) {
    // Only an enabled suit can be chosen, and choosing it deselects the other three.
    if (suit < 0 || suit > 3) return;
    if (!scene_.cad[static_cast<std::size_t>(suit)].element.enabled) return;
    for (int s = 0; s < 4; ++s) scene_.cad[static_cast<std::size_t>(s)].selected = s == suit;
    scene_.changed();
}

// Confirms the selected trump in Madrasso. It sends the trump to the peer, checks this seat's
// marriages for the new trump and then starts this seat's move through ownTurn.
void Table::clickTrump() {
    if (!scene_.picTrump.visible || state_.game != GameKind::Madrasso) return;
    int suit = -1;
    // The lowest selected suit is taken.
    for (int s = 0; s < 4 && suit < 0; ++s)
        if (scene_.cad[static_cast<std::size_t>(s)].selected) suit = s;
    if (suit < 0 || !scene_.cad[static_cast<std::size_t>(suit)].element.enabled) return;
    FlowFrame frame(*this);
    scene_.picTrump.visible = false;
    state_.trumpSuit = static_cast<Suit>(suit);
    if (fourPlayers()) {
        net_->sendTrumpOfSeat(suit, state_.mySeat);
        examineSeatMarriagesFour(state_.mySeat);
    } else {
        net_->sendTrump(suit);
        examineMarriages(0);
    }
    setTrumpLabel();
    scene_.lblTrump.visible = true;
    ownTurn();
}

void Table::trumpChosenByPeer(int suit) {
    if (suit < 0 || suit > 3 || state_.game != GameKind::Madrasso) return;
    // Only a hand still without a trump waits for the peer's choice; a late or repeated one
    // must not change the trump under the cards already played.
    if (state_.trumpSuit != EmptySlot || state_.abortFlag || state_.dealPending) return;
    scene_.picTrump.visible = false;
    state_.trumpSuit = static_cast<Suit>(suit);
    setTrumpLabel();
    scene_.lblTrump.visible = true;
    examineMarriages(1);
    scene_.changed();
}

} // namespace qel
