/*
 * Implements the pure deal helpers. It reorders the deck for a cut, builds the fixed deal
 * sequences as DealStep lists that the flow walks in order, and finds the row slot that a drawn
 * card fills.
 */
#include "engine/table_deck.h"

#include <algorithm>

namespace qel {

void cutDeckOrder(std::array<Card, DeckSize>& deck, int kind, int point) {
    if (kind == CutSplit) {
        // A point outside 1..DeckSize-1 returns early and leaves the deck unchanged. Point 10
        // makes deck[10] the new front and moves deck[0..9] to the end.
        if (point <= 0 || point >= DeckSize) return;  // 0 leaves the order as it is
        std::rotate(deck.begin(), deck.begin() + point, deck.end());
    } else if (kind == CutTurnRound) {
        // Moves deck[39] to index 0 and shifts every other card up one place. CutDontSplit, or any
        // other kind, changes nothing.
        std::rotate(deck.begin(), deck.end() - 1, deck.end());
    }
}

std::vector<DealStep> briscolaDealOrder(int trickSize, bool deckCut) {
    using D = DealStep;
    // With a two-card trick each seat gets three cards, and the first seat takes all three before
    // the reveal. Otherwise each seat gets four, split two and two around the reveal when the deck
    // was cut.
    if (trickSize == 2)
        return {{D::First, 1}, {D::First, 2}, {D::First, 3}, {D::Reveal, 0},
                {D::Second, 1}, {D::Second, 2}, {D::Second, 3}};
    if (deckCut)
        return {{D::First, 1}, {D::First, 2}, {D::Second, 1}, {D::Second, 2}, {D::Reveal, 0},
                {D::First, 3}, {D::First, 4}, {D::Second, 3}, {D::Second, 4}};
    return {{D::First, 1}, {D::First, 2}, {D::First, 3}, {D::First, 4}, {D::Reveal, 0},
            {D::Second, 1}, {D::Second, 2}, {D::Second, 3}, {D::Second, 4}};
}

std::vector<DealStep> tressetteMadrassoDealOrder(bool deckCut) {
    std::vector<DealStep> order;
    auto run = [&](DealStep::Who who, int from, int to) {
        for (int s = from; s <= to; ++s) order.push_back({who, s});
    };
    if (deckCut) {
        run(DealStep::First, 1, 5);
        run(DealStep::Second, 1, 5);
        order.push_back({DealStep::Reveal, 0});
        run(DealStep::First, 6, 10);
        run(DealStep::Second, 6, 10);
    } else {
        run(DealStep::First, 1, 10);
        order.push_back({DealStep::Reveal, 0});
        run(DealStep::Second, 1, 10);
    }
    return order;
}

int lowestEmptySlot(const TableState& state, int seat) {
    const bool briscola = state.game == GameKind::Briscola;
    const int base = state.slotBase(seat);
    // The scan stops at the game's row width, so a Briscola seat never reaches slots of the next
    // seat's row.
    const int count = briscola ? state.briscolaLastSlot + 1 : 10;
    for (int k = 0; k < count; ++k)
        if (state.hands[static_cast<std::size_t>(base + k)] == EmptySlot) return k;
    return -1;
}

} // namespace qel
