// The points where the flow calls rules that only Tressette and Madrasso have: marriages and
// the trump choice, declarations, the 2-and-7 exchange, sorting and the match ending inside a
// hand. Each game's unit fills its own call point here; Briscola needs none of them.
#include "engine/table.h"

namespace qel {

void Table::examineMarriages(int) {}

void Table::creditDeclarationsOnThrow(int) {}

void Table::afterTenCardDeal(int) {}

void Table::checkExchange(int, int) {}

void Table::sortHand(int, int) {}

void Table::checkMatchEndInHand() {}

// The card memory the computer players read: led suits, suits a seat showed it lacks, and
// the card drawn into a suit the seat was known to lack.
void Table::recordThrowMemory(int seat, Card card) {
    const auto s = static_cast<std::size_t>(seat);
    const Suit suit = state_.tables.suitOf[card];
    if (state_.trickCount == 0 && state_.game == GameKind::Tressette) state_.suitLastLed[s] = suit;
    if (state_.trickCount == 1 && isCard(state_.trick[0])) {
        const Suit led = state_.tables.suitOf[state_.trick[0]];
        if (suit != led) state_.voidSuit[led][s] = true;
    }
    if (card == state_.voidDrawCard[s]) {
        int held = 0;  // the slot still holds the card being thrown
        for (int k = 0; k < 10; ++k) {
            const Card c = state_.hands[static_cast<std::size_t>(10 * seat + k)];
            if (isCard(c) && state_.tables.suitOf[c] == suit) ++held;
        }
        if (held == 1) state_.voidSuit[suit][s] = true;
        state_.voidDrawCard[s] = EmptySlot;
    }
}

} // namespace qel
