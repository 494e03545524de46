// The start of a hand: shuffle, cut, deal, drawing from the talon and the trump card.
#include <cmath>

#include "engine/table.h"
#include "engine/table_deck.h"

namespace qel {
namespace {

// The draws thrown away at a collision: the microseconds the shuffle has taken so far, modulo
// 32. The figure changes only when the timer shows more time, so it is worked out again only then.
class ShuffleNoise {
public:
    explicit ShuffleNoise(PerformanceTimer& timer) : timer_(timer) {}

    // Reads the timer again; before the first reading there is no figure.
    void measure() {
        timer_.StopTimer();
        const std::int64_t counts = timer_.stopCount() - timer_.startCount();
        if (!known_ || counts != lastCounts_) {
            known_ = true;
            lastCounts_ = counts;
            // The elapsed time is read as microseconds, an absent reading counts as 0, and the &
            // 31 keeps the figure in 0..31; for example 1234.6 rounds to 1235, and 1235 & 31 gives
            // 19 draws to throw away.
            discards_ = std::llround(timer_.TimeElapsed(1'000'000).value_or(0.0)) & 31;
        }
    }
    bool known() const { return known_; }
    long long discards() const { return discards_; }

private:
    PerformanceTimer& timer_;
    bool known_ = false;
    std::int64_t lastCounts_ = 0;
    long long discards_ = 0;
};

// A free position of arr; while the draw hits a taken one, the events are pumped and a
// number of draws tied to the time the shuffle has taken so far is thrown away. A host that is
// still until pumped (a virtual clock with nothing due) is neither pumped nor asked the time
// again: the pump would do nothing and the clock would show the time it showed before. Only a
// pump can end that stillness, so the host is asked once a position.
int freePosition(const std::array<Card, DeckSize>& arr, Host& host, ShuffleNoise& noise, const bool& abortFlag) {
    int p = randomBelow(host, DeckSize);
    // Worked out once per position, and only when the first draw lands on a taken slot. A first
    // draw on a free slot skips the loop, so nothing is pumped or measured.
    const bool still = arr[static_cast<std::size_t>(p)] != EmptySlot && host.stillUntilPumped();
    // The loop ends only when arr holds an EmptySlot. randomizeDeck places exactly DeckSize cards
    // into arrays it has just filled with EmptySlot, so each of its calls finds one.
    while (arr[static_cast<std::size_t>(p)] != EmptySlot) {
        // Once abortFlag is set, events are no longer pumped, but the search still runs until a
        // free slot turns up.
        if (!still && !abortFlag) host.pumpEvents(host.nowNs());
        // On a still host the figure is measured once and then kept.
        if (!still || !noise.known()) noise.measure();
        // Throwing draws away moves the host's random sequence on, so the next position depends on
        // the time the shuffle has taken.
        for (long long n = noise.discards(); n > 0; --n) host.random();
        p = randomBelow(host, DeckSize);
    }
    return p;
}

} // namespace

void Table::clickContinue() {
    // A click counts only while Continue is shown and enabled, the island picture is hidden and
    // the match is not over.
    if (!scene_.cmdCont.visible || !scene_.cmdCont.enabled || scene_.picIsland.visible || state_.matchOver) return;
    FlowFrame frame(*this);
    startHand();
}

void Table::clearTableForHand() {
    scene_.lblTrump.text.clear();
    state_.noGame = false;
    hideAllCards();
    scene_.cmdCont.visible = false;
    scene_.gameover.visible = false;
    for (auto& e : scene_.Bacam) e.card = NoCard;
    // Emptying the hands lets drawCard fill each row from nothing.
    state_.hands.fill(EmptySlot);
    state_.myTurn = false;
    for (auto& e : scene_.partija) e.visible = true;
    for (auto& e : scene_.punti) e.visible = false;
    scene_.Label1.visible = scene_.Label2.visible = false;
    scene_.Label3.visible = false;
}

void Table::startHand() {
    FlowFrame frame(*this);
    if (fourPlayers()) {
        startHandFour();
        return;
    }
    // When the network refuses a new hand, the table stays as it is and the refusal is shown.
    if (!net_->mayStartHand()) {
        refuse(Refusal::Continue);
        return;
    }
    clearTableForHand();
    scene_.changed();
    animator_->shuffleDeck();

    // Only the deciding side picks the first seat, and only on the first hand after a start. A
    // setting of 2 means a coin toss: randomBelow(host_, 2) gives seat 0 or 1. A setting of 0 or 1
    // is used as it stands.
    if (net_->decides() && state_.firstHandAfterStart) {
        const int who = options_.options().whoGoesFirst();
        state_.firstSeat = who == 2 ? randomBelow(host_, 2) : who;
        state_.firstHandAfterStart = false;
    }
    net_->sendFirstSeat(state_.firstSeat);
    // A different game kind on the peer only sets a flag; the hand goes on.
    if (auto peerGame = net_->exchangeGameKind(state_.game); peerGame && *peerGame != state_.game)
        state_.gameMismatch = true;

    const bool briscola = isBriscola();
    // Worked numbers: with Briscola and variantChecked[0] off, the trick size is 4 and the last
    // slot is 4 - 4/4 = 3. Otherwise the trick size is 2 and the last slot is 2 - 0 = 2.
    state_.briscolaTrickSize = briscola && !state_.variantChecked[0] ? 4 : 2;
    state_.briscolaLastSlot = state_.briscolaTrickSize - state_.briscolaTrickSize / 4;
    if (net_->decides() && state_.game != GameKind::Madrasso)
        loadVariantOptions(state_, options_.options(), state_.game);
    // The card tables are rebuilt before the deal because trumpFromBottomCard and drawCard read
    // suitOf from them.
    state_.tables = buildCardTables(state_.game);
    randomizeDeck();
    // A deck from the peer replaces the local one. Any seat value other than 1 is taken as seat 0.
    if (auto seat = net_->receiveDeck(state_.deck)) state_.firstSeat = *seat == 1 ? 1 : 0;
    net_->sendOptions();
    state_.leaderSeat = state_.moverSeat = state_.firstSeat;
    if (state_.firstSeat == 1) net_->sendReadyForCut();

    if (state_.abortFlag) {
        kreni();
        return;
    }
    // A human at seat 0 cuts through the picSplit dialog, and clickSplit later calls applyCut. Any
    // other case cuts at once.
    if (state_.firstSeat == 0 && !computerForMe()) {
        scene_.picSplit.visible = true;
        scene_.Label11.visible = false;
        scene_.changed();
    } else {
        applyCut();
    }
}

void Table::randomizeDeck() {
    state_.marriageDeclared.fill(false);
    // Only the deciding side shuffles; the other side keeps the deck that receiveDeck brings.
    if (!net_->decides()) return;
    state_.deck.fill(EmptySlot);
    state_.shuffleScratch.fill(EmptySlot);
    // The timer starts before the first measure, so the noise counts from the start of this
    // shuffle.
    pacer_.timer(ShuffleTimer).StartTimer();
    ShuffleNoise noise(pacer_.timer(ShuffleTimer));
    // First pass: card values go out in strides of 5 (0, 5, 10, ... then 1, 6, ...) to random free
    // slots of the scratch array. Each value is placed exactly once.
    for (int i = 0; i < 5; ++i)
        for (int v = i; v < DeckSize; v += 5) {
            const int p = freePosition(state_.shuffleScratch, host_, noise, state_.abortFlag);
            state_.shuffleScratch[static_cast<std::size_t>(p)] = static_cast<Card>(v);
        }
    // Second pass: the scratch cards are read in strides of 10 and dropped into random free deck
    // slots. Each card is sent as it lands, and the whole deck is sent at the end.
    for (int i = 0; i < 10; ++i)
        for (int j = i; j < DeckSize; j += 10) {
            const int p = freePosition(state_.deck, host_, noise, state_.abortFlag);
            state_.deck[static_cast<std::size_t>(p)] = state_.shuffleScratch[static_cast<std::size_t>(j)];
            net_->sendDeckCard(p, state_.deck[static_cast<std::size_t>(p)]);
        }
    net_->sendDeck(state_.deck);
}

void Table::selectCutOption(int k) {
    if (k < 0 || k > 2) return;
    // Turn-round cannot be selected while Option3 is disabled.
    if (k == CutTurnRound && !scene_.Option3.element.enabled) return;
    scene_.Option1.selected = k == CutSplit;
    scene_.Option2.selected = k == CutDontSplit;
    scene_.Option3.selected = k == CutTurnRound;
    scene_.changed();
}

void Table::clickSplit() {
    if (!scene_.picSplit.visible) return;
    FlowFrame frame(*this);
    applyCut();
}

void Table::applyCut() {
    FlowFrame frame(*this);
    scene_.picSplit.visible = false;
    // With four players, the seat that goes first cuts; with two, the cut falls to this side when
    // seat 0 goes first.
    const bool iCut = fourPlayers() ? state_.firstSeat == state_.mySeat : state_.firstSeat == 0;
    const auto peerCut = net_->waitForCut(iCut);
    scene_.Label11.visible = false;
    state_.trumpShownAtOnce = false;

    const bool tressette = state_.game == GameKind::Tressette;
    int drawnKind = randomBelow(host_, tressette ? 2 : 3);
    int point = randomBelow(host_, DeckSize);
    // A peer's values are clamped: a kind outside 0..2 becomes CutDontSplit, and a point outside
    // the deck becomes 0.
    if (peerCut) {
        // A peer's values are checked before they touch the deck.
        drawnKind = peerCut->kind >= 0 && peerCut->kind <= 2 ? peerCut->kind : CutDontSplit;
        point = peerCut->point >= 0 && peerCut->point < DeckSize ? peerCut->point : 0;
    }
    // The computer's drawn kind is put into the options, so selectedCutOption reads it back. If
    // turn-round is refused there, the earlier selection stands.
    if (computerForMe() && iCut) selectCutOption(drawnKind);
    int kind = iCut ? selectedCutOption() : drawnKind;
    // Tressette has no turn-round, so a selected or received turn-round becomes a split.
    if (tressette && kind == CutTurnRound) kind = CutSplit;

    // The deal orders of both games depend on whether the deck was cut.
    state_.deckCut = kind != CutDontSplit;
    if (iCut) net_->sendCut(kind, point);
    // The deck is reordered before the animation, so finishShowingCut already sees the cut deck.
    cutDeckOrder(state_.deck, kind, point);
    finishShowingCut(kind, point);
    if (state_.abortFlag) {
        kreni();
        return;
    }

    scene_.animationView.visible = false;
    scene_.backgroundMenuEnabled = true;
    scene_.mj[0].visible = scene_.mj[1].visible = false;
    for (auto& e : scene_.partija) e.visible = true;
    applyScoreView();
    applyLearnModeLabel();
    scene_.mj[0].sideways = true;

    if (fourPlayers()) {
        dealFour(kind);
        afterDealFour();
        return;
    }
    switch (state_.game) {
    case GameKind::Briscola: dealBriscola(kind == CutTurnRound); break;
    case GameKind::Tressette: dealTressetteMadrasso(true, false); break;
    case GameKind::Madrasso:
        // uprightBottom_ holds only for this deal, because dealTressetteMadrasso reads it to
        // decide whether the bottom card lies sideways.
        uprightBottom_ = kind != CutDontSplit;
        // A split deals with the bottom card hidden and reveals it at the deal's Reveal step; any
        // other kind shows it from the start.
        if (kind == CutSplit) dealTressetteMadrasso(false, true);
        else dealTressetteMadrasso(true, false);
        uprightBottom_ = false;
        break;
    }

    // The flags are cleared only after the peer's deal has been awaited, so a deal-done message is
    // not lost.
    state_.dealPending = false;
    net_->waitForPeerDeal();
    net_->clearCutAndDealFlags();
    if (state_.abortFlag) {
        kreni();
        return;
    }
    if (state_.firstSeat == 1) opponentTurn();
    else ownTurn();
}

void Table::finishShowingCut(int kind, int point) {
    if (kind == CutSplit) {
        animator_->cutDeck(point);
    } else if (kind == CutTurnRound) {
        playCardSound(1);
        animator_->turnRound(state_.deck[0]);
        // Set so that trumpFromBottomCard shows the trump label at once.
        state_.trumpShownAtOnce = true;
    }
    // The one-second wait also follows a cut of CutDontSplit.
    pacer_.waitMs(1000);
}

void Table::setTrumpLabel() {
    const Suit t = state_.trumpSuit;
    scene_.lblTrump.text = words.madrasso.trumpPrefix + "\n" + (t < 4 ? suitNames[t] : words.madrasso.noTrump);
}

SceneElement& Table::layTalonForDeal() {
    // drawCard takes from deck[talonCount - 1] downward, so the bottom card deck[0] is the last
    // card drawn.
    resetHandMemory();
    scene_.mj[1].visible = true;
    scene_.talonPileCards = DeckSize;
    SceneElement& bottom = scene_.mj[0];
    bottom.card = state_.deck[0];
    return bottom;
}

void Table::trumpFromBottomCard() {
    // Without a card at deck[0], the trump is EmptySlot.
    state_.trumpSuit = isCard(state_.deck[0]) ? state_.tables.suitOf[state_.deck[0]] : EmptySlot;
    setTrumpLabel();
    scene_.lblTrump.visible = state_.trumpShownAtOnce;
}

void Table::startDealCounts() {
    showScores();
    state_.talonCount = DeckSize;
    state_.tricksDone = 0;
    state_.dealing = true;
}

void Table::dealBriscola(bool turned) {
    FlowFrame frame(*this);
    auto& bottom = layTalonForDeal();
    bottom.faceUp = true;
    bottom.sideways = false;
    // An unturned bottom card stays hidden until a Reveal step of the deal order shows it.
    bottom.visible = turned;
    trumpFromBottomCard();

    state_.handPoints = {0, 0};
    startDealCounts();
    refreshHandTooltips();
    scene_.changed();

    const int first = state_.firstSeat;
    for (const DealStep& step : briscolaDealOrder(state_.briscolaTrickSize, state_.deckCut)) {
        if (state_.abortFlag) break;
        if (step.who == DealStep::Reveal) {
            if (!scene_.mj[0].visible) revealTrumpCard();
        } else {
            // A First step gives the card to firstSeat; any other step gives it to the other seat.
            drawCard(step.who == DealStep::First ? first : 1 - first, step.slot);
        }
    }

    state_.trickCount = 0;
    scene_.zadnja.visible = false;
    net_->sendDealFinished();
    if (state_.abortFlag) clearTable();
}

void Table::dealTressetteMadrasso(bool showBottom, bool revealLater) {
    FlowFrame frame(*this);
    auto& bottom = layTalonForDeal();
    bottom.faceUp = false;
    bottom.sideways = !uprightBottom_;

    // For Tressette the trump stays EmptySlot. For Madrasso a cut deck takes its trump from the
    // face-up bottom card; an uncut deck shows the label built from the empty trump.
    state_.trumpSuit = EmptySlot;
    if (state_.game == GameKind::Madrasso) {
        if (state_.deckCut) {
            bottom.faceUp = true;
            trumpFromBottomCard();
        } else {
            setTrumpLabel();
            scene_.lblTrump.visible = true;
        }
    }
    bottom.visible = showBottom;

    state_.handPoints = {0, 0};
    state_.declarationPoints = {0, 0};
    startDealCounts();
    scene_.changed();

    const int first = state_.firstSeat;
    for (const DealStep& step : tressetteMadrassoDealOrder(state_.deckCut)) {
        if (state_.abortFlag) break;
        if (step.who == DealStep::Reveal) {
            if (revealLater) revealTrumpCard();
        } else {
            drawCard(step.who == DealStep::First ? first : 1 - first, step.slot);
        }
    }

    // The deal itself is no knowledge about the hands.
    for (auto& row : state_.voidSuit) row = {false, false};
    state_.voidDrawCard = {EmptySlot, EmptySlot};
    for (auto& row : state_.seenInHand) row = {false, false};
    // Seat 1 is sorted only when its cards are shown or the game has more than a single player.
    sortHand(0, -1);
    if (opponentShown() || state_.playerMode != PlayerMode::Single) sortHand(1, -1);

    state_.trickCount = 0;
    state_.moverSeat = first;
    state_.handBase = TableState::handBaseOf(first);
    // Declarations are worked out only after the hands are sorted.
    afterTenCardDeal(first);
    scene_.zadnja.visible = false;
    net_->sendDealFinished();
    if (state_.abortFlag) clearTable();
}

void Table::drawCard(int seat, int slot) {
    const int row = rowSize();
    // An empty talon, a seat outside 0..1 or a slot outside 1..row leaves everything unchanged.
    if (state_.talonCount <= 0 || seat < 0 || seat > 1 || slot < 1 || slot > row) return;
    if (isBriscola() || state_.dealing) playCardSound(1);

    const Card card = state_.deck[static_cast<std::size_t>(state_.talonCount - 1)];
    // With a row of 10, seat 1 and slot 3 give index 10 + 3 - 1 = 12.
    const int index = row * seat + slot - 1;
    state_.hands[static_cast<std::size_t>(index)] = card;
    auto& picture = scene_.Drzim[static_cast<std::size_t>(index)];
    picture.card = card;
    picture.faceUp = seat == 0 || opponentShown();
    picture.sideways = false;

    if (!isBriscola() && isCard(card)) {
        const Suit suit = state_.tables.suitOf[card];
        auto& isVoid = state_.voidSuit[suit][static_cast<std::size_t>(seat)];
        // A card drawn in a suit the seat was taken to be void in is remembered, and the void mark
        // is cleared.
        if (isVoid) state_.voidDrawCard[static_cast<std::size_t>(seat)] = card;
        state_.seenInHand[card][static_cast<std::size_t>(seat)] = true;
        isVoid = false;
    }

    scene_.talonPileCards = state_.talonCount - 1;
    // With 2 cards left, this draw leaves only the bottom card, so the pile picture goes; drawing
    // the last card hides the bottom card.
    if (state_.talonCount == 2) scene_.mj[1].visible = false;
    if (state_.talonCount == 1) scene_.mj[0].visible = false;
    if (!state_.noGame) {
        picture.visible = true;
        scene_.changed();
        animator_->drawCard(index);
    }
    // The exchange check runs before the talon shrinks, and checkExchange lowers the count itself
    // while the rule reads it.
    if (state_.game == GameKind::Madrasso) checkExchange(seat, index);
    state_.talonCount -= 1;
    refreshHandTooltips();
}

void Table::revealTrumpCard() {
    if (state_.noGame) return;
    scene_.mj[0].visible = true;
    scene_.changed();
    animator_->slideTrumpCard(isBriscola() ? 200 : 100, isBriscola() ? 20 : 10);
    pacer_.waitMs(500);
    // After an abort during the wait, the trump label stays hidden.
    if (state_.abortFlag) return;
    scene_.lblTrump.visible = true;
    scene_.changed();
}

} // namespace qel
