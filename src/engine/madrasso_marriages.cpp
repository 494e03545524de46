// Marriages of re and cavallo, and the choice of trump when the deck was not split.
#include "engine/madrasso.h"

#include <cstdint>

namespace qel {
namespace {

constexpr Rank Cavallo = 8;
constexpr Rank Re = 9;
constexpr int MarriageValue = 20;
constexpr int TrumpMarriageValue = 40;

Card seatCard(const TableState& s, int seat, int slot) {
    return s.hands[static_cast<std::size_t>(TableState::handBaseOf(seat) + slot)];
}

bool seatHoldsSuit(const TableState& s, int seat, Suit suit) {
    for (int k = 0; k < 10; ++k) {
        const Card c = seatCard(s, seat, k);
        if (isCard(c) && s.tables.suitOf[c] == suit) return true;
    }
    return false;
}

// The seat's cards as bits, bit c for card c: the marriages are looked for before every
// decision, and one pass over the row answers all four suits.
std::uint64_t rowBits(const TableState& s, int seat) {
    std::uint64_t bits = 0;
    for (int k = 0; k < 10; ++k) {
        const Card c = seatCard(s, seat, k);
        if (isCard(c)) bits |= std::uint64_t{1} << c;
    }
    return bits;
}

bool holdsMarriage(std::uint64_t row, Suit suit) {
    const std::uint64_t pair = (std::uint64_t{1} << (suit * 10 + Cavallo)) | (std::uint64_t{1} << (suit * 10 + Re));
    return (row & pair) == pair;
}

} // namespace

MarriageReport settleMarriages(TableState& s, int side, const std::array<bool, 4>& held, const MadrassoTexts& texts) {
    MarriageReport r;
    s.trumpCandidate.fill(false);
    const bool trumpKnown = s.deckCut || s.trumpSuit != EmptySlot;
    for (Suit suit = 0; suit < 4; ++suit) {
        if (!held[suit] || s.marriageDeclared[suit] || s.matchOver) continue;
        if (!trumpKnown) {
            s.trumpCandidate[suit] = true;
            continue;
        }
        const int value = suit == s.trumpSuit ? TrumpMarriageValue : MarriageValue;
        s.marriageDeclared[suit] = true;
        s.matchScore[static_cast<std::size_t>(side)] += value;
        r.declared[suit] = true;
        r.points += value;
        r.label4Lines += (side == 0 ? texts.you : texts.second) + std::to_string(value) + suitNames[suit] +
                         texts.lineBreak;
    }
    bool anyDeclared = false, anyCandidate = false;
    for (Suit suit = 0; suit < 4; ++suit) {
        anyDeclared = anyDeclared || s.marriageDeclared[suit];
        anyCandidate = anyCandidate || s.trumpCandidate[suit];
    }
    r.refreshScores = anyDeclared;
    r.chooseTrump = !anyDeclared && anyCandidate;
    return r;
}

MarriageReport examineMarriages(TableState& s, int seat, const MadrassoTexts& texts) {
    if (seat < 0 || seat > 1) return {};
    std::array<bool, 4> held{};
    const std::uint64_t row = rowBits(s, seat);
    for (Suit suit = 0; suit < 4; ++suit) held[suit] = holdsMarriage(row, suit);
    return settleMarriages(s, seat, held, texts);
}

Suit computerTrumpChoice(const TableState& s, int seat) {
    Suit chosen = EmptySlot;
    if (seat < 0 || seat > 1) return chosen;
    for (Suit suit = 0; suit < 4; ++suit)
        if (s.trumpCandidate[suit] && seatHoldsSuit(s, seat, suit)) chosen = suit;
    return chosen;
}

Suit trumpFromDialog(const std::array<bool, 4>& selected, const std::array<bool, 4>& enabled) {
    for (Suit suit = 0; suit < 4; ++suit)
        if (selected[suit]) return enabled[suit] ? suit : EmptySlot;
    return EmptySlot;
}

MarriageReport applyChosenTrump(TableState& s, int seat, Suit suit, const MadrassoTexts& texts) {
    if (suit > 3) return {};
    s.trumpSuit = suit;
    return examineMarriages(s, seat, texts);
}

} // namespace qel
