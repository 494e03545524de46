// Whole Madrasso matches from the start screen to "Game over", one per cut kind, clicked
// through the window's entry points: the person chooses the trump in the dialog whenever it is
// offered, and every point, marriage and exchange is accounted for.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "flow_ten_card_fixture.h"

namespace qel::testing {
namespace {

struct MatchCase {
    const char* name;
    int cut;  // the person's cut
    // Seed for the driver. It must give a match that meets the counts checked at the end.
    std::uint64_t seed;
};

class MadrassoFlowMatch : public ::testing::TestWithParam<MatchCase> {};

// Who declared a marriage and its value, as parsed from Label4.
struct Marriage {
    int seat = 0;
    int value = 0;
};

// Label4's marriage lines ("You:40 coppe", "2nd: 20 spade"), by suit.
void readMarriages(const std::string& text, std::map<Suit, Marriage>& out) {
    // Each click rereads the whole label, so lines already seen come back again.
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // rfind at position 0 tests the prefix: "You:" is 4 characters long and "2nd: " is 5.
        const bool mine = line.rfind("You:", 0) == 0;
        const std::string rest = line.substr(mine ? 4 : 5);
        ASSERT_TRUE(mine || line.rfind("2nd: ", 0) == 0) << line;
        // stoi reads the value's leading digits and stops at the suit name.
        const int value = std::stoi(rest);
        Suit suit = EmptySlot;
        // The suit is the one whose name, placed right after the value, rebuilds the rest of the
        // line exactly.
        for (Suit s = 0; s < 4; ++s)
            if (rest == std::to_string(value) + suitNames[s]) suit = s;
        ASSERT_NE(suit, EmptySlot) << line;
        const Marriage m{mine ? 0 : 1, value};
        // A suit seen before must come back with the same seat and value. A different second
        // declaration for that suit fails here.
        if (const auto it = out.find(suit); it != out.end()) {
            EXPECT_TRUE(it->second.seat == m.seat && it->second.value == m.value) << "declared twice: " << line;
        }
        out[suit] = m;
    }
}

TEST_P(MadrassoFlowMatch, PlaysFromStartScreenToGameOverWithEveryPointAccounted) {
    const MatchCase& mc = GetParam();
    TableDriver d(mc.seed);
    d.startMatch(GameKind::Madrasso);
    auto& s = d.s();
    auto& scene = d.scene;
    ASSERT_TRUE(scene.Option3.element.enabled);

    std::array<int, 2> scoreBefore{};
    std::map<Suit, Marriage> marriages;
    // dialogs counts trump choices, refusals counts illegal clicks that were beeped back, and
    // ownCuts counts hands cut by the person.
    int hands = 0, tricks = 0, dialogs = 0, refusals = 0, ownCuts = 0;
    bool refusedThisHand = false, endedInHand = false;
    // Up to 20000 clicks, stopping once Game over shows.
    for (int clicks = 0; clicks < 20000 && !scene.gameover.visible; ++clicks) {
        readMarriages(scene.Label4.text, marriages);
        // The ASSERTs in readMarriages only leave that function, so a fatal failure there has to
        // end the test here.
        if (::testing::Test::HasFatalFailure()) return;
        if (scene.cmdCont.visible) {
            // The score before this hand's marriages and points, kept for the end-of-hand check.
            scoreBefore = s.matchScore;
            marriages.clear();
            d.continueHand(mc.cut);
            // firstSeat 0 means the person cut, and only then is mc.cut the cut that was used.
            const bool iCut = s.firstSeat == 0;
            ++hands;
            tricks = 0;
            refusedThisHand = false;
            EXPECT_TRUE(rowSorted(s, 0));
            if (!iCut) continue;
            ++ownCuts;
            // Both split and turn round count as cutting the deck.
            EXPECT_EQ(s.deckCut, mc.cut != CutDontSplit);
            if (mc.cut == CutDontSplit) {
                EXPECT_EQ(s.trumpSuit, EmptySlot);
                EXPECT_EQ(scene.lblTrump.text, "TRUMP:\nnone");
                // Uncut, the bottom card lies sideways and face down.
                EXPECT_TRUE(scene.mj[0].sideways);
                EXPECT_FALSE(scene.mj[0].faceUp);
            } else {
                // The exchanges keep the bottom card in the trump suit.
                EXPECT_EQ(s.trumpSuit, s.tables.suitOf[s.deck[0]]);
                EXPECT_EQ(scene.lblTrump.text, std::string("TRUMP:\n") + suitNames[s.trumpSuit]);
                EXPECT_FALSE(scene.mj[0].sideways);
                EXPECT_TRUE(scene.mj[0].faceUp && scene.mj[0].visible);
                EXPECT_EQ(scene.mj[0].card, s.deck[0]);
            }
            EXPECT_TRUE(scene.lblTrump.visible);
        } else if (scene.picTrump.visible) {
            // Only the suits of undeclared marriages held by the person are offered.
            int offered = -1;
            // Each enabled suit must be a trump candidate, and seat 0 must hold its 8 and 9.
            // offered ends as the highest enabled suit.
            for (Suit suit = 0; suit < 4; ++suit) {
                const bool enabled = scene.cad[suit].element.enabled;
                EXPECT_EQ(enabled, s.trumpCandidate[suit]);
                if (enabled) {
                    EXPECT_TRUE(holds(s, 0, static_cast<Card>(suit * 10 + 8)) && holds(s, 0, static_cast<Card>(suit * 10 + 9)));
                    offered = suit;
                }
            }
            // The dialog must never show with no suit to offer.
            ASSERT_GE(offered, 0);
            EXPECT_EQ(s.trumpSuit, EmptySlot);
            d.table.selectTrump(offered);
            d.table.clickTrump();
            ++dialogs;
            EXPECT_FALSE(scene.picTrump.visible);
            EXPECT_EQ(s.trumpSuit, offered);
            EXPECT_TRUE(s.marriageDeclared[static_cast<std::size_t>(offered)]);
            // The chosen suit's marriage shows at once as 40.
            EXPECT_NE(scene.Label4.text.find("You:40" + suitNames[static_cast<std::size_t>(offered)]), std::string::npos);
        } else if (s.myTurn) {
            // Only one illegal click per hand, so refusals are tested without holding up play.
            if (!refusedThisHand) {
                if (const int bad = illegalSlot(d); bad >= 0) {
                    const int beeps = d.host.beeps();
                    d.table.clickHandCard(bad);
                    EXPECT_EQ(d.host.beeps(), beeps + 1);
                    EXPECT_TRUE(s.myTurn);
                    refusedThisHand = true;
                    ++refusals;
                }
            }
            d.table.clickHandCard(legalClick(d));
        } else if (scene.Command3.visible) {
            // Two cards on the table: the trick waits on Next.
            ASSERT_EQ(s.trickCount, 2);
            expectSuitFollowed(s);
            expectVoidsTrue(s);
            d.expectCardsConserved();
            const Suit led = s.tables.suitOf[s.trick[0]];
            const int answering = 1 - s.leaderSeat;
            // If seat 0 broke suit while a trump is set and it holds one, its answer must itself
            // be a trump.
            if (s.tables.suitOf[s.trick[1]] != led && s.trumpSuit != EmptySlot && holdsSuit(s, answering, s.trumpSuit)) {
                EXPECT_EQ(s.tables.suitOf[s.trick[1]], s.trumpSuit) << "a void seat holding a trump must trump";
            }
            const int winner = rules::trickWinner(s);
            std::array<int, 2> hpAfter = s.handPoints;
            hpAfter[static_cast<std::size_t>(winner)] += s.tables.pointsOf[s.trick[0]] + s.tables.pointsOf[s.trick[1]];
            const std::array<int, 2> msBefore = s.matchScore;
            // Predicts, before the click, whether either side's match score plus its hand points
            // after this trick goes over 400.
            const bool passes = hpAfter[0] + msBefore[0] > 400 || hpAfter[1] + msBefore[1] > 400;
            d.table.clickNext();
            ++tricks;
            if (passes) {
                // Over 400 counting the hand so far: the match ends at once.
                EXPECT_TRUE(scene.gameover.visible);
                // The hand points so far, this trick included, go straight into the match score.
                EXPECT_EQ(s.matchScore[0], msBefore[0] + hpAfter[0]);
                EXPECT_EQ(s.matchScore[1], msBefore[1] + hpAfter[1]);
                endedInHand = true;
                break;
            }
            if (s.matchOver) {  // a marriage passed 400 at the start of a turn
                endedInHand = true;
                break;
            }
            // Inside the hand, the hand points must match the prediction, the row must stay sorted
            // and no card may be lost.
            if (!(scene.cmdCont.visible || scene.gameover.visible)) {
                EXPECT_EQ(s.handPoints, hpAfter);
                EXPECT_TRUE(rowSorted(s, 0));
                d.expectCardsConserved();
                continue;
            }
            // A full hand: 120 card points and 10 for the last trick; marriages on top.
            ASSERT_EQ(tricks, 20);
            EXPECT_EQ(s.handPoints[0] + s.handPoints[1], 130);
            std::array<int, 2> married{};
            // Each parsed marriage must be flagged as declared and be worth 40 in the trump suit
            // and 20 otherwise. The values are summed per seat.
            for (const auto& [suit, m] : marriages) {
                EXPECT_TRUE(s.marriageDeclared[suit]);
                EXPECT_EQ(m.value, suit == s.trumpSuit ? 40 : 20);
                married[static_cast<std::size_t>(m.seat)] += m.value;
            }
            for (std::size_t seat = 0; seat < 2; ++seat)
                EXPECT_EQ(s.matchScore[seat], scoreBefore[seat] + married[seat] + s.handPoints[seat]);
            EXPECT_EQ(scene.punti[0].text(), std::to_string(s.handPoints[0]));
            EXPECT_EQ(scene.partija[0].text(), std::to_string(s.matchScore[0]));
            EXPECT_FALSE(scene.lblTrump.visible);
            // Game over shows exactly when a side reaches 401.
            EXPECT_EQ(scene.gameover.visible, std::max(s.matchScore[0], s.matchScore[1]) >= 401);
        } else {
            FAIL() << "the table waits for nothing that can be clicked";
        }
    }
    // The loop may also have stopped by break when the match ended inside a hand.
    ASSERT_TRUE(s.matchOver);
    // Up to 6 more clicks on whatever still looks active must leave Game over in place and start
    // no new hand.
    for (int i = 0; i < 6 && (s.myTurn || scene.Command3.visible || scene.picTrump.visible); ++i) {
        if (scene.picTrump.visible) scene.picTrump.visible = false;  // not reached once the match is over
        else if (s.myTurn) d.table.clickHandCard(legalClick(d));
        else d.table.clickNext();
    }
    EXPECT_TRUE(scene.gameover.visible);
    EXPECT_FALSE(scene.cmdCont.visible);
    EXPECT_FALSE(s.myTurn);
    EXPECT_GT(std::max(s.matchScore[0], s.matchScore[1]), 400);
    // At least two hands, so the Continue path has run.
    EXPECT_GE(hands, 2) << (endedInHand ? "ended inside a hand" : "");
    EXPECT_GT(ownCuts, 0);
    EXPECT_GT(refusals, 0);
    // Only the uncut match must have offered the person a trump dialog.
    if (mc.cut == CutDontSplit) {
        EXPECT_GT(dialogs, 0) << "choose a seed whose match offers the person the trump";
    }
}

INSTANTIATE_TEST_SUITE_P(Matches, MadrassoFlowMatch,
                         ::testing::Values(MatchCase{"Split", CutSplit, 71}, MatchCase{"DontSplit", CutDontSplit, 79},
                                           MatchCase{"TurnRound", CutTurnRound, 73}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::testing
