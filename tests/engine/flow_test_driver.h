#pragma once
// Drives a Table headless: a seeded VirtualHost whose draws a test can script, a scene, the
// options, and a loop that clicks whatever the table waits for.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/table.h"
#include "engine/virtual_host.h"

namespace qel::testing {

// A VirtualHost whose next random draws can be fixed by the test.
class ScriptedHost : public VirtualHost {
public:
    using VirtualHost::VirtualHost;
    double random() override {
        if (!script.empty()) {
            const double v = script.front();
            script.pop_front();
            return v;
        }
        return VirtualHost::random();
    }
    std::deque<double> script;
};

// The pacing animator, recording what moved.
class RecordingAnimator : public PacingAnimator {
public:
    void drawCard(int handIndex) override {
        events.push_back("D" + std::to_string(handIndex));
        draws.push_back(handIndex);
        drawnCards.push_back(context().state->hands[static_cast<std::size_t>(handIndex)]);
        bottomShownAtDraw.push_back(context().scene->mj[0].visible);
        PacingAnimator::drawCard(handIndex);
    }
    void showOnTalon(int handIndex, double ms) override {
        events.push_back("T" + std::to_string(handIndex));
        PacingAnimator::showOnTalon(handIndex, ms);
    }
    void slideTrumpCard(int units, int steps) override {
        events.push_back("R");
        PacingAnimator::slideTrumpCard(units, steps);
    }
    void throwCard(int seat, int handIndex, int trickPosition) override {
        PacingAnimator::throwCard(seat, handIndex, trickPosition);
        if (throwMs > 0) context().pacer->waitMs(throwMs);
    }
    void cutDeck(int point) override {
        cuts.push_back(point);
        PacingAnimator::cutDeck(point);
    }
    void gatherTrick(int winner) override {
        ++gathers;
        PacingAnimator::gatherTrick(winner);
    }
    std::vector<std::string> events;
    std::vector<int> draws;
    std::vector<Card> drawnCards;
    std::vector<bool> bottomShownAtDraw;
    std::vector<int> cuts;
    int gathers = 0;
    double throwMs = 0;
};

inline constexpr std::int64_t Ms = 1'000'000;

struct TableDriver {
    explicit TableDriver(std::uint64_t seed = 1) : host(seed) { table.setAnimator(&animator); }

    ScriptedHost host;
    Scene scene;
    OptionsModel options;
    Table table{host, scene, options};
    RecordingAnimator animator;

    TableState& s() { return table.state(); }

    // From start-up to the table showing "Continue".
    void startMatch(GameKind game, bool doubleBriscola = false, int whoGoesFirst = 2) {
        options.clickBriscolaType(doubleBriscola ? 1 : 0);
        options.clickWhoGoesFirst(whoGoesFirst);
        table.startUp();
        table.selectGame(static_cast<int>(game));
        table.selectPlayerMode(0);
        table.clickStart();
    }

    // Every card is exactly once in a hand, in the talon or on the played side.
    void expectCardsConserved() {
        std::array<int, DeckSize> seen{};
        for (Card c : s().hands)
            if (c != EmptySlot) {
                ASSERT_TRUE(isCard(c));
                ++seen[c];
                EXPECT_FALSE(s().playedFlag[c]) << "card " << int(c) << " in a hand is marked played";
            }
        for (int i = 0; i < s().talonCount; ++i) {
            const Card c = s().deck[static_cast<std::size_t>(i)];
            ASSERT_TRUE(isCard(c));
            ++seen[c];
            EXPECT_FALSE(s().playedFlag[c]);
        }
        for (int c = 0; c < DeckSize; ++c)
            if (s().playedFlag[static_cast<std::size_t>(c)]) ++seen[static_cast<std::size_t>(c)];
        for (int c = 0; c < DeckSize; ++c) EXPECT_EQ(seen[static_cast<std::size_t>(c)], 1) << "card " << c;
        for (int p = 0; p < s().trickCount; ++p) {
            const Card c = s().trick[static_cast<std::size_t>(p)];
            ASSERT_TRUE(isCard(c));
            EXPECT_TRUE(s().playedFlag[c]);
            EXPECT_EQ(scene.Bacam[static_cast<std::size_t>(p)].card, c);
        }
    }

    int firstHandSlot() const {
        for (int i = 0; i < 4; ++i)
            if (table.state().hands[static_cast<std::size_t>(i)] != EmptySlot) return i;
        return -1;
    }

    // Deals a hand (cutting with `cut` when the dialog shows) up to the first stop.
    void continueHand(int cut = 0) {
        table.clickContinue();
        if (scene.picSplit.visible) {
            table.selectCutOption(cut);
            table.clickSplit();
        }
    }
};

} // namespace qel::testing
