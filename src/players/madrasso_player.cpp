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

// The mover's suits from its hand; the opponent's from the cards it was seen to draw while
// the talon has cards, from its hand once the talon is empty (then it holds exactly the
// cards neither played nor the mover's).
void MadrassoPlayer::countSuits() {
    auto& counts = f.w.suitCount;
    for (auto& row : counts) row.fill(0);
    const auto me = static_cast<std::size_t>(f.mover());
    const auto them = static_cast<std::size_t>(f.opponent());
    for (int k = 0; k < 10; ++k)
        if (isCard(card(k))) ++counts[suit(card(k))][me];
    if (talonEmpty()) {
        for (int k = 0; k < 10; ++k)
            if (isCard(f.opponentCard(k))) ++counts[suit(f.opponentCard(k))][them];
        return;
    }
    (~CardSet::ofFlags(f.s.playedFlag)).forEach([&](Card c) {
        if (f.s.seenInHand[c][them]) ++counts[suitOfCard(c)][them];
    });
}

void MadrassoPlayer::recordEndCards() {
    for (auto& e : m.endCard) e.fill(EmptySlot);
    for (auto& e : m.endSlot) e.fill(EmptySlot);
    if (tricks() != EndgameTricks) return;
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

void MadrassoPlayer::markSlots() {
    m.knownCard = CardSet{};
    m.highCardOut.fill(true);
    m.highKind.fill(0);
    f.s.isTrump.fill(false);
    for (int k = 0; k < 10; ++k) {
        const Card c = card(k);
        if (!isCard(c)) continue;
        m.knownCard.add(c);
        f.s.isTrump[static_cast<std::size_t>(k)] = trump(c);
        if (S(c) == StrongStrength) m.highKind[static_cast<std::size_t>(k)] = 1;
        if (S(c) == StrongStrength + 1) m.highKind[static_cast<std::size_t>(k)] = 2;
    }
    const auto me = static_cast<std::size_t>(f.mover());
    const auto them = static_cast<std::size_t>(f.opponent());
    for (int k = 0; k < 10; ++k) {
        const Card c = card(k);
        if (!isCard(c) || trump(c)) continue;
        const Suit su = suit(c);
        const Card ace = cardOf(su, 0), three = cardOf(su, Three);
        bool out = !(played(ace) || played(three) || (held(three) && f.w.suitCount[su][me] > 2));
        if (pos() == 1 && talonEmpty() && f.w.suitCount[su][them] == 0) out = true;
        m.highCardOut[static_cast<std::size_t>(k)] = out;
    }
}

void MadrassoPlayer::findTrumps() {
    m.topTrumpSlot = EmptySlot;
    m.highestLiveTrump = EmptySlot;
    m.trumpOutstanding = false;
    for (int k = 0; k < 10; ++k)
        if (trump(card(k)) && (m.topTrumpSlot == EmptySlot || S(card(k)) > S(top()))) m.topTrumpSlot = k;
    const Suit ts = trumpSuit();
    if (ts > 3) return;
    for (int r = 9; r >= 0; --r) {
        const Card c = cardOf(ts, static_cast<Rank>(r));
        if (!played(c) && (m.highestLiveTrump == EmptySlot || S(c) > S(m.highestLiveTrump))) m.highestLiveTrump = c;
    }
    if (oppVoid(ts)) return;
    for (int r = 0; r < 10; ++r) {
        const Card c = cardOf(ts, static_cast<Rank>(r));
        const bool faceUpBottom = faceUp() && !talonEmpty() && c == bottom();
        if (!played(c) && !held(c) && !faceUpBottom) m.trumpOutstanding = true;
    }
}

void MadrassoPlayer::AnalyseMadrasso() {
    // The rules read the row from this copy: reading the table's byte-sized card codes through
    // the state cost a reload at each step.
    const int base = f.moverBase();
    for (int k = 0; k < 10; ++k) m.hand[static_cast<std::size_t>(k)] = f.s.hands[static_cast<std::size_t>(base + k)];
    countSuits();
    recordEndCards();
    f.MarkLegalMadrasso();
    markSlots();
    findTrumps();
    const auto me = static_cast<std::size_t>(f.mover());
    const auto them = static_cast<std::size_t>(f.opponent());
    m.playedCount.fill(0);
    m.strongCount.fill(0);
    const CardSet played = CardSet::ofFlags(f.s.playedFlag);
    for (int su = 0; su < 4; ++su) m.playedCount[static_cast<std::size_t>(su)] = (played & CardSet::ofSuit(su)).size();
    for (Suit su = 0; su < 4; ++su) {
        m.ownCount[su] = f.w.suitCount[su][me];
        m.oppCount[su] = f.w.suitCount[su][them];
    }
    for (int k = 0; k < 10; ++k)
        if (isCard(card(k)) && S(card(k)) >= StrongStrength) ++m.strongCount[suit(card(k))];
    // The last-cards sign shows while the next draw empties the talon: both seats draw once more.
    m.finalDraw = f.s.talonCount == 2;
    f.computeTrickValues();
    m.beating = CardSet{};
    if (isCard(f.w.referenceCard))
        for (const Card c : m.hand)
            if (isCard(c) && f.BeatsReference(c)) m.beating.add(c);
}

int MadrassoPlayer::runRules(const Rule* rules, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const int slot = (this->*rules[i].fn)();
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
            if (name == r.name) return (this->*r.fn)();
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
