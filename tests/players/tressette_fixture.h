#pragma once
// A compact description of a two-seat Tressette position, seen from seat 1 (the mover), and
// the player's answer to it.
#include <string>
#include <vector>

#include "engine/virtual_host.h"
#include "players/tressette_player.h"

namespace qel::testing_tressette {

enum Rank : int { Ace, Two, Three, Four, Five, Six, Seven, Fante, Cavallo, Re };
constexpr Card ba(int r) { return static_cast<Card>(r); }
constexpr Card da(int r) { return static_cast<Card>(10 + r); }
constexpr Card co(int r) { return static_cast<Card>(20 + r); }
constexpr Card sp(int r) { return static_cast<Card>(30 + r); }
constexpr Suit Bastoni = 0, Danari = 1, Coppe = 2, Spade = 3;

struct Spot {
    std::vector<Card> mine{};  // seat 1's hand, slots 0..
    std::vector<Card> theirs{};  // seat 0's hand (read by the player only once the talon is empty)
    Card led = EmptySlot;      // seat 0's card on the table; EmptySlot: seat 1 leads
    int talon = 20;            // with 0, every card in neither hand nor on the table counts as played
    int tricks = 0;
    std::vector<Card> played{};
    std::vector<Card> seen{};  // cards seat 0 was seen to draw (still in its hand)
    std::vector<Suit> oppVoid{};
    Card lone = EmptySlot;     // seat 0's voidDrawCard
    Suit lastLed = EmptySlot;  // seat 0's suitLastLed
    int myMatch = 0, myHand = 0, theirMatch = 0, theirHand = 0;
    int target = 93;
};

inline void setUp(TableState& s, const Spot& spot) {
    s = TableState{};
    s.game = GameKind::Tressette;
    s.tables = buildCardTables(GameKind::Tressette);
    s.noGame = false;
    s.abortFlag = false;
    s.moverSeat = 1;
    s.handBase = 10;
    s.tressetteTarget = spot.target;
    s.talonCount = spot.talon;
    s.tricksDone = spot.tricks;
    for (std::size_t k = 0; k < spot.mine.size(); ++k) s.hands[10 + k] = spot.mine[k];
    for (std::size_t k = 0; k < spot.theirs.size(); ++k) s.hands[k] = spot.theirs[k];
    if (spot.led != EmptySlot) {
        s.trick[0] = spot.led;
        s.trickCount = 1;
        s.leaderSeat = 0;
        s.playedFlag[spot.led] = true;
    } else {
        s.leaderSeat = 1;
    }
    for (Card c : spot.played) s.playedFlag[c] = true;
    if (spot.talon == 0) {
        for (int c = 0; c < DeckSize; ++c) {
            bool inHand = false;
            for (Card h : s.hands) inHand = inHand || h == c;
            if (!inHand) s.playedFlag[static_cast<std::size_t>(c)] = true;
        }
    }
    for (Card c : spot.seen) s.seenInHand[c][0] = true;
    for (Suit u : spot.oppVoid) s.voidSuit[u][0] = true;
    s.voidDrawCard[0] = spot.lone;
    s.suitLastLed[0] = spot.lastLed;
    s.matchScore = {spot.theirMatch, spot.myMatch};
    s.handPoints = {spot.theirHand, spot.myHand};
}

struct Answer {
    int slot = EmptySlot;
    Card card = EmptySlot;
    std::string rule;
};

struct TressetteBench {
    TableState s;
    VirtualHost host{11};
    PlayerFramework f{s, host};
    TressettePlayer player{f};

    Answer choose(const Spot& spot) {
        setUp(s, spot);
        Answer a;
        a.slot = player.ChooseTressetteCard();
        if (a.slot != EmptySlot) a.card = s.hands[static_cast<std::size_t>(10 + a.slot)];
        // The list's rule, and "+K1x" when the final correction chose again.
        a.rule = std::string(player.listRule());
        if (!player.correction().empty()) a.rule += "+" + std::string(player.correction());
        return a;
    }
};

} // namespace qel::testing_tressette
