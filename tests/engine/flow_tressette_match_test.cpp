// Whole Tressette matches, "Up to 31" and "Up to 41", from the start screen to "Game over",
// clicked through the window's entry points, with every third and declaration accounted for.
#include <gtest/gtest.h>

#include "engine/tressette.h"
#include "flow_ten_card_fixture.h"

namespace qel::testing {
namespace {

struct MatchCase {
    const char* name;
    bool upTo41;
    bool withPlayer;  // a computer player plugged in (the voids come from the hands either way)
    // Seed of the host's random draws. It fixes the deals, and so whether refusals and
    // declarations occur.
    std::uint64_t seed;
};

class TressetteMatch : public ::testing::TestWithParam<MatchCase> {};

// The seat's ten cards as dealt: what it holds now plus what it has on the table.
std::array<Card, 10> dealtRow(const TableState& s, int seat) {
    std::array<Card, 10> row{};
    for (int k = 0; k < 10; ++k) row[static_cast<std::size_t>(k)] = s.hands[static_cast<std::size_t>(10 * seat + k)];
    // Trick places alternate from the leader, even ones the leader's and odd ones the other
    // seat's. Each card found fills the row's next empty place, so the row has ten cards even in
    // mid-trick.
    for (int p = 0; p < s.trickCount; ++p) {
        const int owner = p % 2 == 0 ? s.leaderSeat : 1 - s.leaderSeat;
        if (owner != seat) continue;
        for (auto& c : row)
            if (c == EmptySlot) {
                c = s.trick[static_cast<std::size_t>(p)];
                break;
            }
    }
    return row;
}

// One loop clicks whatever the table shows: Continue starts a hand, the seat's turn plays a card,
// and Command3 gathers a trick. Anything else fails, and each branch checks the score bookkeeping
// at that step.
TEST_P(TressetteMatch, PlaysFromStartScreenToGameOverWithEveryThirdAccounted) {
    const MatchCase& mc = GetParam();
    TableDriver d(mc.seed);
    ScriptedPlayer player(d);
    if (mc.withPlayer) d.table.setComputerPlayer(&player);
    d.options.clickTressetteType(mc.upTo41 ? 1 : 0);
    d.startMatch(GameKind::Tressette);
    auto& s = d.s();
    auto& scene = d.scene;
    ASSERT_FALSE(scene.picIsland.visible);
    EXPECT_FALSE(scene.Option3.element.enabled) << "Tressette is never cut by turning a card round";
    // Targets are in thirds, 31*3 = 93 and 41*3 = 123. Each is compared with a seat's hand thirds
    // plus three times its match score.
    const int target = mc.upTo41 ? 123 : 93;

    std::array<int, 2> scoreBefore{}, declared{};
    int hands = 0, tricks = 0, declarationsSeen = 0, refusals = 0;
    bool refusedThisHand = false;
    // The 20000-click cap stops the loop if the match never ends.
    for (int clicks = 0; clicks < 20000 && !scene.gameover.visible; ++clicks) {
        if (scene.cmdCont.visible) {
            scoreBefore = s.matchScore;
            // Hands alternate between splitting the deck and not.
            d.continueHand(hands % 2 == 0 ? CutSplit : CutDontSplit);
            ++hands;
            tricks = 0;
            refusedThisHand = false;
            EXPECT_EQ(s.tressetteTarget, target);
            EXPECT_EQ(s.trumpSuit, EmptySlot);
            EXPECT_TRUE(rowSorted(s, 0));
            // The declarations of both seats, first seat first, are on Label4 from the deal.
            const int first = s.firstSeat;
            std::string lines;
            declared = {0, 0};
            for (int seat : {first, 1 - first}) {
                if (!mc.upTo41) continue;  // "Up to 31" has no declarations, whatever the hands
                // declarationsOf works out the expected label and points on its own, from each
                // seat's ten dealt cards.
                const Declarations dec = declarationsOf(dealtRow(s, seat), seat == 0 ? "You:" : "2nd: ");
                lines += dec.lines;
                declared[static_cast<std::size_t>(seat)] = dec.points;
                if (mc.upTo41 && dec.points > 0) ++declarationsSeen;
            }
            EXPECT_EQ(scene.Label4.text, lines);
            // The computer leading has credited its own declarations, and only those.
            EXPECT_EQ(s.matchScore[1] - scoreBefore[1], first == 1 ? declared[1] : 0);
            EXPECT_EQ(s.matchScore[0], scoreBefore[0]);
            EXPECT_EQ(scene.Label4.visible, mc.upTo41 && first == 1);
        } else if (s.myTurn) {
            if (!refusedThisHand) {
                // Once per hand, when the hand has an illegal card, that card is clicked first to
                // check the beep and that nothing moves.
                if (const int bad = illegalSlot(d); bad >= 0) {
                    const int beeps = d.host.beeps();
                    const auto handsBefore = s.hands;
                    d.table.clickHandCard(bad);
                    EXPECT_EQ(d.host.beeps(), beeps + 1);
                    EXPECT_TRUE(s.myTurn);
                    EXPECT_EQ(s.hands, handsBefore);
                    refusedThisHand = true;
                    ++refusals;
                }
            }
            const std::array<int, 2> before = s.matchScore;
            const bool firstCard = s.tricksDone == 0;
            d.table.clickHandCard(legalClick(d));
            // Seat 0's declarations count at its first card of the hand, unless the match has
            // already ended.
            if (firstCard && mc.upTo41 && !s.matchOver) {
                EXPECT_TRUE(scene.Label4.visible);
                EXPECT_EQ(s.matchScore[0] - before[0], declared[0]);
            }
        } else if (scene.Command3.visible) {
            ASSERT_EQ(s.trickCount, 2);
            expectSuitFollowed(s);
            expectVoidsTrue(s);
            d.expectCardsConserved();
            const std::array<int, 2> hp = s.handPoints;
            // The trick's thirds and winner are worked out before clickNext, to know whether this
            // trick reaches the target.
            const int trickThirds = s.tables.pointsOf[s.trick[0]] + s.tables.pointsOf[s.trick[1]];
            const int winner = rules::trickWinner(s);
            const std::array<int, 2> msBefore = s.matchScore;
            std::array<int, 2> hpAfter = hp;
            hpAfter[static_cast<std::size_t>(winner)] += trickThirds;
            // For example, 28 points and 9 thirds give 84+9 = 93, which ends an "Up to 31" match.
            const bool reachesTarget = hpAfter[0] + 3 * msBefore[0] >= target || hpAfter[1] + 3 * msBefore[1] >= target;
            d.table.clickNext();
            ++tricks;
            EXPECT_FALSE(scene.Label4.visible);
            EXPECT_EQ(scene.Label4.text, "");
            if (reachesTarget) {
                // The match ends at once: the hand's whole points count, nothing more is dealt.
                EXPECT_TRUE(scene.gameover.visible);
                EXPECT_FALSE(scene.cmdCont.visible);
                for (std::size_t seat = 0; seat < 2; ++seat)
                    EXPECT_EQ(s.matchScore[seat], msBefore[seat] + hpAfter[seat] / 3);
                EXPECT_EQ(s.tricksDone, 20);
                break;
            }
            const bool handOver = scene.cmdCont.visible || scene.gameover.visible;
            if (!handOver) {
                EXPECT_EQ(s.handPoints[static_cast<std::size_t>(winner)], hp[static_cast<std::size_t>(winner)] + trickThirds);
                EXPECT_EQ(scene.punti[0].text(), tressetteScoreText(s.handPoints[0]));
                EXPECT_TRUE(rowSorted(s, 0));
                d.expectCardsConserved();
                // With the talon empty every card still out is in a hand, so each seat's void
                // flags must match exactly the suits it lacks.
                if (s.talonCount == 0 && s.trickCount == 0) {
                    for (int seat = 0; seat < 2; ++seat)
                        for (Suit suit = 0; suit < 4; ++suit)
                            EXPECT_EQ(s.voidSuit[suit][static_cast<std::size_t>(seat)], !holdsSuit(s, seat, suit));
                }
                continue;
            }
            // A full hand: 32 thirds of cards and 3 for the last trick, 11 whole points.
            ASSERT_EQ(tricks, 20);
            EXPECT_EQ(s.handPoints[0] + s.handPoints[1], 35);
            // 35 thirds always split so the remainders add to 2, as in 17+18 or 14+21, so the
            // whole points sum to 11.
            EXPECT_EQ(s.handPoints[0] / 3 + s.handPoints[1] / 3, 11);
            for (std::size_t seat = 0; seat < 2; ++seat)
                EXPECT_EQ(s.matchScore[seat], scoreBefore[seat] + declared[seat] + s.handPoints[seat] / 3);
            EXPECT_EQ(scene.punti[0].text(), tressetteScoreText(s.handPoints[0]));
            EXPECT_EQ(scene.punti[1].text(), tressetteScoreText(s.handPoints[1]));
            EXPECT_EQ(scene.partija[1].text(), std::to_string(s.matchScore[1]));
            EXPECT_TRUE(scene.punti[0].visible && scene.Label1.visible);
            EXPECT_EQ(scene.gameover.visible, std::max(s.matchScore[0], s.matchScore[1]) * 3 >= target);
        } else {
            FAIL() << "the table waits for nothing that can be clicked";
        }
    }
    ASSERT_TRUE(scene.gameover.visible);
    EXPECT_TRUE(s.matchOver);
    EXPECT_GE(std::max(s.matchScore[0], s.matchScore[1]) * 3, target);
    // A match ended inside a hand still lets the trick on the table be completed, then stops.
    for (int i = 0; i < 4 && (s.myTurn || scene.Command3.visible); ++i) {
        if (s.myTurn) d.table.clickHandCard(legalClick(d));
        else d.table.clickNext();
    }
    EXPECT_FALSE(s.myTurn);
    EXPECT_FALSE(scene.Command3.visible);
    EXPECT_FALSE(scene.cmdCont.visible);
    EXPECT_TRUE(scene.gameover.visible);
    EXPECT_GE(hands, 2) << s.matchScore[0] << ":" << s.matchScore[1] << " tricks " << tricks;
    // The seeds must give at least one hand where an illegal card could be tried.
    EXPECT_GT(refusals, 0);
    if (mc.upTo41) {
        EXPECT_GT(declarationsSeen, 0) << "choose a seed whose match has declarations";
    }
}

INSTANTIATE_TEST_SUITE_P(Matches, TressetteMatch,
                         ::testing::Values(MatchCase{"UpTo31", false, false, 31},
                                           MatchCase{"UpTo41WithDeclarations", true, true, 45}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::testing
