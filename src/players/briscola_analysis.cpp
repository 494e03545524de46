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

// The strongest and second strongest trumps for which keep(card) holds.
template <typename Keep>
TrumpScan scanTrumps(const PlayerFramework& f, Keep keep) {
    TrumpScan r;
    if (f.s.trumpSuit == EmptySlot || f.s.trumpSuit > 3) return r;
    for (int code = f.s.trumpSuit * 10 + 9; code >= f.s.trumpSuit * 10; --code) {
        const Card c = static_cast<Card>(code);
        if (!keep(c)) continue;
        if (r.strongest == EmptySlot || f.strength(c) > f.strength(r.strongest)) {
            r.second = r.strongest;
            r.strongest = c;
        } else if (r.second == EmptySlot || f.strength(c) > f.strength(r.second)) {
            r.second = c;
        }
    }
    return r;
}

} // namespace

void BriscolaPlayer::AnalyseBriscola() {
    const TableState& s = f.s;
    a = BriscolaAnalysis{};

    // Played means on the table or in an earlier trick; the engine flags a card as it reaches
    // the table, and the trick is counted here as well so the two can never disagree.
    std::array<bool, DeckSize> played = s.playedFlag;
    const int onTable = s.trickCount < 0 ? 0 : (s.trickCount > 4 ? 4 : s.trickCount);
    for (int p = 0; p < onTable; ++p)
        if (isCard(s.trick[static_cast<std::size_t>(p)])) played[s.trick[static_cast<std::size_t>(p)]] = true;
    a.knownCard = played;

    const Card led = onTable > 0 ? s.trick[0] : EmptySlot;
    const int slots = f.handSlots();
    for (int k = 0; k < slots; ++k) {
        const Card c = f.moverCard(k);
        if (!isCard(c)) continue;
        const auto slot = static_cast<std::size_t>(k);
        a.knownCard[c] = true;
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

    // A side card's suit still has its ace or three out (the bottom card not counted).
    for (int k = 0; k < slots; ++k) {
        const Card c = f.moverCard(k);
        if (!isCard(c) || a.isTrump[static_cast<std::size_t>(k)]) continue;
        const int base = f.suit(c) * 10;
        const bool aceKnown = a.knownCard[static_cast<std::size_t>(base)];
        const bool threeKnown = a.knownCard[static_cast<std::size_t>(base + 2)];
        a.highCardOut[static_cast<std::size_t>(k)] = !(aceKnown && threeKnown);
    }

    for (int k = 0; k < slots; ++k) {
        if (!a.isTrump[static_cast<std::size_t>(k)]) continue;
        if (a.topTrumpSlot == EmptySlot || f.strength(f.moverCard(k)) > f.strength(f.moverCard(a.topTrumpSlot)))
            a.topTrumpSlot = k;
    }

    const bool talonHasCards = s.talonCount > 0;
    const Card bottom = s.deck[0];
    if (talonHasCards && isCard(bottom)) a.knownCard[bottom] = true;

    const TrumpScan live = scanTrumps(f, [&](Card c) { return !played[c]; });
    a.highestLiveTrump = live.strongest;
    a.secondLiveTrump = live.second;
    const auto free = [&](Card c) { return !played[c] && !(talonHasCards && c == bottom); };
    const TrumpScan freeScan = scanTrumps(f, free);
    a.highestFreeTrump = freeScan.strongest;
    a.secondFreeTrump = freeScan.second;

    const bool holdsHighestFree = [&] {
        if (a.highestFreeTrump == EmptySlot) return false;
        for (int k = 0; k < slots; ++k)
            if (f.moverCard(k) == a.highestFreeTrump) return true;
        return false;
    }();
    if (holdsHighestFree) {
        const TrumpScan answer = scanTrumps(f, [&](Card c) {
            return c != a.highestFreeTrump && (!played[c] || c == led) && !(talonHasCards && c == bottom);
        });
        a.answerTrump = answer.strongest;
    }

    if (s.trumpSuit <= 3)
        for (int code = s.trumpSuit * 10; code < s.trumpSuit * 10 + 10; ++code)
            if (!a.knownCard[static_cast<std::size_t>(code)]) a.trumpOutstanding = true;

    // The engine shows the last-cards sign exactly when, after the draws of a trick, the talon
    // holds one trick's worth of draws; the state says the same without reading the widget.
    a.finalDraw = talonHasCards && s.talonCount == s.briscolaTrickSize;

    f.computeTrickValues();
}

} // namespace qel
