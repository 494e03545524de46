// The shared working values: the winning card of a trick, the comparisons, and legality.
#include <gtest/gtest.h>

#include "briscola_fixture.h"

namespace qel::test {
namespace {

// trick lists the cards in play order from the leader; reference is the card expected to win,
// points the table total, leaderWins whether the leader's seat takes it.
struct TrickCase {
    const char* label;
    bool dbl;
    const char* trick;
    const char* reference;
    int points;
    bool leaderWins;
};

std::ostream& operator<<(std::ostream& out, const TrickCase& c) { return out << c.label; }

class TrickValuesTest : public ::testing::TestWithParam<TrickCase> {};

TEST_P(TrickValuesTest, WinningCardPointsAndSeat) {
    const TrickCase& c = GetParam();
    TableState s;
    VirtualHost host;
    // The bottom card 4s makes spade the trump suit.
    layOut(s, {.hand = "2d", .trick = c.trick, .bottom = "4s", .dbl = c.dbl});
    PlayerFramework f(s, host);
    f.computeTrickValues();
    EXPECT_EQ(f.w.referenceCard, cardOf(c.reference));
    EXPECT_EQ(f.w.tablePoints, c.points);
    // The expected seat is given relative to leaderSeat, so the case holds whichever seat leads.
    EXPECT_EQ(f.w.winningSeat, c.leaderWins ? s.leaderSeat : 1 - s.leaderSeat);
}

// In the four-card game the trick alternates seats: places 0 and 2 are the leader's, 1 and 3 the
// other's, so As at place 2 wins for the leader and 3s at place 3 for the other seat.
INSTANTIATE_TEST_SUITE_P(Briscola, TrickValuesTest, ::testing::Values(
    TrickCase{"led_card", false, "Rs", "Rs", 4, true},
    TrickCase{"low_trump_beats_side_ace", true, "2s Ab", "2s", 11, true},
    TrickCase{"ace_beats_three", true, "3c Ac", "Ac", 21, false},
    TrickCase{"other_suit_never_wins", true, "Rb 2c", "Rb", 4, true},
    TrickCase{"leaders_second_card_wins", true, "4b 5b As", "As", 11, true},
    TrickCase{"others_second_card_wins", true, "4b 5b 6b 3s", "3s", 10, false}),
    [](const auto& info) { return std::string(info.param.label); });

// With no card on the table there is no reference and no points, and the trick counts as the
// leader's.
TEST(TrickValues, EmptyTableWinsForTheLeader) {
    TableState s;
    VirtualHost host;
    layOut(s, {.hand = "2d"});
    PlayerFramework f(s, host);
    f.computeTrickValues();
    EXPECT_EQ(f.w.referenceCard, EmptySlot);
    EXPECT_EQ(f.w.tablePoints, 0);
    EXPECT_EQ(f.w.winningSeat, s.leaderSeat);
}

TEST(TrickValues, APositionWithoutACardIsSkipped) {
    TableState s;
    VirtualHost host;
    layOut(s, {.hand = "2d", .trick = "Rb Ab", .dbl = true});
    // Place 0 is skipped, so Ab at place 1, an opponent place, is the reference: 11 points for the
    // other seat.
    s.trick[0] = EmptySlot;  // never left so by the flow; must not be read as a card
    PlayerFramework f(s, host);
    f.computeTrickValues();
    EXPECT_EQ(f.w.referenceCard, cardOf("Ab"));
    EXPECT_EQ(f.w.tablePoints, 11);
    EXPECT_EQ(f.w.winningSeat, 1 - s.leaderSeat);
    // With both places empty nothing is a reference, and no card can beat it.
    s.trick[1] = EmptySlot;
    f.computeTrickValues();
    EXPECT_EQ(f.w.referenceCard, EmptySlot);
    EXPECT_FALSE(f.BeatsReference(cardOf("2d")));
}

TEST(RandomNumbers, NothingToChooseFromDrawsNothing) {
    TableState s;
    PinnedHost host;
    PlayerFramework f(s, host);
    // randomBelow(0) returns 0 without drawing a number.
    EXPECT_EQ(f.randomBelow(0), 0);
    EXPECT_EQ(host.draws, 0);
    host.pinned = 0.99;
    // A pinned draw of 0.99 gives the top value 3 of 0..3 and counts as one draw.
    EXPECT_EQ(f.randomBelow(4), 3);
    EXPECT_EQ(host.draws, 1);
}

TEST(Comparisons, BeatsReferenceByGame) {
    TableState s;
    VirtualHost host;
    PlayerFramework f(s, host);
    // Suit 3 is spade; a three of bastoni is led.
    s.trumpSuit = 3;
    s.trickCount = 1;
    s.trick[0] = cardOf("3b");

    s.game = GameKind::Briscola;
    s.tables = buildCardTables(s.game);
    f.computeTrickValues();
    // In Briscola the ace of the led suit outranks the three and the re does not.
    EXPECT_TRUE(f.BeatsReference(cardOf("Ab")));
    EXPECT_FALSE(f.BeatsReference(cardOf("Rb")));
    EXPECT_TRUE(f.BeatsReference(cardOf("2s")));   // any trump over a side card
    EXPECT_FALSE(f.BeatsReference(cardOf("Ac")));  // another suit never
    EXPECT_FALSE(f.BeatsReference(EmptySlot));

    // Tressette has no trump here, so the led three stays unbeaten even by a spade.
    s.game = GameKind::Tressette;
    s.tables = buildCardTables(s.game);
    s.trumpSuit = EmptySlot;
    f.computeTrickValues();
    EXPECT_FALSE(f.BeatsReference(cardOf("Ab")));  // the three is the strongest in Tressette
    EXPECT_FALSE(f.BeatsReference(cardOf("2s")));

    s.trickCount = 0;
    f.computeTrickValues();
    EXPECT_FALSE(f.BeatsReference(cardOf("3b")));  // nothing beats an empty table
}

TEST(Comparisons, BeatsCardByGame) {
    TableState s;
    VirtualHost host;
    PlayerFramework f(s, host);
    s.trumpSuit = 1;
    s.game = GameKind::Briscola;
    EXPECT_FALSE(f.BeatsCard(cardOf("Ab"), cardOf("2b")));  // unused in Briscola
    s.game = GameKind::Tressette;
    s.tables = buildCardTables(s.game);
    // In Tressette the three outranks the ace of its suit; 2d is of another suit and cannot beat
    // Ab.
    EXPECT_TRUE(f.BeatsCard(cardOf("3b"), cardOf("Ab")));
    EXPECT_FALSE(f.BeatsCard(cardOf("2d"), cardOf("Ab")));
    s.game = GameKind::Madrasso;
    s.tables = buildCardTables(s.game);
    // With danari as trump in Madrasso, 2d beats a side ace but not a higher danari.
    EXPECT_TRUE(f.BeatsCard(cardOf("2d"), cardOf("Ab")));   // trump over side
    EXPECT_FALSE(f.BeatsCard(cardOf("2d"), cardOf("3d")));
    EXPECT_FALSE(f.BeatsCard(cardOf("Ab"), EmptySlot));
}

// Ten-slot hands of Tressette and Madrasso: mover seat 1 at base 10, opponent at base 0.
struct LegalityFixture : ::testing::Test {
    TableState s;
    VirtualHost host;
    PlayerFramework f{s, host};

    // The mover's hand is written from hands[10], the opponent's from hands[0]; the trick is
    // cleared, so the mover leads until lead() puts a card down.
    void deal(GameKind game, const char* mover, const char* opponent, Suit trump) {
        s.game = game;
        s.tables = buildCardTables(game);
        s.moverSeat = 1;
        s.handBase = 10;
        s.hands.fill(EmptySlot);
        const auto m = cardsOf(mover);
        const auto o = cardsOf(opponent);
        for (std::size_t k = 0; k < m.size(); ++k) s.hands[10 + k] = m[k];
        for (std::size_t k = 0; k < o.size(); ++k) s.hands[k] = o[k];
        s.trumpSuit = trump;
        s.trick.fill(EmptySlot);
        s.trickCount = 0;
    }
    void lead(const char* card) {
        s.trick[0] = cardOf(card);
        s.trickCount = 1;
    }
    // Renders the ten slot flags in slot order as '1' and '0'.
    std::string flags(const std::array<bool, 10>& a) const {
        std::string out;
        for (bool b : a) out += b ? '1' : '0';
        return out;
    }
};

TEST_F(LegalityFixture, TressetteFollowsSuitOrPlaysAnything) {
    // Slot 2 is empty, so even when leading only the four cards' slots are legal; following Rb
    // allows only Ab and 3b.
    deal(GameKind::Tressette, "Ab 2c - 3b 4d", "", EmptySlot);
    f.MarkLegalTressette();
    EXPECT_EQ(flags(f.w.legalSlot), "1101100000");  // leading: every card
    lead("Rb");
    f.MarkLegalTressette();
    EXPECT_EQ(flags(f.w.legalSlot), "1001000000");
    lead("Rs");
    f.MarkLegalTressette();
    EXPECT_EQ(flags(f.w.legalSlot), "1101100000");  // void: any card
}

TEST_F(LegalityFixture, MadrassoTrumpsWhenVoid) {
    deal(GameKind::Madrasso, "Ab 2c - 3d 4d", "", 3 /*spade*/);
    lead("Rc");
    f.MarkLegalMadrasso();
    // Led Rc with spade as trump: only the 2c in slot 1 follows suit.
    EXPECT_EQ(flags(f.w.legalSlot), "0100000000");
    // Fs replaces 2c, leaving no club: the only spade, in slot 1, is the only legal card.
    s.hands[10 + 1] = cardOf("Fs");
    f.MarkLegalMadrasso();
    EXPECT_EQ(flags(f.w.legalSlot), "0100000000");  // the spade is a trump: must trump when void
    lead("Rb");
    f.MarkLegalMadrasso();
    EXPECT_EQ(flags(f.w.legalSlot), "1000000000");
    // Dealt again with no trump: void in spades, any card may follow Rs.
    deal(GameKind::Madrasso, "Ab 2c - 3d 4d", "", EmptySlot);
    lead("Rs");
    f.MarkLegalMadrasso();
    EXPECT_EQ(flags(f.w.legalSlot), "1101100000");  // no trump set: any card
}

TEST_F(LegalityFixture, OpponentRepliesOnlyWhileLeading) {
    deal(GameKind::Madrasso, "Ab", "2b 3c 4s - 5c", 3);
    f.MarkOpponentReplies(cardOf("Rc"));
    // Opponent replies to Rc are its two clubs, slots 1 and 4; slot 3 is empty.
    EXPECT_EQ(flags(f.w.opponentReply), "0100100000");
    f.MarkOpponentReplies(cardOf("Rd"));
    // With no danari the opponent must trump: only 4s in slot 2.
    EXPECT_EQ(flags(f.w.opponentReply), "0010000000");  // void in danari: trumps
    lead("Ab");
    // Once a card is on the table no replies are marked at all.
    f.MarkOpponentReplies(cardOf("Rc"));
    EXPECT_EQ(flags(f.w.opponentReply), "0000000000");
}

} // namespace
} // namespace qel::test
