#pragma once
// A compact Madrasso table for player tests: hands written as "Ab 3c Rs" (rank A 2 3 4 5 6 7
// F C R, suit b d c s), the computer (seat 1) to move, the opponent seat 0.
#include <gtest/gtest.h>

// Cases name only the fields they need; g++ 12 warns about the others although they have
// default values.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <sstream>
#include <string>
#include <vector>

#include "engine/virtual_host.h"
#include "players/madrasso_player.h"

namespace qel::test {

inline Card cardNamed(const std::string& name) {
    static const std::string ranks = "A234567FCR", suits = "bdcs";
    if (name.size() != 2 || ranks.find(name[0]) == std::string::npos || suits.find(name[1]) == std::string::npos) {
        ADD_FAILURE() << "bad card name " << name;
        return EmptySlot;
    }
    return static_cast<Card>(suits.find(name[1]) * 10 + ranks.find(name[0]));
}

inline std::vector<Card> cards(const std::string& text) {
    std::istringstream in(text);
    std::vector<Card> out;
    for (std::string word; in >> word;) out.push_back(cardNamed(word));
    return out;
}

struct Situation {
    std::string mine;            // the mover's hand, slot by slot ("--" leaves a slot empty)
    std::string theirs;          // the opponent's hand
    std::string led;             // the opponent's led card, empty when the mover leads
    int trump = EmptySlot;       // 0..3 or EmptySlot
    bool faceUp = true;          // deckCut: trump from the bottom card
    std::string bottom = "4c";
    int talon = 10;
    int tricks = 5;
    std::string played;          // cards played earlier in the hand
    std::string seen;            // cards the opponent was seen to draw
    std::string declared;        // suits whose marriage is declared, as letters "bc"
    std::string oppVoid;         // suits the opponent is known void in
    std::string lone;            // the opponent's voidDrawCard
    int myScore = 0, myPoints = 0, theirScore = 0, theirPoints = 0;
};

struct MadrassoTable {
    TableState s;
    VirtualHost host{7};
    PlayerFramework f{s, host};
    MadrassoPlayer player{f};

    explicit MadrassoTable(const Situation& x) {
        s.game = GameKind::Madrasso;
        s.tables = buildCardTables(GameKind::Madrasso);
        s.moverSeat = 1;
        s.handBase = 10;
        s.trumpSuit = static_cast<Suit>(x.trump);
        s.deckCut = x.faceUp;
        s.talonCount = x.talon;
        s.tricksDone = x.tricks;
        s.deck[0] = x.bottom.empty() ? EmptySlot : cardNamed(x.bottom);
        fillHand(1, x.mine);
        fillHand(0, x.theirs);
        for (Card c : cards(x.played)) s.playedFlag[c] = true;
        for (Card c : cards(x.seen)) s.seenInHand[c][0] = true;
        for (char su : x.declared) s.marriageDeclared[std::string("bdcs").find(su)] = true;
        for (char su : x.oppVoid) s.voidSuit[std::string("bdcs").find(su)][0] = true;
        if (!x.lone.empty()) s.voidDrawCard[0] = cardNamed(x.lone);
        s.matchScore = {x.theirScore, x.myScore};
        s.handPoints = {x.theirPoints, x.myPoints};
        if (x.led.empty()) {
            s.leaderSeat = 1;
            s.trickCount = 0;
        } else {
            s.leaderSeat = 0;
            s.trickCount = 1;
            s.trick[0] = cardNamed(x.led);
            s.playedFlag[s.trick[0]] = true;
        }
    }

    void fillHand(int seat, const std::string& text) {
        std::istringstream in(text);
        int k = 0;
        for (std::string word; in >> word && k < 10; ++k)
            s.hands[static_cast<std::size_t>(10 * seat + k)] = word == "--" ? EmptySlot : cardNamed(word);
    }

    Card mine(int slot) const { return s.hands[static_cast<std::size_t>(10 + slot)]; }
};

} // namespace qel::test
