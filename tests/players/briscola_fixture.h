#pragma once
// A compact Briscola position for the player tests: cards are written as rank and suit
// ("Ab" ace of bastoni, "3c" three of coppe, "Rs" re of spade; ranks A 2 3 4 5 6 7 F C R,
// suits b d c s), "-" is an empty hand slot. The mover is seat 1, the computer's seat.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/virtual_host.h"
#include "players/briscola_player.h"

namespace qel::test {

inline Card cardOf(const std::string& text) {
    static const std::string ranks = "A234567FCR";
    static const std::string suits = "bdcs";
    if (text == "-") return EmptySlot;
    const auto r = ranks.find(text.at(0));
    const auto s = suits.find(text.at(1));
    if (text.size() != 2 || r == std::string::npos || s == std::string::npos) {
        ADD_FAILURE() << "bad card text " << text;
        return EmptySlot;
    }
    return static_cast<Card>(s * 10 + r);
}

inline std::vector<Card> cardsOf(const std::string& text) {
    std::vector<Card> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(cardOf(word));
    return out;
}

// A host whose draws can be pinned to one value; it counts the draws.
class PinnedHost : public VirtualHost {
public:
    using VirtualHost::VirtualHost;
    double random() override {
        ++draws;
        return pinned ? *pinned : VirtualHost::random();
    }
    std::optional<double> pinned;
    int draws = 0;
};

struct Position {
    std::string hand{};        // the mover's slots
    std::string trick{};       // cards on the table, in play order
    std::string played{};      // cards of earlier tricks
    std::string bottom = "4s"; // deck[0]: the face-up card, giving the trump suit
    int talon = 20;
    int mine = 0;
    int theirs = 0;
    bool dbl = false;
    int tricksDone = 5;
    // Every random draw of the decision (0.99: the highest integers); empty: the seeded generator.
    std::optional<double> draws = 0.99;
};

// Lays the position out on a table state, mover seat 1.
inline void layOut(TableState& s, const Position& p) {
    s.game = GameKind::Briscola;
    s.tables = buildCardTables(GameKind::Briscola);
    s.variantChecked = {!p.dbl, p.dbl};
    s.applyVariant();
    s.abortFlag = false;
    s.noGame = false;
    s.moverSeat = 1;
    s.briscolaHandBase = 4;
    s.handBase = 10;
    s.hands.fill(EmptySlot);
    const auto hand = cardsOf(p.hand);
    for (std::size_t k = 0; k < hand.size() && k < 4; ++k) s.hands[4 + k] = hand[k];
    s.trick.fill(EmptySlot);
    const auto trick = cardsOf(p.trick);
    s.trickCount = static_cast<int>(trick.size());
    for (std::size_t k = 0; k < trick.size() && k < 4; ++k) s.trick[k] = trick[k];
    // In a two-seat trick the leader plays the even positions, so the mover, who plays
    // position trickCount, led when that number is even.
    s.leaderSeat = s.trickCount % 2 == 0 ? s.moverSeat : 1 - s.moverSeat;
    s.playedFlag.fill(false);
    for (Card c : cardsOf(p.played)) s.playedFlag[c] = true;
    for (Card c : trick) s.playedFlag[c] = true;
    s.deck.fill(EmptySlot);
    s.deck[0] = cardOf(p.bottom);
    s.talonCount = p.talon;
    s.trumpSuit = suitOfCard(s.deck[0]);
    s.handPoints = {p.theirs, p.mine};
    s.tricksDone = p.tricksDone;

    // A typo that names a card twice would describe an impossible position.
    std::vector<int> seen(DeckSize, 0);
    for (Card c : hand) if (c != EmptySlot) ++seen[c];
    for (Card c : trick) ++seen[c];
    for (Card c : cardsOf(p.played)) ++seen[c];
    if (p.talon > 0) ++seen[s.deck[0]];
    for (int c = 0; c < DeckSize; ++c) EXPECT_LE(seen[c], 1) << "card " << c << " appears twice";
}

// A table with a Briscola player on it.
struct BriscolaTable {
    TableState state;
    PinnedHost host{12345};
    PlayerFramework framework{state, host};
    BriscolaPlayer player{framework};

    explicit BriscolaTable(const Position& p) {
        layOut(state, p);
        host.pinned = p.draws;
    }
    int choose() { return player.ChooseBriscolaCard(); }
};

} // namespace qel::test
