/*
 * Madrasso at four seats works on seatHands indexed [slot][seat & 3], so each seat's hand is a
 * column of ten slots. examineSeatMarriages finds re and cavallo pairs in that column and passes
 * them to settleMarriages under the seat's side. seatTrumpChoice picks among trumpCandidate.
 * exchangeAtFourSeats swaps the two or the seven with deck[0], then fills the dealer's empty tenth
 * slot with the bottom card.
 */
#include "engine/madrasso_four.h"

namespace qel {
namespace {

constexpr Rank Two = 1;
constexpr Rank Seven = 6;
constexpr Rank Cavallo = 8;
constexpr Rank Re = 9;
constexpr int SevenStrength = 4;

Card& seatSlot(TableState& s, int seat, int slot) {
    // seat & 3 keeps the column index within 0..3 for any seat value.
    return s.seatHands[static_cast<std::size_t>(slot)][static_cast<std::size_t>(seat & 3)];
}

Card seatCard(const TableState& s, int seat, int slot) {
    return s.seatHands[static_cast<std::size_t>(slot)][static_cast<std::size_t>(seat & 3)];
}

bool seatHolds(const TableState& s, int seat, Card card) {
    for (int k = 0; k < 10; ++k)
        if (seatCard(s, seat, k) == card) return true;
    return false;
}

Card exchangerFor(const TableState& s, Card bottom) {
    const int strength = s.tables.strengthOf[bottom];
    const auto base = static_cast<Card>(s.tables.suitOf[bottom] * 10);
    // Strength 1..4 asks for the two, above 4 for the seven, and strength 0 for nothing.
    if (strength >= 1 && strength <= SevenStrength) return static_cast<Card>(base + Two);
    if (strength > SevenStrength) return static_cast<Card>(base + Seven);
    return EmptySlot;
}

} // namespace

MarriageReport examineSeatMarriages(TableState& s, int seat, const MadrassoTexts& texts) {
    if (seat < 0 || seat > 3) return {};
    std::array<bool, 4> held{};
    for (Suit suit = 0; suit < 4; ++suit) {
        const auto base = static_cast<Card>(suit * 10);
        // Both the cavallo and the re must be somewhere in the seat's column.
        held[suit] = seatHolds(s, seat, static_cast<Card>(base + Cavallo)) && seatHolds(s, seat, static_cast<Card>(base + Re));
    }
    return settleMarriages(s, s.sideOf(seat), held, texts);
}

Suit seatTrumpChoice(const TableState& s, int seat) {
    Suit chosen = EmptySlot;
    if (seat < 0 || seat > 3) return chosen;
    for (Suit suit = 0; suit < 4; ++suit) {
        if (!s.trumpCandidate[suit]) continue;
        for (int k = 0; k < 10; ++k) {
            const Card c = seatCard(s, seat, k);
            // Later suits overwrite earlier ones, so the highest-numbered candidate suit held
            // wins. Example: candidates 1 and 3, both held, give 3.
            if (isCard(c) && s.tables.suitOf[c] == suit) chosen = suit;
        }
    }
    return chosen;
}

FourSeatExchanges exchangeAtFourSeats(TableState& s, int dealer) {
    FourSeatExchanges out;
    if (!isCard(s.deck[0]) || dealer < 0 || dealer > 3) return out;
    // Twice, so that a seven given for a high card can go on to the holder of the two.
    for (int pass = 0; pass < 2; ++pass) {
        for (int seat = 0; seat < 4; ++seat) {
            const Card bottom = s.deck[0];
            const Card wanted = exchangerFor(s, bottom);
            // Once the bottom card asks for nothing, the rest of this pass is skipped.
            if (wanted == EmptySlot) break;
            for (int k = 0; k < 10; ++k) {
                Card& held = seatSlot(s, seat, k);
                // Only the first matching slot is swapped. The new bottom is re-read for each
                // following seat: a seven given for a high card has strength 4 and so asks for the
                // two, from a later seat or in the second pass.
                if (held != wanted) continue;
                held = bottom;
                s.deck[0] = wanted;
                out.swaps.push_back({seat, wanted, bottom});
                break;
            }
        }
    }
    Card& tenth = seatSlot(s, dealer, 9);
    // When slot 9 already holds a card, dealerTakes stays EmptySlot.
    if (tenth == EmptySlot) {
        tenth = s.deck[0];
        out.dealerTakes = s.deck[0];
    }
    return out;
}

} // namespace qel
