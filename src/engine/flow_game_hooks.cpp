// The points where the flow calls rules that only Tressette and Madrasso have: marriages and
// the trump choice, declarations, the 2-and-7 exchange, sorting and the match ending inside a
// hand. The rules themselves live in tressette.h, madrasso.h and hand_sort.h; this file only
// shows on the table what they decided. Briscola needs none of these points.
#include <utility>

#include "engine/hand_sort.h"
#include "engine/madrasso.h"
#include "engine/table.h"
#include "engine/tressette.h"

namespace qel {
namespace {

// Appends the marriage lines to Label4, then refreshes the scores or lets the seat choose
// the trump, as the report says.
void showMarriages(Table& t, int seat, const MarriageReport& r) {
    Scene& scene = t.scene();
    if (!r.label4Lines.empty()) {
        scene.Label4.text += r.label4Lines;
        scene.Label4.visible = true;
        scene.changed();
    }
    if (r.refreshScores) t.showScores();
    else if (r.chooseTrump) t.chooseTrump(seat);
}

int rowIndexOf(const TableState& s, int seat, Card card) {
    const int base = TableState::handBaseOf(seat);
    for (int k = 0; k < 10; ++k)
        if (s.hands[static_cast<std::size_t>(base + k)] == card) return base + k;
    return -1;
}

} // namespace

// ---- Madrasso: marriages and the trump ---------------------------------------------------

void Table::examineMarriages(int seat) {
    if (state_.game != GameKind::Madrasso) return;
    showMarriages(*this, seat, qel::examineMarriages(state_, seat, words.madrasso));
}

void Table::openTrumpDialog() {
    scene_.imgBall.visible = false;
    state_.myTurn = false;
    for (int s = 0; s < 4; ++s) {
        auto& button = scene_.cad[static_cast<std::size_t>(s)];
        button.element.enabled = state_.trumpCandidate[static_cast<std::size_t>(s)];
        button.selected = false;
    }
    scene_.picTrump.visible = true;
    scene_.changed();
}

void Table::chooseTrump(int seat) {
    if (state_.game != GameKind::Madrasso || seat < 0 || seat > 1) return;
    if (seat == 1 && net_->opponentIsRemote()) return;  // the peer chooses and sends it
    if (seat == 0 && !computerForMe()) {
        openTrumpDialog();
        return;
    }
    const Suit suit = computerTrumpChoice(state_, seat);
    if (suit == EmptySlot) return;
    state_.trumpSuit = suit;
    net_->sendTrump(suit);
    examineMarriages(seat);
    setTrumpLabel();
    scene_.lblTrump.visible = true;
    scene_.changed();
}

// ---- Madrasso: the two and the seven of trump ------------------------------------------

void Table::checkExchange(int, int) {
    if (state_.game != GameKind::Madrasso) return;
    // The rule reads the talon as it stands after this draw; the flow takes the card off the
    // talon only once the check is over.
    state_.talonCount -= 1;
    const auto exchanges = exchangeTwoAndSeven(state_, scene_.mj[0].visible);
    state_.talonCount += 1;
    for (const MadrassoExchange& e : exchanges) {
        if (state_.abortFlag) return;
        showExchange(e.seat, e.given, e.taken);
    }
}

void Table::showExchange(int seat, Card given, Card taken) {
    // A second exchange of the same draw may already have moved the card through a re-sort.
    const int index = rowIndexOf(state_, seat, taken);
    if (index < 0) return;
    auto& picture = scene_.Drzim[static_cast<std::size_t>(index)];
    const bool shown = seat == 0 || opponentShown();
    picture.card = shown ? taken : given;
    picture.faceUp = !shown;  // seat 0 sees the back, the opponent's given card shows face up
    scene_.mj[0].card = state_.deck[0];
    scene_.changed();
    refreshHandTooltips();
    pacer_.waitMs(500);
    if (state_.abortFlag) return;
    picture.card = taken;
    picture.faceUp = shown;
    scene_.changed();
    // After the deal the exchanged card goes to its place; a level-0 peer keeps the old order.
    const bool oldPeer = state_.playerMode != PlayerMode::Single && net_->peerLevel() == 0;
    if (madrassoResortAfterExchange(state_) && !oldPeer) sortHand(seat, index - TableState::handBaseOf(seat));
}

// ---- Tressette: declarations ------------------------------------------------------------

void Table::afterTenCardDeal(int first) {
    scene_.Label4.text.clear();
    scene_.Label4.visible = false;
    declaredHands_.clear();
    if (!declarationsInPlay(state_)) return;
    for (int seat : {first, 1 - first}) {
        scene_.Label4.text += computeDeclarations(state_, seat, words.declarations);
        declaredHands_.emplace_back(seat & 1, declarationCards(state_, seat));
    }
    declaredLabel_ = scene_.Label4.text;
}

std::string Table::declarationLines() const {
    std::string lines;
    for (const auto& [side, cards] : declaredHands_) {
        const std::string& prefix = side == 0 ? words.declarations.ownPrefix : words.declarations.otherPrefix;
        lines += declarationsOf(cards, prefix, words.declarations).lines;
    }
    return lines;
}

void Table::creditDeclarationsOnThrow(int seat) {
    if (state_.game != GameKind::Tressette) return;
    // The flow's score refresh right after this may end the match on these points.
    if (creditDeclarationsAtThrow(state_, seat).showLabel) scene_.Label4.visible = true;
}

// ---- Sorting ------------------------------------------------------------------------------

void Table::sortHand(int seat, int newSlot) {
    if (isBriscola()) return;
    const auto& o = options_.options();
    SortConditions c;
    c.sortOption = sortCards;
    c.computerInsteadOfYou = o.op26.checked;
    c.learnMode = o.op27.checked;
    c.connected = net_->connected();
    c.partnerProtocolLevel = net_->peerLevel();
    const auto swaps = qel::sortHand(state_, seat, newSlot, c);
    if (swaps.empty()) return;
    // The cards are in order already; the pictures follow exchange by exchange so that an
    // animator can show each one.
    const int base = sortRowBase(state_, seat);
    for (const HandSwap& sw : swaps) {
        if (state_.abortFlag) break;
        auto& a = scene_.Drzim[static_cast<std::size_t>(base + sw.i)];
        auto& b = scene_.Drzim[static_cast<std::size_t>(base + sw.j)];
        std::swap(a.card, b.card);
        std::swap(a.faceUp, b.faceUp);
        animator_->swapHandCards(seat, sw.i, sw.j);
    }
    for (int k = 0; k < 10; ++k)
        scene_.Drzim[static_cast<std::size_t>(base + k)].card = state_.hands[static_cast<std::size_t>(base + k)];
    scene_.changed();
    refreshHandTooltips();
}

// ---- The match ending inside a hand -------------------------------------------------------

void Table::checkMatchEndInHand() {
    bool ended = false;
    bool gameOverNow = false;
    if (state_.game == GameKind::Tressette) {
        ended = gameOverNow = showTressetteScores(state_).matchEnds;
    } else if (state_.game == GameKind::Madrasso) {
        const MadrassoScoreReport r = refreshMadrassoScores(state_, scene_.Label4.visible);
        ended = r.matchEnded;
        gameOverNow = r.showGameOver;
    }
    if (!ended) return;
    scene_.imgBall.visible = false;
    for (auto& e : scene_.punti) e.visible = true;
    scene_.Label1.visible = scene_.Label2.visible = true;
    // The network's cut and deal flags stay: a peer's deal-done can arrive in the same read as
    // the move that ends the match, before the wait for the deal has seen it. The end of the
    // hand and New game clear them.
    if (gameOverNow) scene_.gameover.visible = true;
}

// ---- The card memory at a throw -------------------------------------------------------------

void Table::recordThrowMemory(int seat, Card card) {
    const int index = rowIndexOf(state_, seat, card);
    if (index >= 0) recordThrownCard(state_, seat, index - TableState::handBaseOf(seat));
}

} // namespace qel
