// The exchange of the two and the seven of trump for the face-up bottom card.
#include "engine/madrasso.h"

#include <cstring>

namespace qel {
namespace {

constexpr Rank Two = 1;
constexpr Rank Seven = 6;
constexpr int SevenStrength = 4;

// The card that may take the bottom card: the two for a four to seven, the seven for a
// fante or better; nothing for the two itself.
Card exchangerFor(const TableState& s, Card bottom) {
    const int strength = s.tables.strengthOf[bottom];
    const auto base = static_cast<Card>(suitOfCard(bottom) * 10);
    if (strength >= 1 && strength <= SevenStrength) return static_cast<Card>(base + Two);
    if (strength > SevenStrength) return static_cast<Card>(base + Seven);
    return EmptySlot;
}

// The card memory follows the swap: a card the seat was seen to draw and now gives away is
// replaced, in what the opponent knows, by the face-up card it takes.
void followInMemory(TableState& s, const MadrassoExchange& e) {
    const auto seat = static_cast<std::size_t>(e.seat);
    if (s.seenInHand[e.given][seat]) {
        s.seenInHand[e.given][seat] = false;
        s.seenInHand[e.taken][seat] = true;
    }
    if (s.voidDrawCard[seat] == e.given) s.voidDrawCard[seat] = e.taken;
}

bool tryExchange(TableState& s, int seat, std::vector<MadrassoExchange>& out) {
    const Card bottom = s.deck[0];
    if (!isCard(bottom)) return false;
    const Card wanted = exchangerFor(s, bottom);
    if (wanted == EmptySlot) return false;
    // Looked for at every draw of a hand: one search of the row's bytes.
    const Card* row = s.hands.data() + TableState::handBaseOf(seat);
    if (const void* at = std::memchr(row, wanted, 10)) {
        const int index = TableState::handBaseOf(seat) + static_cast<int>(static_cast<const Card*>(at) - row);
        s.hands[static_cast<std::size_t>(index)] = bottom;
        s.deck[0] = wanted;
        out.push_back({seat, index, wanted, bottom});
        followInMemory(s, out.back());
        return true;
    }
    return false;
}

} // namespace

std::vector<MadrassoExchange> exchangeTwoAndSeven(TableState& s, bool bottomVisible) {
    std::vector<MadrassoExchange> done;
    const int talonBeforeDraw = s.talonCount + 1;
    if (!bottomVisible || !s.deckCut || talonBeforeDraw <= 2) return done;
    // Nearly always neither hand holds the card the face-up card asks for; then no pass
    // below could exchange anything, since only an exchange changes the face-up card.
    if (isCard(s.deck[0])) {
        const Card wanted = exchangerFor(s, s.deck[0]);
        if (wanted == EmptySlot || std::memchr(s.hands.data(), wanted, 2 * 10) == nullptr) return done;
    }
    // Twice, so that a seven just given for a high card can go on to the holder of the two.
    for (int pass = 0; pass < 2; ++pass)
        for (int seat = 0; seat < 2; ++seat) tryExchange(s, seat, done);
    return done;
}

bool madrassoResortAfterExchange(const TableState& s) { return s.talonCount < 21; }

} // namespace qel
