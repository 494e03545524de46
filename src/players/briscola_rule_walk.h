#pragma once
// A rule table walked as straight-line code. The table stays the one description of the rules
// (the tests read its rows); each position in the trick gets its own walk, made at compile
// time from the rows that may fire there, so every condition and candidate test is a direct
// call the compiler can inline instead of a call through the row. The walk tries the same
// rules in the same order as firstBriscolaRule, so it chooses the same slot with the same draws.
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "players/briscola_rules.h"

namespace qel::briscola_walk {

// The indexes, in table order, of the rows of Rules that may fire at Position.
template <const auto& Rules, unsigned Position>
constexpr auto rowsAt() {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const BriscolaRule& rule : Rules)
            if (rule.positions & Position) ++n;
        return n;
    }();
    std::array<std::size_t, count> rows{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < Rules.size(); ++i)
        if (Rules[i].positions & Position) rows[k++] = i;
    return rows;
}

template <Pick How, auto Walk>
inline int pickFrom(const BriscolaTerms& x, unsigned bits) {
    SlotList c;
    for (int s = 0; bits != 0; ++s, bits >>= 1)
        if (bits & 1u) c.add(s);
    if constexpr (How == Pick::First) return c.first();
    if constexpr (How == Pick::MostPoints) return pickMostPoints(x, c);
    if constexpr (How == Pick::LeastPoints) return pickLeastPoints(x, c);
    if constexpr (How == Pick::Strongest) return pickStrongest(x, c);
    if constexpr (How == Pick::Weakest) return pickWeakest(x, c);
    if constexpr (How == Pick::Walk) {
        if constexpr (Walk == nullptr) return EmptySlot;
        else return Walk(x, c);
    }
    return EmptySlot;
}

// One row tried: its condition, its candidates among the slots of its kind, its pick.
template <const auto& Rules, std::size_t Row>
inline int tryRow(BriscolaTerms& x) {
    constexpr auto applies = Rules[Row].applies;
    constexpr auto candidate = Rules[Row].candidate;
    constexpr Among among = Rules[Row].among;
    if constexpr (applies != nullptr)
        if (!applies(x)) return EmptySlot;
    unsigned asked = among == Sides ? x.sideSlots() : among == Trumps ? x.trumpSlots() : x.sideSlots() | x.trumpSlots();
    unsigned bits = 0;
    for (int s = 0; asked != 0; ++s, asked >>= 1)
        if ((asked & 1u) && candidate(x, s)) bits |= 1u << s;
    if (bits == 0) return EmptySlot;  // the usual outcome
    return pickFrom<Rules[Row].pick, Rules[Row].walk>(x, bits);
}

template <const auto& Rules, unsigned Position, std::size_t... K>
inline int walkRows(BriscolaTerms& x, std::string_view& name, std::index_sequence<K...>) {
    [[maybe_unused]] constexpr auto rows = rowsAt<Rules, Position>();
    int slot = EmptySlot;
    // Left to right, stopping at the first row that chooses.
    (void)((slot = tryRow<Rules, rows[K]>(x), slot != EmptySlot ? (name = Rules[rows[K]].name, true) : false) ||
           ...);
    return slot;
}

template <const auto& Rules, unsigned Position>
int walkAt(BriscolaTerms& x, std::string_view& name) {
    return walkRows<Rules, Position>(x, name, std::make_index_sequence<rowsAt<Rules, Position>().size()>{});
}

// The first row of Rules that chooses a slot at the mover's position, as firstBriscolaRule.
template <const auto& Rules>
int firstRow(BriscolaTerms& x, std::string_view& name) {
    switch (positionOf(x)) {
    case Ordinary0: return walkAt<Rules, Ordinary0>(x, name);
    case Ordinary1: return walkAt<Rules, Ordinary1>(x, name);
    case Double0: return walkAt<Rules, Double0>(x, name);
    case Double1: return walkAt<Rules, Double1>(x, name);
    case Double2: return walkAt<Rules, Double2>(x, name);
    case Double3: return walkAt<Rules, Double3>(x, name);
    }
    return EmptySlot;
}

} // namespace qel::briscola_walk
