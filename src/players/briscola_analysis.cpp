// AnalyseBriscola: the facts about the position that the Briscola rules read. It runs at every
// decision, so the mover's row is read in one pass and the trumps in one walk.
#include "players/briscola_player.h"

namespace qel {
namespace {

constexpr int AceStrength = 9;
constexpr int ThreeStrength = 8;

// The strongest trumps still live (not played), the strongest free ones (live and not the
// bottom card while it lies under the talon), and the strongest trump that could answer the
// strongest free one: another free trump, or the card led when it is a trump.
struct TrumpWalk {
    Card live[2] = {EmptySlot, EmptySlot};
    Card free[2] = {EmptySlot, EmptySlot};
    Card answer = EmptySlot;
};

// The trump suit walked strongest first (equal strengths in rank order), once, ending as soon
// as every figure is found.
TrumpWalk walkTrumps(const CardTables& tables, int suit, CardSet played, Card bottom, Card ledTrump) {
    TrumpWalk r;
    int live = 0, free = 0;
    bool answered = false;
    for (const std::uint8_t rank : tables.ranksStrongestFirst) {
        const auto c = static_cast<Card>(suit * 10 + rank);
        if (!answered && c == ledTrump) {
            r.answer = c;
            answered = true;
        }
        if (played[c]) continue;
        if (live < 2) r.live[live++] = c;
        if (c == bottom) continue;
        // The first free trump is the strongest; the next one is the first that could answer it.
        if (free == 1 && !answered) {
            r.answer = c;
            answered = true;
        }
        if (free < 2) r.free[free++] = c;
        if (live == 2 && free == 2 && answered) break;
    }
    return r;
}

} // namespace

void BriscolaPlayer::AnalyseBriscola() {
    const TableState& s = f.s;
    const CardTables& t = s.tables;
    a = BriscolaAnalysis{};

    // Played means on the table or in an earlier trick; the engine flags a card as it reaches
    // the table, and the trick is counted here as well so the two can never disagree.
    CardSet played = CardSet::ofFlags(s.playedFlag);
    const int onTable = s.trickCount < 0 ? 0 : (s.trickCount > 4 ? 4 : s.trickCount);
    for (int p = 0; p < onTable; ++p) played.add(s.trick[static_cast<std::size_t>(p)]);

    const Card led = onTable > 0 ? s.trick[0] : EmptySlot;
    const int ledSuit = isCard(led) ? t.suitOf[led] : -1;
    const int trumpSuit = s.trumpSuit;  // no card's suit when there is no trump
    const int slots = f.handSlots();
    const Card* row = &s.hands[static_cast<std::size_t>(f.moverBase())];
    CardSet hand;
    int topStrength = -1;
    unsigned sideSlots = 0;
    for (int k = 0; k < slots; ++k) {
        const Card c = row[k];
        if (!isCard(c)) continue;
        const auto slot = static_cast<std::size_t>(k);
        hand.add(c);
        const bool trump = t.suitOf[c] == trumpSuit;
        const int strength = t.strengthOf[c];
        a.isTrump[slot] = trump;
        a.highKind[slot] = strength == AceStrength ? 2 : strength == ThreeStrength ? 1 : 0;
        if (strength >= ThreeStrength) ++a.aceThreeCount;
        if (trump) {
            ++a.trumpCount;
            if (strength > topStrength) {
                a.topTrumpSlot = k;
                topStrength = strength;
            }
        } else {
            sideSlots |= 1u << k;
            if (strength >= ThreeStrength) {
                ++a.sideAceThreeCount;
                if (t.suitOf[c] == ledSuit) a.ledSuitAceThree = true;
            }
        }
    }
    a.knownCard = played | hand;

    // A side card's suit still has its ace or three out (the bottom card not counted).
    for (int k = 0; sideSlots != 0; ++k, sideSlots >>= 1) {
        if (!(sideSlots & 1u)) continue;
        const auto base = static_cast<Card>(t.suitOf[row[k]] * 10);
        a.highCardOut[static_cast<std::size_t>(k)] =
            !(a.knownCard[base] && a.knownCard[static_cast<Card>(base + 2)]);
    }

    const bool talonHasCards = s.talonCount > 0;
    const Card bottom = talonHasCards ? s.deck[0] : EmptySlot;
    a.knownCard.add(bottom);

    if (trumpSuit <= 3) {
        const Card ledTrump = isCard(led) && t.suitOf[led] == trumpSuit && led != bottom ? led : EmptySlot;
        const TrumpWalk w = walkTrumps(t, trumpSuit, played, bottom, ledTrump);
        a.highestLiveTrump = w.live[0];
        a.secondLiveTrump = w.live[1];
        a.highestFreeTrump = w.free[0];
        a.secondFreeTrump = w.free[1];
        if (a.highestFreeTrump != EmptySlot && hand[a.highestFreeTrump]) a.answerTrump = w.answer;
        a.trumpOutstanding = !(CardSet::ofSuit(trumpSuit) & ~a.knownCard).empty();
    }

    // The engine shows the last-cards sign exactly when, after the draws of a trick, the talon
    // holds one trick's worth of draws; the state says the same without reading the widget.
    a.finalDraw = talonHasCards && s.talonCount == s.briscolaTrickSize;

    f.computeTrickValues();
}

} // namespace qel
