#pragma once
// The four-seat table as plain functions: where each seat sits on the screen, the four-seat
// deals, the winner of a four-card trick, the seat names and the player list.
#include <array>
#include <string>
#include <vector>

#include "engine/card.h"
#include "engine/table_state.h"

namespace qel {

inline constexpr int FourSeats = 4;

// Screen position of a seat: 2 bottom (own), 0 top (partner), 3 left, 1 right; with the
// counter-clockwise view positions 1 and 3 change places.
int viewPosition(int seat, int mySeat, bool counterClockwise);

// The seat whose card lies at trick position p of a trick led by leader.
inline int seatAtTrickPosition(int leader, int p) { return (leader + p) % FourSeats; }

// One card of a four-seat deal: the seat and its 1-based slot.
struct FourDealStep {
    int seat = 0;
    int slot = 0;
    bool revealBottom = false;  // shows the bottom card between the halves instead of a card
};

// Briscola: 3 cards each from the first player on. Tressette and Madrasso: 5 at a time in two
// rounds when the deck was cut (the bottom card shown between them, Madrasso's 40th card not
// dealt), 10 at a time otherwise.
std::vector<FourDealStep> fourSeatDeal(GameKind game, bool deckCut, int firstPlayer);

// Position 0..3 in the trick of the card that wins it: the led suit's strongest card, or in
// Briscola and Madrasso the strongest trump.
int fourTrickWinnerPosition(const TableState& state);

// The seats that draw after a Briscola trick: the winner first, then in seat order.
std::array<int, FourSeats> fourSeatDrawOrder(int winner);

// The name in a lobby entry: the text after its first blank (empty without a blank).
std::string playerNamePart(const std::string& entry);
// The same with its blank: " name" (used after the server's own name in announcements).
std::string entryFromFirstBlank(const std::string& entry);

// The status list igimena: "(seat + 1) name" per named seat, the turn mark on turnSeat
// (-1: nobody), each line ending with a line break.
std::string seatPlayerList(const std::array<std::string, 4>& seatNames, int turnSeat, const std::string& turnMark);

} // namespace qel
