// The four-seat table: two pairs, seats 0..3 in the lobby's order, every computer running the
// whole table. Each computer deals all four hands from the same deck, lays every card it
// learns of, and goes on when the three other computers have reported the same step.
#include <algorithm>

#include "engine/four_seats.h"
#include "engine/random_fallback.h"
#include "engine/madrasso_four.h"
#include "engine/table.h"
#include "engine/table_deck.h"
#include "engine/table_rules.h"
#include "engine/tressette.h"
#include "texts/texts.h"

namespace qel {
namespace {
// Indexed by GameKind's value: 0 Briscola, 1 Tressette, 2 Madrasso.
const char* const titleSuffixes[3] = {"- Briscola", "- Tressette", "- Madrasso"};

std::string chairPicture(bool yellow, int seat) {
    return (yellow ? "zutistol" : "zelenistol") + std::to_string(seat);
}
}  // namespace

// Maps a seat to its place on screen relative to the own seat; the clov option is passed through
// to viewPosition.
int Table::viewOf(int seat) const { return viewPosition(seat, state_.mySeat, options_.options().clov.checked); }

// ---- Starting a hand ---------------------------------------------------------------------

void Table::startHandFour() {
    // A hand starts only when the network side allows it. Otherwise the player is asked to
    // continue and nothing on the table changes.
    if (!net_->mayStartHand()) {
        refuse(Refusal::Continue);
        return;
    }
    state_.mayPlay4 = false;
    clearTableForHand();
    scene_.tressetteSignals = false;
    clearSeatDisplay();
    animator_->shuffleDeck();

    // Only the deciding computer picks the first seat, and only on the first hand after a start.
    // An option value of 4 or more means a random seat from 0 to 3. The seat is sent on every
    // hand, picked here or not.
    if (net_->decides() && state_.firstHandAfterStart) {
        const int who = options_.options().fourPlayerFirst();
        state_.firstSeat = who >= 4 ? randomBelow(host_, 4) : who;
        state_.firstHandAfterStart = false;
    }
    net_->sendFirstSeat(state_.firstSeat);
    // A client plays the server's game.
    if (auto game = net_->exchangeGameKind(state_.game); game && !net_->decides()) {
        // Only a non-deciding computer adopts the exchanged game kind. It updates the game
        // chooser, the title and Option3. Tressette disables Option3 and moves a selection on it
        // to the split cut.
        state_.game = *game;
        scene_.Karticke.chosen = static_cast<int>(*game);
        scene_.titleSuffix = titleSuffixes[static_cast<int>(*game)];
        scene_.Option3.element.enabled = *game != GameKind::Tressette;
        if (*game == GameKind::Tressette && scene_.Option3.selected) selectCutOption(CutSplit);
    }
    // An abort during the exchanges goes to kreni instead of the deal.
    if (state_.abortFlag) {
        kreni();
        return;
    }
    scene_.tressetteSignals = state_.game == GameKind::Tressette;
    scene_.changed();
    // The deciding computer loads variant options for Briscola and Tressette; Madrasso loads none
    // here.
    if (net_->decides() && state_.game != GameKind::Madrasso)
        loadVariantOptions(state_, options_.options(), state_.game);
    // Three cards in hand and one card per seat in every trick, whatever the variant says.
    state_.briscolaTrickSize = 2;
    // The tables are built only after the game exchange above, so they match the kind every
    // computer plays.
    state_.briscolaLastSlot = 2;
    state_.tables = buildCardTables(state_.game);

    if (net_->decides()) {
        const auto& shuffler = state_.seatNames[static_cast<std::size_t>((state_.firstSeat + 1) % 4)];
        // The seat announced as having shuffled is the one after the first seat, modulo 4.
        net_->announceFromServer(net_->ownPlayerName() + qel::text(Tx::HasShuffled, {{"name", entryFromFirstBlank(shuffler)}}));
    }
    randomizeDeck();
    // receiveDeck is handed state_.deck. When it gives a seat, that seat, clamped to 0..3, becomes
    // the first seat before mover and cutter are worked out.
    if (auto seat = net_->receiveDeck(state_.deck)) state_.firstSeat = std::clamp(*seat, 0, 3);
    net_->sendOptions();
    // With a peer level of 2 or more, the first mover is two seats on from the first seat, its
    // partner. Otherwise it is the first seat itself. Leader and mover both start there.
    const int first = net_->peerLevel() < 2 ? state_.firstSeat : (state_.firstSeat + 2) % 4;
    state_.leaderSeat = state_.moverSeat = first;
    const bool iCut = state_.firstSeat == state_.mySeat;
    if (!iCut) net_->sendReadyForCut();

    if (state_.abortFlag) {
        kreni();
        return;
    }
    // The first seat cuts: it shows the cut picture and waits. Every other seat has reported it is
    // ready and applies the cut at once.
    if (iCut) {
        scene_.picSplit.visible = true;
        scene_.Label11.visible = false;
        scene_.changed();
        // Through the Game Server the cut itself tells the others.
        if (state_.connectionKind == ConnectionKind::Direct) net_->announce(net_->ownPlayerName() + qel::text(Tx::IAmSplitting));
    } else {
        applyCut();
    }
}

// ---- Dealing -----------------------------------------------------------------------------

void Table::dealFour(int kind) {
    FlowFrame frame(*this);
    auto& bottom = layTalonForDeal();
    // Every seat's ten-card column and the own hand are emptied before any draw, so slots the deal
    // does not reach stay EmptySlot.
    for (auto& row : state_.seatHands) row.fill(EmptySlot);
    state_.hands.fill(EmptySlot);
    const bool briscola = isBriscola();
    const bool madrasso = state_.game == GameKind::Madrasso;
    bool revealLater = false;
    // In Briscola the bottom card lies face up and gives the trump. It is visible only for the
    // turn-round cut.
    if (briscola) {
        bottom.faceUp = true;
        bottom.sideways = false;
        bottom.visible = kind == CutTurnRound;
        trumpFromBottomCard();
    } else {
        bottom.faceUp = false;
        // Other games lay the bottom card face down, upright only for Madrasso with a cut other
        // than CutDontSplit.
        bottom.sideways = !(madrasso && kind != CutDontSplit);
        state_.trumpSuit = EmptySlot;
        // A cut Madrasso deck takes its trump from the bottom card. An uncut deck leaves the trump
        // open and shows the label for it. With the split cut the bottom card stays hidden until
        // its reveal step.
        if (madrasso) {
            if (state_.deckCut) {
                bottom.faceUp = true;
                trumpFromBottomCard();
            } else {
                setTrumpLabel();
                scene_.lblTrump.visible = true;
            }
        }
        revealLater = madrasso && kind == CutSplit;
        bottom.visible = !revealLater;
    }
    state_.handPoints = {0, 0};
    state_.declarationPoints = {0, 0};
    startDealCounts();
    scene_.Label4.text.clear();
    scene_.Label4.visible = false;
    declaredHands_.clear();
    declaredLabel_.clear();
    scene_.changed();

    // fourSeatDeal gives the draws in order for this game, cut and first mover. A reveal step
    // shows the card only when revealLater is set, and an abort stops the deal at the next step.
    for (const FourDealStep& step : fourSeatDeal(state_.game, state_.deckCut, state_.moverSeat)) {
        if (state_.abortFlag) break;
        if (step.revealBottom) {
            if (revealLater) revealTrumpCard();
        } else {
            drawFour(step.seat, step.slot);
        }
    }
    // In Briscola the trump card is revealed after the deal when the talon picture mj[0] is no
    // longer visible.
    if (briscola && !scene_.mj[0].visible && !state_.abortFlag) revealTrumpCard();
    // A cut Madrasso deck goes through exchangeFour before play.
    if (madrasso && state_.deckCut && !state_.abortFlag) exchangeFour();
    // Only the ten-card games sort the own hand.
    if (!briscola) sortHand(0, -1);
    state_.trickCount = 0;
    scene_.zadnja.visible = false;
    // The peers are told the deal is finished before mayPlay4 lets a card be played.
    net_->sendDealFinished();
    state_.mayPlay4 = true;
    if (state_.abortFlag) clearTable();
}

void Table::drawFour(int seat, int slot) {
    // Slots are 1-based: up to 3 in Briscola, 10 otherwise. An empty talon, a seat outside 0..3 or
    // a slot outside the row draws nothing.
    const int row = isBriscola() ? 3 : 10;
    if (state_.talonCount <= 0 || seat < 0 || seat > 3 || slot < 1 || slot > row) return;
    if (isBriscola() || state_.dealing) playCardSound(1);
    // Cards come off the top of the talon, at index talonCount - 1. talonCount drops only at the
    // end, after the pictures are updated.
    const Card card = state_.deck[static_cast<std::size_t>(state_.talonCount - 1)];
    // Only the ten-card games record every seat's card, with the row chosen by slot and the column
    // by seat. Briscola keeps only the own hand.
    if (!isBriscola()) state_.seatHands[static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(seat)] = card;
    scene_.talonPileCards = state_.talonCount - 1;
    // Drawing with 2 cards left hides mj[1]; drawing with 1 left hides mj[0].
    if (state_.talonCount == 2) scene_.mj[1].visible = false;
    if (state_.talonCount == 1) scene_.mj[0].visible = false;
    // The own card goes into the hand face up. Other seats' cards are only animated toward their
    // place, and with noGame nothing is shown or animated.
    if (seat == state_.mySeat) {
        const auto index = static_cast<std::size_t>(slot - 1);
        state_.hands[index] = card;
        auto& picture = scene_.Drzim[index];
        picture.card = card;
        picture.faceUp = true;
        picture.sideways = false;
        if (!state_.noGame) {
            picture.visible = true;
            scene_.changed();
            animator_->drawCard(static_cast<int>(index));
        }
    } else if (!state_.noGame) {
        scene_.changed();
        animator_->dealTowardSeat(viewOf(seat));
    }
    state_.talonCount -= 1;
    refreshHandTooltips();
}

void Table::exchangeFour() {
    // The dealer sits one seat before the mover: mover 0 gives dealer 3.
    const int dealer = (state_.moverSeat + 3) % 4;
    const FourSeatExchanges ex = exchangeAtFourSeats(state_, dealer);
    const std::string name = net_->ownPlayerName();
    for (const SeatExchange& e : ex.swaps) {
        if (e.seat != state_.mySeat) continue;
        // A given card of rank 1 (suit times ten plus one) picks one announcement, and any other
        // card the other. Only the own seat's swaps are announced.
        const bool two = isCard(e.given) && state_.tables.suitOf[e.given] * 10 + 1 == e.given;
        net_->announce(name + text(two ? Tx::IHaveTwoForStronger : Tx::IHaveSevenForLowermost));
    }
    // When the own seat is the dealer, rank 1 and rank 6 each get their own announcement; other
    // ranks say nothing.
    if (dealer == state_.mySeat && isCard(ex.dealerTakes)) {
        const int rank = ex.dealerTakes % 10;
        if (rank == 1) net_->announce(name + qel::text(Tx::ITakeTwo));
        else if (rank == 6) net_->announce(name + qel::text(Tx::ITakeSevenForTwo));
    }
    // The own hand follows its column.
    for (int k = 0; k < 10; ++k) {
        // The whole own hand is rebuilt from the own column after the swaps, and empty slots are
        // hidden.
        const Card c = state_.seatHands[static_cast<std::size_t>(k)][static_cast<std::size_t>(state_.mySeat)];
        state_.hands[static_cast<std::size_t>(k)] = c;
        auto& picture = scene_.Drzim[static_cast<std::size_t>(k)];
        picture.card = c;
        picture.faceUp = true;
        picture.visible = isCard(c);
    }
    scene_.mj[0].visible = false;
    // mj[0] takes the deck's first card but stays hidden.
    scene_.mj[0].card = state_.deck[0];
    scene_.changed();
    refreshHandTooltips();
}

void Table::afterDealFour() {
    // The flow waits for the peers' deal before clearing the cut and deal flags. Only then is the
    // turn marker shown and the own turn tried.
    state_.dealPending = false;
    net_->waitForPeerDeal();
    net_->clearCutAndDealFlags();
    if (state_.abortFlag) {
        kreni();
        return;
    }
    showTurnMarker(state_.moverSeat);
    ownTurn();
}

// ---- Turns and cards -----------------------------------------------------------------------

void Table::ownTurnFour() {
    FlowFrame frame(*this);
    scene_.imgBall.visible = false;
    state_.myTurn = false;
    // The seat to play comes from the leader and the count of cards on the table. Nothing happens
    // unless that is the own seat, the trick is not full and play is open.
    const int toPlay = seatAtTrickPosition(state_.leaderSeat, state_.trickCount);
    if (toPlay != state_.mySeat || state_.trickCount >= 4 || state_.noGame || state_.abortFlag) return;
    if (scene_.cmdCont.visible || !state_.mayPlay4) return;
    state_.handBase = 0;
    state_.briscolaHandBase = 0;
    // In Madrasso the own marriages are examined during the first trick before choosing a card.
    // That may open the trump choice, and the turn stops if it aborts or closes play.
    if (state_.game == GameKind::Madrasso && state_.tricksDone == 0) {
        examineSeatMarriagesFour(state_.mySeat);
        if (state_.abortFlag || !state_.mayPlay4) return;
    }
    // A human player gets the ball marker and myTurn; the card then comes from the interface.
    if (!computerForMe()) {
        scene_.imgBall.visible = true;
        state_.myTurn = true;
        scene_.changed();
        return;
    }
    const int slot = chooseOwnSlotFour();
    // EmptySlot means no playable slot was found.
    if (slot == EmptySlot || state_.abortFlag || state_.noGame || !state_.mayPlay4) return;
    playOwnCardFour(slot);
}

int Table::chooseOwnSlotFour() {
    // The computer players know two seats: this one as seat 0 with its hand at [0..9].
    const int mover = state_.moverSeat;
    // moverSeat is set to 0 only for the call and restored afterwards, because the computer
    // players see the own seat as seat 0.
    state_.moverSeat = 0;
    int slot = player_ ? player_->ChooseComputerCard() : thinkWithoutPlayer(pacer_);
    state_.moverSeat = mover;
    if (state_.abortFlag) return EmptySlot;
    // A choice is kept only when it lies in the row and may be played. Otherwise a random playable
    // slot is taken, and with none the result is EmptySlot.
    if (slot >= 0 && slot < rules::rowSlots(state_) && rules::mayPlay(state_, 0, slot)) return slot;
    std::vector<int> usable;
    for (int k = 0; k < rules::rowSlots(state_); ++k)
        if (rules::mayPlay(state_, 0, k)) usable.push_back(k);
    if (usable.empty()) return EmptySlot;
    return usable[static_cast<std::size_t>(randomBelow(host_, static_cast<int>(usable.size())))];
}

void Table::playOwnCardFour(int slot) {
    if (state_.abortFlag || state_.dealPending || state_.trickCount >= 4 || !state_.mayPlay4) return;
    const auto index = static_cast<std::size_t>(slot);
    const Card card = state_.hands[index];
    if (!isCard(card)) return;
    // mayPlay4 closes before the throw, so no second own card is accepted until the flow opens
    // play again.
    state_.mayPlay4 = false;
    state_.myTurn = false;
    state_.moverSeat = state_.mySeat;
    scene_.picTrump.visible = false;
    scene_.imgBall.visible = false;
    // The card takes the next trick position and leaves the hand before throwCardFour raises
    // trickCount.
    state_.trick[static_cast<std::size_t>(state_.trickCount)] = card;
    state_.hands[index] = EmptySlot;
    throwCardFour(state_.mySeat, card, slot);
}

bool Table::cardFromSeat(int card) {
    if (!fourPlayers() || state_.abortFlag || state_.dealPending || state_.noGame) return false;
    // A card reported for another seat is refused, with nothing changed, when the trick is full,
    // the card was already played or it is the own seat's turn.
    if (state_.trickCount >= 4 || !isCard(card) || state_.playedFlag[static_cast<std::size_t>(card)]) return false;
    const int seat = seatAtTrickPosition(state_.leaderSeat, state_.trickCount);
    if (seat == state_.mySeat) return false;
    // Every computer knows the ten-card hands; a card the seat does not hold is refused.
    if (!isBriscola()) {
        // In Briscola other hands are unknown, so only a card in the own hand is refused.
        bool held = false;
        for (const auto& row : state_.seatHands) held = held || row[static_cast<std::size_t>(seat)] == card;
        if (!held) return false;
    } else {
        for (Card own : state_.hands)
            if (own == card) return false;
    }
    FlowFrame frame(*this);
    state_.myTurn = false;
    scene_.imgBall.visible = false;
    state_.trick[static_cast<std::size_t>(state_.trickCount)] = static_cast<Card>(card);
    throwCardFour(seat, static_cast<Card>(card), -1);
    return true;
}

void Table::cardsAcknowledged() {
    if (!fourPlayers() || state_.abortFlag) return;
    // Until four cards lie on the table the own turn is tried again. With a full trick the flow
    // arms the next step instead.
    if (state_.trickCount < 4) {
        ownTurn();
        return;
    }
    FlowFrame frame(*this);
    scene_.imgBall.visible = false;
    state_.myTurn = false;
    armNext();
}

void Table::throwCardFour(int seat, Card card, int handIndex) {
    if (state_.abortFlag || state_.dealPending) return;
    FlowFrame frame(*this);
    state_.throwing = true;
    state_.moverSeat = seat;
    scene_.domacin.text = qel::text(Tx::ThrownCard, {{"name", playerNamePart(state_.seatNames[static_cast<std::size_t>(seat)])}});
    scene_.domacin.visible = true;
    paintChairs(seat);
    // The position is read before trickCount rises, so the card lands in Bacam at its own place:
    // the third card goes to position 2.
    const int position = state_.trickCount;
    auto& played = scene_.Bacam[static_cast<std::size_t>(position)];
    played.card = card;
    played.faceUp = true;
    played.sideways = false;
    played.visible = true;
    // playedFlag lets cardFromSeat refuse the same card if it is reported again.
    state_.playedFlag[card] = true;
    if (handIndex >= 0) scene_.Drzim[static_cast<std::size_t>(handIndex)].visible = false;
    scene_.changed();
    // A card from the own hand animates from its slot; any other seat's card animates from that
    // seat's place on screen.
    if (handIndex >= 0) animator_->throwCard(0, handIndex, position);
    else animator_->throwFromSeat(viewOf(seat), position);

    // Tressette declarations and other seats' Madrasso marriages are handled only during the first
    // trick, as each card is laid.
    if (state_.tricksDone == 0) {
        if (state_.game == GameKind::Tressette) creditSeatDeclarations(seat);
        else if (state_.game == GameKind::Madrasso && seat != state_.mySeat && !state_.matchOver)
            examineSeatMarriagesFour(seat);
    }
    if (!state_.abortFlag) state_.trickCount += 1;
    // The peers learn the own card; for any other seat 99 is sent instead of a card.
    net_->sendCardLaid(seat == state_.mySeat ? static_cast<int>(card) : 99);
    // After the fourth card every turn bar hides and the player list marks no one. Otherwise the
    // marker moves one seat on.
    if (state_.trickCount >= 4) {
        for (auto& bar : scene_.Koga) bar.visible = false;
        scene_.igimena.text = seatPlayerList(state_.seatNames, -1, "");
    } else {
        showTurnMarker((seat + 1) % 4);
    }
    showScores();
    state_.throwing = false;
    playCardSound(3);
    refreshTableTooltips();
    scene_.changed();
}

void Table::creditSeatDeclarations(int seat) {
    if (!declarationsInPlay(state_)) return;
    const std::string lines = computeDeclarations(state_, seat, words.declarations);
    // The lines are shown only when the crediting says so and there are lines to show. The
    // declared cards are kept with the seat's side, and the own seat announces them on one line
    // with line feeds turned into blanks.
    if (creditDeclarationsAtThrow(state_, seat).showLabel && !lines.empty()) {
        scene_.Label4.text += lines;
        scene_.Label4.visible = true;
        declaredHands_.emplace_back(state_.sideOf(seat), declarationCards(state_, seat));
        declaredLabel_ = scene_.Label4.text;
        if (seat == state_.mySeat) {
            std::string said = lines;
            std::replace(said.begin(), said.end(), '\n', ' ');
            net_->announce(net_->ownPlayerName() + ":* " + said + "*");
        }
    }
}

// ---- Madrasso: marriages and the trump -----------------------------------------------------

void Table::examineSeatMarriagesFour(int seat) {
    const MarriageReport r = examineSeatMarriages(state_, seat);
    if (!r.label4Lines.empty()) {
        scene_.Label4.text += r.label4Lines;
        scene_.Label4.visible = true;
        if (seat == state_.mySeat) {
            for (Suit suit = 0; suit < 4; ++suit) {
                if (!r.declared[suit]) continue;
                // Each declared suit is announced as 40 when it is the trump and 20 otherwise,
                // followed by the suit name with its leading blank.
                const int value = suit == state_.trumpSuit ? 40 : 20;
                net_->announce(net_->ownPlayerName() + ":* " + std::to_string(value) + suitNames[suit] + " *");
            }
        }
        scene_.changed();
    }
    // A score refresh takes the place of the trump choice, and the choice opens only for the own
    // seat.
    if (r.refreshScores) showScores();
    else if (r.chooseTrump && seat == state_.mySeat) chooseTrumpFour();
}

void Table::chooseTrumpFour() {
    // A human chooses through the dialog. A computer choice is sent to the peers, and the own
    // marriages are examined again under the new trump.
    if (!computerForMe()) {
        openTrumpDialog();
        return;
    }
    const Suit suit = seatTrumpChoice(state_, state_.mySeat);
    // No choice leaves the trump open and shows nothing.
    if (suit == EmptySlot) return;
    state_.trumpSuit = suit;
    net_->sendTrumpOfSeat(suit, state_.mySeat);
    examineSeatMarriagesFour(state_.mySeat);
    setTrumpLabel();
    scene_.lblTrump.visible = true;
    scene_.changed();
}

void Table::trumpChosenBySeat(int suit, int seat) {
    // Another seat's trump is taken only in four-player Madrasso, only while no trump is set, and
    // only on an uncut deck, since a cut deck takes its trump from the bottom card.
    if (!fourPlayers() || suit < 0 || suit > 3 || seat < 0 || seat > 3 || state_.game != GameKind::Madrasso) return;
    if (seat == state_.mySeat || state_.trumpSuit != EmptySlot || state_.deckCut) return;
    scene_.picTrump.visible = false;
    state_.trumpSuit = static_cast<Suit>(suit);
    setTrumpLabel();
    scene_.lblTrump.visible = true;
    examineSeatMarriagesFour(seat);
    scene_.changed();
}

// ---- Gathering ----------------------------------------------------------------------------

void Table::collectTrickFour() {
    FlowFrame frame(*this);
    if (state_.abortFlag) return;
    paintChairs(-1);
    scene_.domacin.visible = false;
    state_.dealing = false;
    scene_.zadnja.visible = false;
    scene_.imgBall.visible = false;
    state_.myTurn = false;

    // The winning position is turned into a seat counted from the old leader, and that seat leads
    // next. Its side gets the trick's points.
    const int b = fourTrickWinnerPosition(state_);
    state_.leaderSeat = seatAtTrickPosition(state_.leaderSeat, b);
    state_.lastTrickSide = state_.sideOf(state_.leaderSeat);
    state_.handPoints[static_cast<std::size_t>(state_.lastTrickSide)] += trickPoints(4);
    // The table is empty from here on, so the player list shows the winner's turn too.
    state_.trickCount = 0;
    showTurnMarker(state_.leaderSeat);

    playCardSound(2);
    // An abort during the gathering animation clears the table and stops the flow.
    animator_->gatherTowardSeat(viewOf(state_.leaderSeat));
    if (state_.abortFlag) {
        clearTable();
        return;
    }
    clearGatheredTrick();
    // tricksDone is capped at the hand length. The last trick tells sendTrickDone the hand is
    // over, and afterTrick runs only when that call returns true.
    const int length = handLengthAfterTrick();
    state_.moverSeat = state_.leaderSeat;
    // Only Briscola draws after a trick, and only once the winner has become the mover.
    if (isBriscola()) drawAfterTrickFour();
    state_.tricksDone = std::min(state_.tricksDone + 1, length);
    scene_.changed();
    if (state_.abortFlag) {
        clearTable();
        return;
    }
    if (net_->sendTrickDone(state_.tricksDone >= length)) afterTrick();
}

void Table::drawAfterTrickFour() {
    if (state_.talonCount <= 0) return;
    // Seats draw in the order fourSeatDrawOrder gives from the leader. The own seat draws into its
    // first empty slot of three and skips when it has none. Other seats pass slot 1, which
    // drawFour only range-checks for them.
    for (int seat : fourSeatDrawOrder(state_.leaderSeat)) {
        if (state_.talonCount <= 0 || state_.abortFlag) break;
        int slot = 0;
        if (seat == state_.mySeat) {
            slot = -1;
            for (int k = 0; k < 3 && slot < 0; ++k)
                if (!isCard(state_.hands[static_cast<std::size_t>(k)])) slot = k;
            if (slot < 0) continue;
        }
        drawFour(seat, slot + 1);
    }
    // With four cards left in the talon, the last-round marker shows.
    if (state_.talonCount == 4) scene_.zadnja.visible = true;
}

void Table::afterTrickFour() {
    // While tricks remain, play opens again and only the new leader's computer starts its turn;
    // otherwise the hand ends.
    if (state_.tricksDone < state_.handLength()) {
        state_.mayPlay4 = true;
        if (state_.leaderSeat == state_.mySeat) ownTurn();
    } else {
        endHand();
    }
}

// ---- The seat diagram ---------------------------------------------------------------------

void Table::paintChairs(int yellowSeat) {
    // Every chair is repainted at its screen place; a yellowSeat of -1 paints none yellow.
    for (int s = 0; s < 4; ++s)
        scene_.stolica[static_cast<std::size_t>(viewOf(s))].picture = chairPicture(s == yellowSeat, s);
}

void Table::showTurnMarker(int seat) {
    if (seat < 0 || seat > 3) return;
    // The first call after the seats were hidden fills the diagram: chairs with names, the centre
    // piece stolica[4] and plain colours. Later calls only move the marker.
    if (!scene_.stolica[4].visible) {
        for (int s = 0; s < 4; ++s) {
            auto& chair = scene_.stolica[static_cast<std::size_t>(viewOf(s))];
            chair.visible = true;
            chair.tooltip = playerNamePart(state_.seatNames[static_cast<std::size_t>(s)]);
        }
        scene_.stolica[4].visible = true;
        scene_.stolica[4].tooltip = qel::text(Tx::SeatDiagramTooltip);
        scene_.domacin.visible = false;
        paintChairs(-1);
    }
    for (auto& bar : scene_.Koga) bar.visible = false;
    scene_.Koga[static_cast<std::size_t>(viewOf(seat))].visible = true;
    // The list names the mover only while the trick is not full. With four cards it keeps the list
    // throwCardFour set.
    if (state_.trickCount < 4) scene_.igimena.text = seatPlayerList(state_.seatNames, seat, qel::text(Tx::MyTurn));
    scene_.igimena.visible = true;
    scene_.changed();
}

void Table::clearSeatDisplay() {
    for (auto& chair : scene_.stolica) chair.visible = false;
    for (auto& bar : scene_.Koga) bar.visible = false;
    scene_.domacin.visible = false;
    scene_.igimena.visible = false;
    scene_.changed();
}

} // namespace qel
