// AnalyseBriscola: the facts about the position that the Briscola rules read. It runs at every
// decision, so the mover's row is read in one pass and the trumps are read as bit sets.
#include "players/briscola_player.h"

#include <bit>

namespace qel {
namespace {

constexpr int AceStrength = 9;
constexpr int ThreeStrength = 8;

// The ranks of one suit in the card tables' order, strongest first, and each set of ranks
// (bit r for rank r) rewritten in that order (bit i for the i-th strongest): the strongest
// member of a set is then its lowest bit. Made again only if the order ever changes.
struct StrengthOrder {
    std::array<std::uint8_t, 10> ranks{};  // all zero: no order made yet
    std::array<std::uint16_t, 1024> inOrder{};
};

const StrengthOrder& strengthOrderOf(const CardTables& tables) {
    thread_local StrengthOrder order;
    if (order.ranks != tables.ranksStrongestFirst) {
        order.ranks = tables.ranksStrongestFirst;
        for (unsigned set = 0; set < order.inOrder.size(); ++set) {
            unsigned bits = 0;
            for (unsigned i = 0; i < order.ranks.size(); ++i) bits |= ((set >> order.ranks[i]) & 1u) << i;
            order.inOrder[set] = static_cast<std::uint16_t>(bits);
        }
    }
    return order;
}

// The strongest member of a set in strength order, and the set without it.
struct Strongest {
    int index;  // -1: the set is empty
    unsigned rest;
};
Strongest strongestOf(unsigned bits) {
    return bits == 0 ? Strongest{-1, 0} : Strongest{std::countr_zero(bits), bits & (bits - 1)};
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
        // The trumps in strength order: live ones are not played; free ones are live and not
        // the bottom card while it lies under the talon; the trumps that could answer the
        // strongest free one are the other free ones and the card led when it is a trump.
        const StrengthOrder& order = strengthOrderOf(t);
        const auto bitOf = [&](Card c) {
            return isCard(c) && t.suitOf[c] == trumpSuit ? unsigned{order.inOrder[1u << rankOfCard(c)]} : 0u;
        };
        const auto cardAt = [&](int index) {
            return index < 0 ? EmptySlot : static_cast<Card>(trumpSuit * 10 + order.ranks[static_cast<std::size_t>(index)]);
        };
        const unsigned live = ~unsigned{order.inOrder[played.suitBits(trumpSuit)]} & 0x3FFu;
        const unsigned free = live & ~bitOf(bottom);
        const Strongest live0 = strongestOf(live), free0 = strongestOf(free);
        a.highestLiveTrump = cardAt(live0.index);
        a.secondLiveTrump = cardAt(strongestOf(live0.rest).index);
        a.highestFreeTrump = cardAt(free0.index);
        a.secondFreeTrump = cardAt(strongestOf(free0.rest).index);
        if (a.highestFreeTrump != EmptySlot && hand[a.highestFreeTrump]) {
            const Card ledTrump = led != bottom ? led : EmptySlot;  // led is played: never free
            a.answerTrump = cardAt(strongestOf(free0.rest | bitOf(ledTrump)).index);
        }
        a.trumpOutstanding = !(CardSet::ofSuit(trumpSuit) & ~a.knownCard).empty();
    }

    // The engine shows the last-cards sign exactly when, after the draws of a trick, the talon
    // holds one trick's worth of draws; the state says the same without reading the widget.
    a.finalDraw = talonHasCards && s.talonCount == s.briscolaTrickSize;

    f.computeTrickValues();
}

} // namespace qel
