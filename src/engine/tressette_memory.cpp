/*
 * Keeps per-seat card memory for a two-seat table: the suit each seat last led, which cards each
 * seat has held, and the suits a seat is marked void in. Clearing happens in two steps, before and
 * after a deal. Drawn and thrown cards then update the marks, and once every card is known,
 * markVoidsFromCounts replaces them with exact counts from the hand rows. voidDrawCard holds, per
 * seat, a card drawn into a suit the seat was void in, so that throwing it can restore the mark.
 */
#include "engine/tressette.h"

namespace qel {

void clearCardMemoryBeforeDeal(TableState& s) {
    s.suitLastLed.fill(EmptySlot);
    s.playedFlag.fill(false);
}

// Separate from clearCardMemoryBeforeDeal: void marks, pending draw cards and seen-in-hand flags
// start over, while led suits and played flags stay as they are.
void clearDrawMarksAfterDeal(TableState& s) {
    for (auto& suit : s.voidSuit) suit.fill(false);
    s.voidDrawCard.fill(EmptySlot);
    for (auto& card : s.seenInHand) card.fill(false);
}

void recordDrawnCard(TableState& s, int seat, Card card) {
    // Only seats 0 and 1 are tracked; any other seat, or a value that is no card, is ignored.
    if (seat < 0 || seat > 1 || !isCard(card)) return;
    const auto who = static_cast<std::size_t>(seat);
    const auto suit = static_cast<std::size_t>(suitOfCard(card));
    // The draw is noted before the void mark is cleared below, so recordThrownCard can set the
    // mark again when this card leaves the hand.
    if (s.voidSuit[suit][who]) s.voidDrawCard[who] = card;
    s.seenInHand[card][who] = true;
    s.voidSuit[suit][who] = false;
}

void recordThrownCard(TableState& s, int seat, int slot) {
    // slot counts from 0 to 9 within the seat's ten-card row, which starts at handBaseOf(seat).
    if (seat < 0 || seat > 1 || slot < 0 || slot > 9) return;
    const auto who = static_cast<std::size_t>(seat);
    const int base = TableState::handBaseOf(seat);
    const Card card = s.hands[static_cast<std::size_t>(base + slot)];
    if (!isCard(card)) return;
    const Suit suit = suitOfCard(card);

    // With no card in the trick yet, this card leads; only in the Tressette game is the led suit
    // remembered.
    if (s.trickCount == 0) {
        if (s.game == GameKind::Tressette) s.suitLastLed[who] = suit;
    } else if (isCard(s.trick[0]) && suitOfCard(s.trick[0]) != suit) {
        // A card off the suit of trick[0] marks the seat void in the led suit, and only when
        // trick[0] holds a card.
        s.voidSuit[suitOfCard(s.trick[0])][who] = true;
    }

    // The thrown card still sits in its slot, so held counts it: with no other card of that suit,
    // held is 1 and the void mark returns. Example: a seat void in a suit draws one card of it,
    // then throws it with no other card of the suit: held = 1, so the seat is void again. The
    // pending card is cleared either way.
    if (card == s.voidDrawCard[who]) {
        int held = 0;
        for (int k = 0; k < 10; ++k) {
            const Card c = s.hands[static_cast<std::size_t>(base + k)];
            if (isCard(c) && suitOfCard(c) == suit) ++held;
        }
        if (held == 1) s.voidSuit[suit][who] = true;
        s.voidDrawCard[who] = EmptySlot;
    }
}

void markVoidsFromCounts(TableState& s) {
    // With the talon empty every card is known exactly, so the hand rows give the counts
    // without asking the player for a whole analysis of the position.
    for (int seat = 0; seat < 2; ++seat) {
        std::array<int, 4> count{};
        for (int k = 0; k < 10; ++k) {
            const Card c = s.hands[static_cast<std::size_t>(TableState::handBaseOf(seat) + k)];
            // Counts use tables.suitOf rather than suitOfCard; empty slots are skipped.
            if (isCard(c)) count[s.tables.suitOf[c]] += 1;
        }
        // Every mark is overwritten both ways: void exactly when the seat's count for that suit is
        // 0.
        for (std::size_t suit = 0; suit < 4; ++suit) s.voidSuit[suit][static_cast<std::size_t>(seat)] = count[suit] == 0;
    }
}

} // namespace qel
