// Marriages of re and cavallo, and the choice of trump when the deck was not split.
#include "engine/madrasso.h"

#include <array>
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

// Per card code, its bit among the eight cards that make marriages: bit 2 x suit for the
// cavallo, the next for the re; nothing for any other code. The marriages are looked for
// before every decision, and one pass over the row with this table answers all four suits.
constexpr std::array<std::uint8_t, 256> marriageBits = [] {
    std::array<std::uint8_t, 256> bits{};
    for (int suit = 0; suit < 4; ++suit) {
        bits[static_cast<std::size_t>(suit * 10 + Cavallo)] = static_cast<std::uint8_t>(1u << (2 * suit));
        bits[static_cast<std::size_t>(suit * 10 + Re)] = static_cast<std::uint8_t>(2u << (2 * suit));
    }
    return bits;
}();

unsigned marriageCardsHeld(const TableState& s, int seat) {
    unsigned bits = 0;
    for (int k = 0; k < 10; ++k) bits |= marriageBits[seatCard(s, seat, k)];
    return bits;
}

bool holdsMarriage(unsigned held, Suit suit) { return ((held >> (2 * suit)) & 3u) == 3u; }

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
    const unsigned cards = marriageCardsHeld(s, seat);
    // Without a marriage in hand nothing is declared or offered: only the flags are cleared.
    if ((cards & (cards >> 1) & 0x55u) == 0) {
        MarriageReport r;
        s.trumpCandidate.fill(false);
        for (Suit suit = 0; suit < 4; ++suit) r.refreshScores = r.refreshScores || s.marriageDeclared[suit];
        return r;
    }
    for (Suit suit = 0; suit < 4; ++suit) held[suit] = holdsMarriage(cards, suit);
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
