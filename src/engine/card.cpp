/*
 * Turns per-rank strength and point tables into per-card suit, strength and point tables, so rules
 * can look up a card directly. Tressette gets its own strengths and points counted in thirds.
 * Every other kind, Madrasso included, gets the Briscola tables.
 */
#include "engine/card.h"

#include <algorithm>

namespace qel {
namespace {
// Indexed by rank: ace, two, three, four, five, six, seven, fante, cavallo, re.
constexpr std::array<std::uint8_t, 10> briscolaStrength = {9, 0, 8, 1, 2, 3, 4, 5, 6, 7};
// Ace 11, three 10, re 4, cavallo 3, fante 2, others 0: each suit sums to 30, so the deck counts
// 120.
constexpr std::array<std::uint8_t, 10> briscolaPoints = {11, 0, 10, 0, 0, 0, 0, 2, 3, 4};
constexpr std::array<std::uint8_t, 10> tressetteStrength = {7, 8, 9, 0, 1, 2, 3, 4, 5, 6};
// Points in thirds: the ace gives 3; two, three, fante, cavallo and re give 1 each. That is 8 a
// suit and 32 for the deck.
constexpr std::array<std::uint8_t, 10> tressetteThirds = {3, 1, 1, 0, 0, 0, 0, 1, 1, 1};

CardTables tablesOf(const std::array<std::uint8_t, 10>& strength, const std::array<std::uint8_t, 10>& points) {
    CardTables t;
    for (int c = 0; c < DeckSize; ++c) {
        t.suitOf[c] = suitOfCard(static_cast<Card>(c));
        t.strengthOf[c] = strength[rankOfCard(static_cast<Card>(c))];
        t.pointsOf[c] = points[rankOfCard(static_cast<Card>(c))];
    }
    // The sort is stable, so equal strengths keep rank order. With Briscola strengths the order is
    // ace, three, re, cavallo, fante, seven, six, five, four, two.
    std::stable_sort(t.ranksStrongestFirst.begin(), t.ranksStrongestFirst.end(),
                     [&](std::uint8_t a, std::uint8_t b) { return strength[a] > strength[b]; });
    return t;
}

} // namespace

CardTables buildCardTables(GameKind game) {
    // Built once per kind: every hand asks for them.
    static const CardTables briscola = tablesOf(briscolaStrength, briscolaPoints);
    static const CardTables tressette = tablesOf(tressetteStrength, tressetteThirds);
    return game == GameKind::Tressette ? tressette : briscola;
}

int deckPoints(const CardTables& tables) {
    int sum = 0;
    for (auto p : tables.pointsOf) sum += p;
    return sum;
}

} // namespace qel
