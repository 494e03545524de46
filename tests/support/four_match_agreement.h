#pragma once
// Four tables' records of one match: the same decks, trick winners and pair points in every
// hand, and the same final score (the records are absolute, so they compare directly).
#include <gtest/gtest.h>

#include <array>

#include "net/headless_four_seat.h"

namespace qel::testing {

inline void expectSameMatch(const std::array<const net::FourMatchRecord*, 4>& records) {
    const net::FourMatchRecord& reference = *records[0];
    ASSERT_GE(reference.hands.size(), 1u);
    for (std::size_t k = 1; k < 4; ++k) {
        const net::FourMatchRecord& other = *records[k];
        ASSERT_EQ(other.hands.size(), reference.hands.size()) << "table " << k;
        for (std::size_t h = 0; h < reference.hands.size(); ++h) {
            EXPECT_EQ(other.hands[h].deck, reference.hands[h].deck) << "table " << k << " hand " << h;
            EXPECT_EQ(other.hands[h].trickWinners, reference.hands[h].trickWinners) << "table " << k << " hand " << h;
            EXPECT_EQ(other.hands[h].pairPoints, reference.hands[h].pairPoints) << "table " << k << " hand " << h;
        }
        EXPECT_EQ(other.pairScore, reference.pairScore) << "table " << k;
    }
}

} // namespace qel::testing
