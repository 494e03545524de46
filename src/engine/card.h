#pragma once
// Cards of the 40-card Italian deck and the per-game strength and point tables.
#include <array>
#include <cstdint>
#include <string>

namespace qel {

using Card = std::uint8_t;   // 0..39, or EmptySlot
using Suit = std::uint8_t;   // 0 bastoni, 1 danari, 2 coppe, 3 spade, or EmptySlot
using Rank = std::uint8_t;   // 0 ace, 1 two, 2 three, 3..6 four..seven, 7 fante, 8 cavallo, 9 re

inline constexpr std::uint8_t EmptySlot = 255;
inline constexpr int DeckSize = 40;

enum class GameKind : int { Briscola = 0, Tressette = 1, Madrasso = 2 };
enum class PlayerMode : int { Single = 0, Network2 = 1, Network4 = 2 };
enum class ConnectionKind : int { Direct = 0, GameServer2 = 1, GameServer4 = 2 };

constexpr Suit suitOfCard(Card c) { return static_cast<Suit>(c / 10); }
constexpr Rank rankOfCard(Card c) { return static_cast<Rank>(c % 10); }
constexpr bool isCard(int c) { return c >= 0 && c < DeckSize; }

// Suit names as used inside texts: each starts with one blank.
inline const std::array<std::string, 4> suitNames = {" bastoni", " danari", " coppe", " spade"};

// The three tables indexed by card, rebuilt for the game kind at the start of every hand.
struct CardTables {
    std::array<std::uint8_t, DeckSize> suitOf{};
    std::array<std::uint8_t, DeckSize> strengthOf{};
    std::array<std::uint8_t, DeckSize> pointsOf{};
    // The ranks from the strongest down, equal strengths in rank order: a walk over a suit in
    // this order meets its strongest cards first and can stop there.
    std::array<std::uint8_t, 10> ranksStrongestFirst{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
};

CardTables buildCardTables(GameKind game);

// Briscola and Madrasso count 120 in the deck, Tressette 32 thirds.
int deckPoints(const CardTables& tables);

} // namespace qel
