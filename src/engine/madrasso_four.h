#pragma once
// Madrasso at the four-seat table: marriages read from a seat's column of seatHands and
// credited to its side, the trump choice among them, and the exchange of the bottom card.
#include <vector>

#include "engine/madrasso.h"

namespace qel {

// A seat's marriages: declared for its side (the prefix "You:" for the own side, "2nd: "
// otherwise), or trump candidates while the trump is not known yet.
MarriageReport examineSeatMarriages(TableState& s, int seat, const MadrassoTexts& texts = {});

// The computer's choice among the candidates for a seat: the last candidate suit it holds.
Suit seatTrumpChoice(const TableState& s, int seat);

struct SeatExchange {
    int seat = 0;
    Card given = EmptySlot;  // the seat's card, now the bottom card
    Card taken = EmptySlot;  // the bottom card it took
};

struct FourSeatExchanges {
    std::vector<SeatExchange> swaps;  // the two and the seven, in order
    Card dealerTakes = EmptySlot;     // the dealer's tenth card: the bottom card at the end
};

// With the deck cut every computer knows all four hands, so all of them work the exchange out
// the same way: twice over the seats in order, the holder of the two (bottom four to seven) or
// of the seven (bottom fante and above) of the bottom suit takes the bottom card; then the
// dealer takes the bottom card as its tenth card (slot 10).
FourSeatExchanges exchangeAtFourSeats(TableState& s, int dealer);

} // namespace qel
