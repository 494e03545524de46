// Each Briscola rule names the positions in the trick where it can choose a slot or draw a
// number, and the player tries no rule elsewhere. Over many dealt positions a rule outside
// its positions must neither choose nor draw, or skipping it would change the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "briscola_fixture.h"
#include "players/briscola_rules.h"

namespace qel::test {
namespace {

std::string cardText(Card c) {
    static const std::string ranks = "A234567FCR";
    static const std::string suits = "bdcs";
    return {ranks[static_cast<std::size_t>(c % 10)], suits[static_cast<std::size_t>(c / 10)]};
}

std::string joined(const std::vector<Card>& cards) {
    std::string out;
    for (Card c : cards) out += (out.empty() ? "" : " ") + (c == EmptySlot ? std::string("-") : cardText(c));
    return out;
}

// A position of double or ordinary Briscola with the mover at trick position pos: the cards
// come from a shuffled deck, the scores and the talon from the same generator.
Position dealt(std::mt19937& gen, bool dbl, int pos) {
    std::vector<Card> deck(DeckSize);
    for (int c = 0; c < DeckSize; ++c) deck[static_cast<std::size_t>(c)] = static_cast<Card>(c);
    std::shuffle(deck.begin(), deck.end(), gen);
    auto below = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };

    Position p;
    p.dbl = dbl;
    p.bottom = cardText(deck[0]);
    p.talon = below(3) == 0 ? 0 : 2 * below(dbl ? 8 : 17) + 2;
    const int handSize = dbl ? 4 : 3;
    // After the talon has run out, slots empty one by one.
    const int held = p.talon > 0 ? handSize : 1 + below(handSize);
    std::size_t next = 1;
    std::vector<Card> hand;
    for (int k = 0; k < handSize; ++k) hand.push_back(k < held ? deck[next++] : EmptySlot);
    std::vector<Card> trick(deck.begin() + static_cast<long>(next), deck.begin() + static_cast<long>(next) + pos);
    next += static_cast<std::size_t>(pos);
    std::vector<Card> played(deck.begin() + static_cast<long>(next), deck.begin() + static_cast<long>(next) + below(20));
    if (p.talon == 0) played.push_back(deck[0]);
    p.hand = joined(hand);
    p.trick = joined(trick);
    p.played = joined(played);
    p.mine = below(70);
    p.theirs = below(70);
    p.tricksDone = below(20);
    p.draws.reset();  // the seeded generator: the rules see varied draws
    return p;
}

struct Phase {
    const char* label;
    bool dbl;
    int pos;
    BriscolaPosition position;
};

TEST(BriscolaRulePositions, ARuleOutsideItsPositionsNeitherChoosesNorDraws) {
    const Phase phases[] = {{"ordinary, leading", false, 0, Ordinary0}, {"ordinary, second", false, 1, Ordinary1},
                            {"double, first", true, 0, Double0},        {"double, second", true, 1, Double1},
                            {"double, third", true, 2, Double2},        {"double, fourth", true, 3, Double3}};
    std::mt19937 gen(7);
    for (const Phase& phase : phases) {
        const auto lists = {(phase.pos == 0 ? briscolaLeadingRules() : briscolaFollowingRules()).all(),
                            briscolaCommonRules().all()};
        int skipped = 0;
        for (int round = 0; round < 400; ++round) {
            BriscolaTable t(dealt(gen, phase.dbl, phase.pos));
            t.player.AnalyseBriscola();
            BriscolaTerms x(t.framework, t.player.analysis());
            ASSERT_EQ(positionOf(x), phase.position) << phase.label;
            for (const auto rules : lists)
                for (const auto& rule : rules) {
                    if (rule.positions & phase.position) continue;
                    ++skipped;
                    const int drawsBefore = t.host.draws;
                    EXPECT_EQ(tryBriscolaRule(rule, x), EmptySlot) << rule.name << " chose at " << phase.label;
                    EXPECT_EQ(t.host.draws, drawsBefore) << rule.name << " drew at " << phase.label;
                }
        }
        EXPECT_GT(skipped, 0) << "no rule is skipped at " << phase.label;
    }
}

// The player walks each list as code compiled from the list's table; over the same dealt
// positions it must choose the slot the table walk chooses, by the same rule, with the same draws.
TEST(BriscolaRulePositions, TheCompiledWalksChooseAsTheTables) {
    using Walk = int (*)(BriscolaTerms&, std::string_view&);
    struct List {
        const char* label;
        const BriscolaRuleList& table;
        Walk compiled;
        bool leading;
    };
    const List lists[] = {{"leading", briscolaLeadingRules(), firstLeadingRule, true},
                          {"following", briscolaFollowingRules(), firstFollowingRule, false},
                          {"common", briscolaCommonRules(), firstCommonRule, true},
                          {"common", briscolaCommonRules(), firstCommonRule, false}};
    std::mt19937 gen(11);
    int chosen = 0;
    for (const List& list : lists)
        for (const bool dbl : {false, true})
            for (int pos = list.leading ? 0 : 1; pos < (list.leading ? 1 : dbl ? 4 : 2); ++pos)
                for (int round = 0; round < 300; ++round) {
                    const Position p = dealt(gen, dbl, pos);
                    BriscolaTable byTable(p), byCode(p);
                    byTable.player.AnalyseBriscola();
                    byCode.player.AnalyseBriscola();
                    BriscolaTerms xTable(byTable.framework, byTable.player.analysis());
                    BriscolaTerms xCode(byCode.framework, byCode.player.analysis());
                    std::string_view nameTable, nameCode;
                    const int slot = firstBriscolaRule(list.table, xTable, nameTable);
                    ASSERT_EQ(list.compiled(xCode, nameCode), slot) << list.label << " at " << pos << ", " << p.hand;
                    EXPECT_EQ(nameCode, nameTable) << list.label << " at " << pos << ", " << p.hand;
                    EXPECT_EQ(byCode.host.draws, byTable.host.draws) << list.label << " at " << pos << ", " << p.hand;
                    if (slot != EmptySlot) ++chosen;
                }
    EXPECT_GT(chosen, 0);
}

} // namespace
} // namespace qel::test
