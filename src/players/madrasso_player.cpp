#include "players/madrasso_player.h"

#include <memory>
#include <span>

#include "players/game_players.h"
#include "players/madrasso_rules.h"

namespace qel {
namespace {
constexpr Rank Three = 2;
constexpr int StrongStrength = 8;  // threes and aces
constexpr int EndgameTricks = 18;
} // namespace

int MadrassoPlayer::myTotal() const {
    const auto me = static_cast<std::size_t>(f.mover());
    return f.s.matchScore[me] + f.s.handPoints[me];
}

int MadrassoPlayer::theirTotal() const {
    const auto them = static_cast<std::size_t>(f.opponent());
    return f.s.matchScore[them] + f.s.handPoints[them];
}

int MadrassoPlayer::slotOf(Card c) const {
    if (!isCard(c)) return EmptySlot;
    for (int k = 0; k < 10; ++k)
        if (card(k) == c) return legal(k) ? k : EmptySlot;
    return EmptySlot;
}

// One pass over the mover's row (copied into m.hand): the cards held, the trump flags, the
// aces and threes, the suit counts, the strongest trump, the legal slots and the cards that
// beat the trick. Working from locals and storing once keeps the byte-sized card codes from
// being read again after every store.
void MadrassoPlayer::scanHand() {
    const CardTables& tab = f.s.tables;
    const Suit ts = trumpSuit();
    const Card ref = f.w.referenceCard;
    const bool led = isCard(ref);
    const bool trumps = f.s.game != GameKind::Tressette;
    const bool refTrump = trump(ref);
    const auto me = static_cast<std::size_t>(f.mover());
    CardSet known, beating;
    std::array<int, 4> own{}, strong{};
    std::array<std::uint8_t, 10> candidates{};
    int candidateCount = 0;
    int topTrump = EmptySlot;
    m.highKind.fill(0);
    f.s.isTrump.fill(false);
    for (std::size_t k = 0; k < 10; ++k) {
        const Card c = m.hand[k];
        if (!isCard(c)) continue;
        const Suit u = tab.suitOf[c];
        const int sc = tab.strengthOf[c];
        const bool isTrump = ts != EmptySlot && u == ts;
        known.add(c);
        f.s.isTrump[k] = isTrump;
        if (sc == StrongStrength) m.highKind[k] = 1;
        if (sc == StrongStrength + 1) m.highKind[k] = 2;
        if (sc >= StrongStrength) ++strong[u];
        ++own[u];
        if (isTrump && (topTrump == EmptySlot || sc > tab.strengthOf[m.hand[static_cast<std::size_t>(topTrump)]]))
            topTrump = static_cast<int>(k);
        if (f.w.legalSlot[k]) candidates[static_cast<std::size_t>(candidateCount++)] = static_cast<std::uint8_t>(k);
        const bool higher = led && u == tab.suitOf[ref] && sc > tab.strengthOf[ref];
        if (led && (higher || (trumps && isTrump && !refTrump))) beating.add(c);
    }
    m.knownCard = known;
    m.beating = beating;
    m.candidates = candidates;
    m.candidateCount = candidateCount;
    m.topTrumpSlot = topTrump;
    m.strongCount = strong;
    for (std::size_t u = 0; u < 4; ++u) f.w.suitCount[u][me] = own[u];
}

// The opponent's suits from the cards it was seen to draw while the talon has cards, from its
// hand once the talon is empty (then it holds exactly the cards neither played nor the mover's).
void MadrassoPlayer::countOpponentSuits() {
    const CardTables& tab = f.s.tables;
    const auto them = static_cast<std::size_t>(f.opponent());
    std::array<int, 4> counts{};
    if (talonEmpty()) {
        for (int k = 0; k < 10; ++k) {
            const Card c = f.opponentCard(k);
            if (isCard(c)) ++counts[tab.suitOf[c]];
        }
    } else {
        const CardSet seen = CardSet::ofSeatFlags(f.s.seenInHand, static_cast<int>(them)) & ~playedNow_;
        for (Suit u = 0; u < 4; ++u) counts[u] = (seen & CardSet::ofSuit(u)).size();
    }
    for (std::size_t u = 0; u < 4; ++u) f.w.suitCount[u][them] = counts[u];
}

void MadrassoPlayer::recordEndCards() {
    // Cleared once after the last two tricks were noted, not at every decision.
    if (endCardsNoted_) {
        for (auto& e : m.endCard) e.fill(EmptySlot);
        for (auto& e : m.endSlot) e.fill(EmptySlot);
        endCardsNoted_ = false;
    }
    if (tricks() != EndgameTricks) return;
    endCardsNoted_ = true;
    for (int seat = 0; seat < 2; ++seat) {
        int found = 0;
        for (int k = 0; k < 10 && found < 2; ++k) {
            const Card c = f.s.hands[static_cast<std::size_t>(TableState::handBaseOf(seat) + k)];
            if (!isCard(c)) continue;
            m.endCard[static_cast<std::size_t>(seat)][static_cast<std::size_t>(found)] = c;
            m.endSlot[static_cast<std::size_t>(seat)][static_cast<std::size_t>(found)] = k;
            ++found;
        }
    }
}

// Whether the ace or three of a held side card's suit may still fall on it.
void MadrassoPlayer::markHighCardsOut() {
    const CardTables& tab = f.s.tables;
    const Suit ts = trumpSuit();
    const auto me = static_cast<std::size_t>(f.mover());
    const auto them = static_cast<std::size_t>(f.opponent());
    const bool answeringLate = pos() == 1 && talonEmpty();
    const CardSet known = m.knownCard;
    m.highCardOut.fill(true);
    for (std::size_t k = 0; k < 10; ++k) {
        const Card c = m.hand[k];
        if (!isCard(c)) continue;
        const Suit su = tab.suitOf[c];
        if (ts != EmptySlot && su == ts) continue;
        const Card ace = cardOf(su, 0), three = cardOf(su, Three);
        bool out = !(playedNow_[ace] || playedNow_[three] || (known[three] && f.w.suitCount[su][me] > 2));
        if (answeringLate && f.w.suitCount[su][them] == 0) out = true;
        m.highCardOut[k] = out;
    }
}

void MadrassoPlayer::findLiveTrumps() {
    m.highestLiveTrump = EmptySlot;
    m.trumpOutstanding = false;
    const Suit ts = trumpSuit();
    if (ts > 3) return;
    // Strengths differ within a suit: the first unplayed trump met strongest first is the strongest.
    for (const std::uint8_t rank : f.s.tables.ranksStrongestFirst) {
        const Card c = cardOf(ts, static_cast<Rank>(rank));
        if (!playedNow_[c]) {
            m.highestLiveTrump = c;
            break;
        }
    }
    if (oppVoid(ts)) return;
    // A trump neither played nor held, nor the bottom card shown face up under the talon.
    CardSet out = CardSet::ofSuit(ts) & ~playedNow_ & ~m.knownCard;
    if (faceUp() && !talonEmpty()) out.remove(bottom());
    m.trumpOutstanding = !out.empty();
}

void MadrassoPlayer::AnalyseMadrasso() {
    std::array<Card, 10> hand{};
    const int base = f.moverBase();
    for (std::size_t k = 0; k < 10; ++k) hand[k] = f.s.hands[static_cast<std::size_t>(base) + k];
    m.hand = hand;
    playedNow_ = CardSet::ofFlags(f.s.playedFlag);
    m.trumpCards = trumpSuit() < 4 ? CardSet::ofSuit(trumpSuit()) : CardSet{};
    f.computeTrickValues();
    f.MarkLegalMadrasso();
    scanHand();
    countOpponentSuits();
    recordEndCards();
    markHighCardsOut();
    findLiveTrumps();
    const auto me = static_cast<std::size_t>(f.mover());
    const auto them = static_cast<std::size_t>(f.opponent());
    for (Suit su = 0; su < 4; ++su) {
        m.playedCount[su] = (playedNow_ & CardSet::ofSuit(su)).size();
        m.ownCount[su] = f.w.suitCount[su][me];
        m.oppCount[su] = f.w.suitCount[su][them];
    }
    // The last-cards sign shows while the next draw empties the talon: both seats draw once more.
    m.finalDraw = f.s.talonCount == 2;
}

int MadrassoPlayer::runRules(const Rule* rules, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const int slot = rules[i].fn(*this);
        if (slot != EmptySlot) {
            lastRule_ = rules[i].name;
            return slot;
        }
    }
    return EmptySlot;
}

int MadrassoPlayer::ChooseMadrassoCard() {
    AnalyseMadrasso();
    lastRule_ = "";
    int slot = EmptySlot;
    if (pos() == 1) slot = runRules(MadrassoRuleTables::following.data(), MadrassoRuleTables::following.size());
    if (pos() == 0) slot = runRules(MadrassoRuleTables::leading.data(), MadrassoRuleTables::leading.size());
    if (slot == EmptySlot) slot = runRules(MadrassoRuleTables::common.data(), MadrassoRuleTables::common.size());
    // The rules draw random numbers and mark the opponent's replies, which the analysis does
    // not read or write: analysing again would find the same facts.
    slot = K1(slot);
    // Every rule keeps to legal slots; should one ever slip, play the first legal card and
    // say so rather than hand the flow an illegal move.
    if (slot != EmptySlot && !(isCard(card(slot)) && legal(slot))) {
        slot = pick([](Card, int) { return true; }, By::First);
        lastRule_ = "guard";
    }
    return slot;
}

int MadrassoPlayer::tryRule(std::string_view name) {
    AnalyseMadrasso();
    const std::span<const Rule> tables[] = {MadrassoRuleTables::following, MadrassoRuleTables::leading,
                                            MadrassoRuleTables::common};
    for (const auto& table : tables)
        for (const Rule& r : table)
            if (name == r.name) return r.fn(*this);
    return EmptySlot;
}

ComputerPlayer::GamePlayer makeMadrassoPlayer(PlayerFramework& f) {
    auto player = std::make_shared<MadrassoPlayer>(f);
    ComputerPlayer::GamePlayer g;
    g.analyse = [player] { player->AnalyseMadrasso(); };
    g.choose = [player] { return player->ChooseMadrassoCard(); };
    g.lastRule = [player] { return player->lastRule(); };
    return g;
}

} // namespace qel
