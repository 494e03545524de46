#pragma once
// Pure helpers of the deal: the cut applied to the deck order, the deal patterns and the
// slot a drawn card goes to.
#include <array>
#include <vector>

#include "engine/card.h"
#include "engine/table_state.h"

namespace qel {

enum CutKind : int { CutSplit = 0, CutDontSplit = 1, CutTurnRound = 2 };

// Split: deck[point..39] then deck[0..point-1]; turn round: deck[39] goes to the bottom.
void cutDeckOrder(std::array<Card, DeckSize>& deck, int kind, int point);

// One step of a deal: a card for the first (F) or second (S) seat into a 1-based slot, or the
// reveal of the bottom card.
struct DealStep {
    enum Who { First, Second, Reveal } who;
    int slot = 0;
};

std::vector<DealStep> briscolaDealOrder(int trickSize, bool deckCut);
std::vector<DealStep> tressetteMadrassoDealOrder(bool deckCut);

// Lowest empty slot of a seat's row (relative), or -1 when the row is full.
int lowestEmptySlot(const TableState& state, int seat);

// The seat that takes draw number k (from 0) after a Briscola trick: winner, loser, winner,
// loser...
constexpr int briscolaDrawSeat(int k, int winner) { return k % 2 == 0 ? winner : 1 - winner; }

} // namespace qel
