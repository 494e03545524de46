// A four-seat table at seat 0 fed through dispatchFour, as its connections would feed it: what
// arrives while the table is busy with an earlier message (the window animates another seat's
// card while events, and so more messages, keep coming in; every wait of a hand pumps the same
// way), and the Madrasso trump choice of a hand dealt without a split.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/table.h"
#include "net/four_player_link.h"
#include "net/reactor_virtual_host.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace qel::net {
namespace {

// Throwing another seat's card takes a while; `during` is what arrives meanwhile (once).
class SlowThrow : public PacingAnimator {
public:
    std::function<void()> during;
    void throwFromSeat(int, int) override {
        if (auto arrive = std::exchange(during, nullptr)) arrive();
    }
};

struct FourArrivals : ::testing::Test {
    FourArrivals() {
        table.setNetSeam(&link);
        table.setAnimator(&animator);
        table.soundOn = false;
        table.startUp();
        table.selectPlayerMode(static_cast<int>(PlayerMode::Network4));
    }

    // A hand just dealt at seat 0, led by `leader`; hands[k] goes to seat k.
    void dealtHand(GameKind game, int leader, const std::array<Card, 4>& hands, int leaderPairScore = 0) {
        TableState& s = table.state();
        s.playerMode = PlayerMode::Network4;
        s.game = game;
        s.tables = buildCardTables(game);
        s.noGame = s.abortFlag = s.dealPending = false;
        s.mySeat = 0;
        s.leaderSeat = s.moverSeat = leader;
        s.trickCount = s.tricksDone = 0;
        s.deckCut = true;
        s.trumpSuit = 0;
        s.playedFlag.fill(false);
        s.marriageDeclared.fill(false);
        s.trick.fill(EmptySlot);
        for (auto& row : s.seatHands) row.fill(EmptySlot);
        for (int seat = 0; seat < 4; ++seat) s.seatHands[0][static_cast<std::size_t>(seat)] = hands[static_cast<std::size_t>(seat)];
        s.hands.fill(EmptySlot);
        s.hands[0] = hands[0];
        s.matchScore = {0, 0};
        s.matchScore[static_cast<std::size_t>(s.sideOf(leader))] = leaderPairScore;
        s.handPoints = {0, 0};
        s.mayPlay4 = true;
        s.myTurn = false;
        scene.cmdCont.visible = false;
    }

    // Runs the wait for the deal; the first pump brings `arrival` from client 1. False when
    // the wait would have gone on for ever (cut short after a few hundred pumps).
    bool waitForDealReturns(const std::string& arrival) {
        int pumps = 0;
        link.idle = [&] {
            if (pumps++ == 0) link.dispatchFour(1, arrival);
            if (pumps > 300) table.state().abortFlag = true;
            host.idle(1);
        };
        link.waitForPeerDeal();
        return !table.state().abortFlag;
    }

    PollReactor reactor;
    modSocketMaster sockets{reactor};
    ReactorVirtualHost host{reactor, 5};
    Scene scene;
    OptionsModel options;
    Table table{host, scene, options};
    FourPlayerLink link{table, sockets};
    SlowThrow animator;
};

// The three deal-done messages and the leader's card can come in one read. When that card ends
// the match (a Madrasso pair already past 400), the wait for the deal must still return.
TEST_F(FourArrivals, TheDealWaitSeesTheDealDoneThatCameWithTheMatchEndingCard) {
    struct Case {
        const char* name;
        int leaderPairScore;
        bool matchEnds;
    };
    for (const Case& c : {Case{"the match goes on", 0, false}, Case{"the card ends the match", 401, true}}) {
        SCOPED_TRACE(c.name);
        dealtHand(GameKind::Madrasso, 1, {1, 23, 5, 37}, c.leaderPairScore);
        EXPECT_TRUE(waitForDealReturns(":sys0KGMZ89|:sys0KGMZ89|:sys0KGMZ89|:sys0999123|"));
        EXPECT_EQ(table.state().trickCount, 1) << "the card was laid";
        EXPECT_EQ(table.state().matchOver, c.matchEnds);
        table.newGame();
    }
}

// While a seat's card is still being thrown, the acknowledgements of the two other computers
// and the next seat's card come in. They are acted on after the throw, in their order.
TEST_F(FourArrivals, WhatArrivesDuringAThrowIsActedOnAfterIt) {
    struct Case {
        const char* name;
        int leader;
        const char* during;
        int cardsOnTable;
        bool ownTurn;
    };
    const Case cases[] = {
        {"the next seat's card", 1, ":sys0999199|:sys0999199|:sys0999105|", 2, false},
        {"the last acknowledgement before this seat's turn", 3, ":sys0999199|:sys0999199|", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealtHand(GameKind::Tressette, c.leader, {1, 23, 5, 37});
        const std::string during = c.during;
        animator.during = [&] { link.dispatchFour(2, during); };
        link.dispatchFour(1, ":sys09991" + std::to_string(table.state().seatHands[0][static_cast<std::size_t>(c.leader)]) + "|");
        EXPECT_EQ(table.state().trickCount, c.cardsOnTable);
        EXPECT_EQ(table.state().trick[0], table.state().seatHands[0][static_cast<std::size_t>(c.leader)]);
        if (c.cardsOnTable == 2) {
            EXPECT_EQ(table.state().trick[1], 5);
        }
        EXPECT_EQ(table.state().myTurn, c.ownTurn) << "seat 0 is told to play when its turn comes";
        link.resetHandFlags();
        table.newGame();
    }
}

// A seat's declarations stand on the table during the first trick; a new language words them
// again from that seat's cards as dealt, after its card has left the hand.
TEST_F(FourArrivals, ANewLanguageWordsTheDeclarationsOnTheTableAgain) {
    dealtHand(GameKind::Tressette, 1, {1, 2, 5, 37});
    TableState& s = table.state();
    s.setVariantFromPeer(1);  // up to 41, with declarations
    const std::array<Card, 10> fourThrees{2, 12, 22, 32, 3, 4, 5, 6, 7, 13};
    for (std::size_t k = 0; k < 10; ++k) s.seatHands[k][1] = fourThrees[k];

    link.dispatchFour(1, ":sys099912|");
    ASSERT_EQ(s.trick[0], 2) << "seat 1's three was laid";
    ASSERT_EQ(scene.Label4.text, "2nd: 4 threes\n");

    table.words = engineWordsIn(Language::Croatian, false);
    table.wordsChanged();
    EXPECT_EQ(scene.Label4.text, "Ini: 4 trice\n");
    table.words = engineWordsIn(Language::English, false);
    table.wordsChanged();
    EXPECT_EQ(scene.Label4.text, "2nd: 4 threes\n");

    link.resetHandFlags();
    table.newGame();
}

// Madrasso, deck not split: no trump until a seat with a marriage names one. Every seat holding
// a marriage is offered the choice at its first turn of the hand, not only the first player;
// the first choice that reaches a table holds there, and later ones change nothing.
TEST_F(FourArrivals, EverySeatWithAMarriageIsOfferedTheTrumpAtItsFirstTurn) {
    dealtHand(GameKind::Madrasso, 3, {28, 5, 15, 35});
    TableState& s = table.state();
    s.deckCut = false;
    s.trumpSuit = EmptySlot;
    s.seatHands[1][0] = 29;  // seat 0 holds the cavallo and the re of suit 2
    s.hands[1] = 29;
    // Seat 3 leads; with the two acknowledgements it is seat 0's turn, its first of the hand.
    link.dispatchFour(1, ":sys0999135|:sys0999199|:sys0999199|");
    EXPECT_TRUE(scene.picTrump.visible);
    for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(scene.cad[static_cast<std::size_t>(suit)].element.enabled, suit == 2);

    // Seat 2's choice arrives first: it holds, the dialog goes; a later one is ignored.
    link.dispatchFour(2, ":sys0AKZ56112|");
    EXPECT_FALSE(scene.picTrump.visible);
    EXPECT_EQ(s.trumpSuit, 1);
    link.dispatchFour(1, ":sys0AKZ56131|");
    EXPECT_EQ(s.trumpSuit, 1);
}

// Once a trick is gathered its winner leads the next one: the player list marks that seat's
// turn, as it does for every other turn, and not only the red bar beside the chair.
TEST_F(FourArrivals, AfterATrickThePlayerListMarksTheWinnersTurn) {
    dealtHand(GameKind::Tressette, 1, {1, 23, 5, 37});
    TableState& s = table.state();
    s.seatNames = {"server:1 Ana", "127.0.0.1 Eva", "127.0.0.1 Ivo", "127.0.0.1 Luka"};
    // Seats 1, 2 and 3 lay their cards, each acknowledged by the two other computers.
    link.dispatchFour(1, ":sys0999123|:sys0999199|:sys0999199|");
    link.dispatchFour(1, ":sys0999105|:sys0999199|:sys0999199|");
    link.dispatchFour(1, ":sys0999137|:sys0999199|:sys0999199|");
    ASSERT_TRUE(s.myTurn);
    table.clickHandCard(0);
    link.dispatchFour(1, ":sys0999199|:sys0999199|:sys0999199|");
    ASSERT_TRUE(scene.Command3.visible) << "four cards on the table";
    EXPECT_EQ(scene.igimena.text.find(">>"), std::string::npos) << "nobody's turn while the trick lies there";

    table.clickNext();
    EXPECT_EQ(s.leaderSeat, 1) << "the only card of the led suit wins";
    EXPECT_NE(scene.igimena.text.find("Eva >> my turn"), std::string::npos) << scene.igimena.text;
    EXPECT_TRUE(scene.Koga[static_cast<std::size_t>(table.viewOf(1))].visible);
}

} // namespace
} // namespace qel::net
