// AnalyseBriscola: the facts about the position that the Briscola rules read.
#include "players/briscola_player.h"

namespace qel {
namespace {

constexpr int AceStrength = 9;
constexpr int ThreeStrength = 8;

struct TrumpScan {
    Card strongest = EmptySlot;
    Card second = EmptySlot;
};

// The strongest and second strongest cards of a set of trumps, all of one suit: the suit is
// walked strongest first, so the walk ends at the second card found.
TrumpScan scanTrumps(const PlayerFramework& f, int suit, CardSet trumps) {
    TrumpScan r;
    if (trumps.empty()) return r;
    for (const std::uint8_t rank : f.s.tables.ranksStrongestFirst) {
        const auto c = static_cast<Card>(suit * 10 + rank);
        if (!trumps[c]) continue;
        if (r.strongest == EmptySlot) {
            r.strongest = c;
        } else {
            r.second = c;
            break;
        }
    }
    return r;
}

CardSet ledSet(Card led) {
    CardSet set;
    set.add(led);
    return set;
}

} // namespace

void BriscolaPlayer::AnalyseBriscola() {
    const TableState& s = f.s;
    a = BriscolaAnalysis{};

    // Played means on the table or in an earlier trick; the engine flags a card as it reaches
    // the table, and the trick is counted here as well so the two can never disagree.
    CardSet played = CardSet::ofFlags(s.playedFlag);
    const int onTable = s.trickCount < 0 ? 0 : (s.trickCount > 4 ? 4 : s.trickCount);
    for (int p = 0; p < onTable; ++p) played.add(s.trick[static_cast<std::size_t>(p)]);
    a.knownCard = played;

    const Card led = onTable > 0 ? s.trick[0] : EmptySlot;
    const int slots = f.handSlots();
    CardSet hand;
    for (int k = 0; k < slots; ++k) {
        const Card c = f.moverCard(k);
        if (!isCard(c)) continue;
        const auto slot = static_cast<std::size_t>(k);
        hand.add(c);
        a.isTrump[slot] = f.isTrumpCard(c);
        const int strength = f.strength(c);
        a.highKind[slot] = strength == AceStrength ? 2 : strength == ThreeStrength ? 1 : 0;
        if (strength >= ThreeStrength) ++a.aceThreeCount;
        if (a.isTrump[slot]) ++a.trumpCount;
        if (!a.isTrump[slot] && strength >= ThreeStrength) {
            ++a.sideAceThreeCount;
            if (isCard(led) && f.suit(c) == f.suit(led)) a.ledSuitAceThree = true;
        }
    }
    a.knownCard = a.knownCard | hand;

    // A side card's suit still has its ace or three out (the bottom card not counted).
    for (int k = 0; k < slots; ++k) {
        const Card c = f.moverCard(k);
        if (!isCard(c) || a.isTrump[static_cast<std::size_t>(k)]) continue;
        const int base = f.suit(c) * 10;
        const bool aceKnown = a.knownCard[static_cast<Card>(base)];
        const bool threeKnown = a.knownCard[static_cast<Card>(base + 2)];
        a.highCardOut[static_cast<std::size_t>(k)] = !(aceKnown && threeKnown);
    }

    for (int k = 0; k < slots; ++k) {
        if (!a.isTrump[static_cast<std::size_t>(k)]) continue;
        if (a.topTrumpSlot == EmptySlot || f.strength(f.moverCard(k)) > f.strength(f.moverCard(a.topTrumpSlot)))
            a.topTrumpSlot = k;
    }

    const bool talonHasCards = s.talonCount > 0;
    const Card bottom = s.deck[0];
    CardSet bottomSet;
    if (talonHasCards) bottomSet.add(bottom);
    a.knownCard = a.knownCard | bottomSet;

    const bool trumpKnown = s.trumpSuit <= 3;
    const CardSet trumps = trumpKnown ? CardSet::ofSuit(s.trumpSuit) : CardSet{};
    const CardSet liveTrumps = trumps & ~played;
    const TrumpScan live = scanTrumps(f, s.trumpSuit, liveTrumps);
    a.highestLiveTrump = live.strongest;
    a.secondLiveTrump = live.second;
    const CardSet freeTrumps = liveTrumps & ~bottomSet;
    const TrumpScan freeScan = scanTrumps(f, s.trumpSuit, freeTrumps);
    a.highestFreeTrump = freeScan.strongest;
    a.secondFreeTrump = freeScan.second;

    if (a.highestFreeTrump != EmptySlot && hand[a.highestFreeTrump]) {
        // The trumps that could answer it: free ones, and the card led even though it is played.
        CardSet answers = freeTrumps | (trumps & ~bottomSet & played & ledSet(led));
        answers.remove(a.highestFreeTrump);
        a.answerTrump = scanTrumps(f, s.trumpSuit, answers).strongest;
    }

    a.trumpOutstanding = !(trumps & ~a.knownCard).empty();

    // The engine shows the last-cards sign exactly when, after the draws of a trick, the talon
    // holds one trick's worth of draws; the state says the same without reading the widget.
    a.finalDraw = talonHasCards && s.talonCount == s.briscolaTrickSize;

    f.computeTrickValues();
}

} // namespace qel
