#pragma once
// Sorting of the ten-card hands of Tressette and Madrasso: spade, coppe, danari, bastoni, and
// within a suit the strongest first. The order is worked out as a list of exchanges of two
// slots, so that the presentation can show each exchange (swapHandCards) as it happens.
#include <array>
#include <cstddef>

#include "engine/card.h"
#include "engine/table_state.h"

namespace qel {

struct HandSwap {
    int i;  // slots of the seat's row, 0..9 (no initialisers: a list holds 90 of them unused)
    int j;
    bool operator==(const HandSwap&) const = default;
};

// The exchanges of one sorting, kept in place: a hand is sorted after every draw, and a list
// on the heap each time cost more than the sorting. Two passes over ten slots make at most
// 45 exchanges each.
class HandSwaps {
public:
    static constexpr std::size_t Capacity = 90;
    void push_back(HandSwap swap) { items_[size_++] = swap; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const HandSwap* begin() const { return items_.data(); }
    const HandSwap* end() const { return items_.data() + size_; }

private:
    std::array<HandSwap, Capacity> items_;  // only [0, size_) is ever read
    std::size_t size_ = 0;
};

// Exchanges that sort a whole row: first by suit, then by strength within each suit.
HandSwaps fullSortSwaps(std::array<Card, 10> row, const CardTables& tables);

// Exchanges that move the card newly drawn into slot n to its place among sorted cards, by
// neighbour exchanges only.
HandSwaps placeDrawnCardSwaps(std::array<Card, 10> row, int n, const CardTables& tables);

// What decides whether a hand is sorted at all (options and connection, outside TableState).
struct SortConditions {
    bool sortOption = true;            // "Sort the cards"
    bool computerInsteadOfYou = false; // op26
    bool learnMode = false;            // op27
    bool connected = false;            // a direct connection is up
    int partnerProtocolLevel = 0;      // two-player network partner
};

// The conditions under which sortHand touches seat q's hand.
bool handIsSorted(const TableState& s, int seat, const SortConditions& c);

// The seat's row in hands: 10 x seat with two players, the own hand [0..9] with four.
int sortRowBase(const TableState& s, int seat);

// Exchanges two cards of a seat's hand (the state part of swapHandCards).
void swapHandCards(TableState& s, int seat, int i, int j);

// sortHand: the exchanges for seat q after a deal (whole hand, also always with four players)
// or after a draw into newSlot (that card only). Nothing when the hand is not to be sorted.
HandSwaps planSortHand(const TableState& s, int seat, int newSlot, const SortConditions& c);

// Plans and applies the exchanges; with four players and the own seat to move, the sorted
// hand is copied into seatHands. Returns the exchanges for the animation.
HandSwaps sortHand(TableState& s, int seat, int newSlot, const SortConditions& c);

} // namespace qel
