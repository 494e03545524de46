/*
 * Plain functions for the four-seat table with no shared state: each one works only from its
 * arguments or from a TableState it reads. They map seats to screen positions, list the cards of a
 * deal in order, find the winning position of a four-card trick, give the draw order and build the
 * lobby's name texts.
 */
#include "engine/four_seats.h"

namespace qel {

int viewPosition(int seat, int mySeat, bool counterClockwise) {
    // Adding FourSeats before the second modulo keeps v in 0..3 when the difference is negative.
    // Seat 0 with mySeat 3 gives -1, then 3. One's own seat always gives 2.
    const int v = ((seat - mySeat + 2) % FourSeats + FourSeats) % FourSeats;
    if (counterClockwise && (v == 1 || v == 3)) return 4 - v;
    return v;
}

std::vector<FourDealStep> fourSeatDeal(GameKind game, bool deckCut, int firstPlayer) {
    std::vector<FourDealStep> steps;
    // Card n, counted from 1, goes to the seat (n - 1) / perSeat places after firstPlayer. In
    // Briscola, card 4 goes to firstPlayer + 1 at slot 1.
    auto seatOf = [firstPlayer](int n, int perSeat) { return (firstPlayer + (n - 1) / perSeat) % FourSeats; };
    if (game == GameKind::Briscola) {
        for (int n = 1; n <= 12; ++n) steps.push_back({seatOf(n, 3), (n - 1) % 3 + 1, false});
        return steps;
    }
    if (!deckCut) {
        for (int n = 1; n <= 40; ++n) steps.push_back({seatOf(n, 10), (n - 1) % 10 + 1, false});
        return steps;
    }
    for (int n = 1; n <= 20; ++n) steps.push_back({seatOf(n, 5), (n - 1) % 5 + 1, false});
    steps.push_back({0, 0, true});
    const int last = game == GameKind::Madrasso ? 39 : 40;
    // Slots 6 to 10 come after the bottom card is shown. Madrasso stops at 39, so cards 36 to 39
    // give the fourth seat only slots 6 to 9.
    for (int n = 21; n <= last; ++n) steps.push_back({seatOf(n - 20, 5), (n - 21) % 5 + 6, false});
    return steps;
}

int fourTrickWinnerPosition(const TableState& s) {
    const auto& t = s.tables;
    // Tressette ignores the trump, as does a hand with no trump chosen yet.
    const bool trumps = s.game != GameKind::Tressette && s.trumpSuit != EmptySlot;
    auto isTrump = [&](Card c) { return trumps && t.suitOf[c] == s.trumpSuit; };
    int best = 0;
    // Position 0 leads. A later card takes over only by being higher in the holder's suit, or by
    // being a trump over a non-trump, so an off-suit non-trump never wins. A position with no card
    // is skipped.
    for (int c = 1; c < FourSeats; ++c) {
        const Card challenger = s.trick[static_cast<std::size_t>(c)];
        const Card holder = s.trick[static_cast<std::size_t>(best)];
        if (!isCard(challenger) || !isCard(holder)) continue;
        const bool sameSuitHigher =
            t.suitOf[challenger] == t.suitOf[holder] && t.strengthOf[challenger] > t.strengthOf[holder];
        if (sameSuitHigher || (isTrump(challenger) && !isTrump(holder))) best = c;
    }
    return best;
}

std::array<int, FourSeats> fourSeatDrawOrder(int winner) {
    std::array<int, FourSeats> order{};
    // Winner 2 gives the order 2, 3, 0, 1.
    for (int k = 0; k < FourSeats; ++k) order[static_cast<std::size_t>(k)] = (winner + k) % FourSeats;
    return order;
}

std::string playerNamePart(const std::string& entry) {
    const auto blank = entry.find(' ');
    // The entry "3 a b" gives "a b", and entryFromFirstBlank gives " a b". Without a blank, both
    // return an empty string.
    return blank == std::string::npos ? std::string() : entry.substr(blank + 1);
}

std::string entryFromFirstBlank(const std::string& entry) {
    const auto blank = entry.find(' ');
    return blank == std::string::npos ? std::string() : entry.substr(blank);
}

std::string seatPlayerList(const std::array<std::string, 4>& seatNames, int turnSeat, const std::string& turnMark) {
    std::string list;
    for (int s = 0; s < FourSeats; ++s) {
        const std::string& name = seatNames[static_cast<std::size_t>(s)];
        // Seats without a name are left out, but the others keep their seat + 1 number. A turnSeat
        // of -1 never matches.
        if (name.empty()) continue;
        list += "(" + std::to_string(s + 1) + ") " + playerNamePart(name);
        if (s == turnSeat) list += turnMark;
        list += "\n";
    }
    return list;
}

} // namespace qel
