// Whole single-player matches in the real table window, clicked with the mouse from the start
// screen through every hand to "Game over" and back to the start screen by New game. The
// computer player answers as in the program; the clock runs faster so that a match fits in a
// test (quick_host.h).
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "engine/hand_sort.h"
#include "engine/madrasso.h"
#include "gui_application.h"
#include "players/computer_player.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_area.h"
#include "presentation/statistics_keeper.h"
#include "quick_host.h"

namespace qel {
namespace {

constexpr int ClockSpeed = 40;

struct MatchCase {
    const char* name;
    GameKind game;
    int mode;
    bool computerForMe;  // "Computer plays instead of you" ticked before the match
    bool sortCards;      // "Sort the cards"
    int cutOption;       // the person's cut: 0 split, 1 don't split, 2 turn round; -1 each in turn
    std::uint64_t seed;
};

std::ostream& operator<<(std::ostream& os, const MatchCase& c) { return os << c.name; }

QPoint centre(const SceneElement& e) { return {e.x + e.width / 2, e.y + e.height / 2}; }

// What the person saw of one match.
struct MatchLog {
    int hands = 0;
    int cuts = 0;
    int trumpDialogs = 0;
    int missedTrumpDialogs = 0;  // own turns with the trump open and a marriage in hand, unasked
    int cardsClicked = 0;
    int tricks = 0;
    int sortedDeals = 0;    // first turns of a ten-card hand with the own row in order
    int unsortedDeals = 0;
    bool firstTurnOfHand = false;
};

class WholeMatch : public testing::TestWithParam<MatchCase> {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        const MatchCase& c = GetParam();
        store.values["Resolution"] = std::to_string(c.mode);
        host = std::make_unique<test::QuickHost>(c.seed, ClockSpeed);
        app = std::make_unique<TableApp>(store, c.seed, host.get());
        app->showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
        app->screen = [] { return ScreenSize{1280, 1024}; };
        app->setStatisticsPath((dataFolder.path() + QStringLiteral("/statistics.txt")).toStdString());
        computer = std::make_unique<ComputerPlayer>(app->table().state(), app->host(), app->table().pacer());
        app->table().setComputerPlayer(computer.get());
        app->startTable();
    }

    void TearDown() override {
        app->table().state().abortFlag = true;
        app->window().hide();
    }

    Scene& scene() { return app->scene(); }
    const TableState& state() { return app->table().state(); }
    int rowLength() { return state().game == GameKind::Briscola ? 4 : 10; }

    void click(QPoint at) { QTest::mouseClick(app->window().tableArea(), Qt::LeftButton, {}, at); }
    void click(const SceneElement& e) { click(centre(e)); }
    void menu(const char* entry) { app->window().menuAction(entry)->trigger(); }

    void clickListItem(const SceneList& list, int item) {
        const ItemBox b = listItemBox(list, item);
        click(QPoint(b.x + b.width / 2, b.y + b.height / 2));
    }

    // The strip of a hand card that the next card does not cover.
    void clickHandCard(int i) {
        const SceneElement& e = scene().Drzim[static_cast<std::size_t>(i)];
        click(QPoint(e.x + std::min(10, e.width / 2), e.y + e.height / 2));
    }

    void startFromTheStartScreen(GameKind game) {
        ASSERT_TRUE(scene().picIsland.visible);
        clickListItem(scene().Karticke, static_cast<int>(game));
        clickListItem(scene().pm, 0);
        EXPECT_EQ(scene().Karticke.chosen, static_cast<int>(game));
        click(scene().cmdStart);
        ASSERT_FALSE(scene().picIsland.visible);
        ASSERT_TRUE(scene().cmdCont.visible);
        EXPECT_TRUE(app->cards().isReady());
        EXPECT_FALSE(app->window().menuAction("igra1")->isEnabled());
    }

    void continueHand(MatchLog& log) {
        ++log.hands;
        log.firstTurnOfHand = true;
        click(scene().cmdCont);
        EXPECT_FALSE(scene().cmdCont.visible);
    }

    void cut(MatchLog& log) {
        // The shuffled deck lies in the animation view while the dialog asks.
        EXPECT_TRUE(scene().animationView.visible);
        EXPECT_FALSE(scene().animationSprites.empty());
        EXPECT_FALSE(scene().animating);
        SceneOption* options[3] = {&scene().Option1, &scene().Option2, &scene().Option3};
        int k = GetParam().cutOption >= 0 ? GetParam().cutOption : log.cuts % 3;
        if (!options[k]->element.enabled) k = 0;  // Tressette has no turned card
        click(options[k]->element);
        EXPECT_TRUE(options[k]->selected);
        ++log.cuts;
        click(scene().cmdSplit);
        EXPECT_FALSE(scene().picSplit.visible);
        EXPECT_FALSE(scene().animationView.visible);
    }

    void chooseTrump(MatchLog& log) {
        ++log.trumpDialogs;
        int suit = -1;
        for (int s = 0; s < 4 && suit < 0; ++s)
            if (scene().cad[static_cast<std::size_t>(s)].element.enabled) suit = s;
        ASSERT_GE(suit, 0) << "a trump dialog without a suit to choose";
        click(scene().cad[static_cast<std::size_t>(suit)].element);
        EXPECT_TRUE(scene().cad[static_cast<std::size_t>(suit)].selected);
        click(scene().cmdTrump);
        EXPECT_FALSE(scene().picTrump.visible);
        EXPECT_EQ(state().trumpSuit, suit);
        EXPECT_TRUE(scene().lblTrump.visible);
    }

    // Every card the person sees rests at its laid-out place between animations.
    void expectCardsAtRest() {
        const TableGeometry g = app->geometry();
        const GameKind game = state().game;
        for (int i = 0; i < 2 * rowLength(); ++i) {
            const SceneElement& e = scene().Drzim[static_cast<std::size_t>(i)];
            if (!e.visible) continue;
            const Point p = handCardPlace(g, game, i / rowLength(), i % rowLength());
            EXPECT_EQ(Point({e.x, e.y}), p) << "hand card " << i;
        }
        for (int n = 0; n < state().trickCount; ++n) {
            const SceneElement& e = scene().Bacam[static_cast<std::size_t>(n)];
            EXPECT_TRUE(e.visible) << "trick card " << n;
            EXPECT_EQ(Point({e.x, e.y}), playedCardPlace(g, game, n, false)) << "trick card " << n;
        }
        EXPECT_FALSE(scene().animating);
    }

    void noteSorting(MatchLog& log) {
        if (!log.firstTurnOfHand || state().game == GameKind::Briscola) return;
        log.firstTurnOfHand = false;
        std::array<Card, 10> row{};
        for (int k = 0; k < 10; ++k) row[static_cast<std::size_t>(k)] = state().hands[static_cast<std::size_t>(k)];
        if (std::count_if(row.begin(), row.end(), isCard) < 10) return;  // led into already
        if (fullSortSwaps(row, state().tables).empty()) ++log.sortedDeals;
        else ++log.unsortedDeals;
    }

    // Whether the deal gives the person a marriage while the trump is open depends on the
    // shuffle, so the check is that the dialog asked whenever the rules say it must: a turn
    // that starts with the trump still open finds no marriage the person could choose by.
    void noteMissedTrumpDialog(MatchLog& log) {
        if (state().game != GameKind::Madrasso || computerForMe()) return;
        TableState copy = state();
        if (examineMarriages(copy, 0).chooseTrump) ++log.missedTrumpDialogs;
    }

    bool computerForMe() const { return GetParam().computerForMe; }

    // The person's turn: the cards are tried left to right; the table refuses one that may
    // not be played with a beep and keeps the turn.
    void playOwnCard(MatchLog& log) {
        EXPECT_TRUE(scene().imgBall.visible);
        expectCardsAtRest();
        noteSorting(log);
        noteMissedTrumpDialog(log);
        const int trickBefore = state().trickCount;
        for (int i = 0; i < rowLength() && state().myTurn; ++i) {
            const SceneElement& e = scene().Drzim[static_cast<std::size_t>(i)];
            if (!e.visible) continue;
            EXPECT_TRUE(e.faceUp) << i;
            const int card = e.card;
            clickHandCard(i);
            if (state().myTurn) continue;
            ++log.cardsClicked;
            EXPECT_FALSE(scene().Drzim[static_cast<std::size_t>(i)].visible);
            EXPECT_EQ(scene().Bacam[static_cast<std::size_t>(trickBefore)].card, card);
            EXPECT_TRUE(scene().Bacam[static_cast<std::size_t>(trickBefore)].visible ||
                        scene().cmdCont.visible || scene().gameover.visible);
        }
        ASSERT_FALSE(state().myTurn) << "no card of the hand could be played";
    }

    void collectTrick(MatchLog& log) {
        expectCardsAtRest();
        ++log.tricks;
        // Next, or a click on a card of the trick, which does the same.
        if (log.tricks % 2) click(scene().Command3);
        else click(scene().Bacam[0]);
        EXPECT_FALSE(scene().Command3.visible && state().trickCount == 0);
    }

    // Clicks whatever the table offers until "Game over" shows and nothing is left to click: a
    // match that ends inside a hand still lets the trick on the table be gathered.
    MatchLog playMatch() {
        MatchLog log;
        for (int guard = 0; guard < 5000; ++guard) {
            if (scene().gameover.visible && !scene().Command3.visible && !state().myTurn) break;
            if (scene().cmdCont.visible) continueHand(log);
            else if (scene().picSplit.visible) cut(log);
            else if (scene().picTrump.visible) chooseTrump(log);
            else if (scene().Command3.visible) collectTrick(log);
            else if (state().myTurn) playOwnCard(log);
            else {
                ADD_FAILURE() << "the table waits for nothing the person can click";
                break;
            }
            if (testing::Test::HasFatalFailure()) break;
        }
        return log;
    }

    QTemporaryDir dataFolder;
    MemorySettings store;
    std::unique_ptr<test::QuickHost> host;
    std::unique_ptr<TableApp> app;
    std::unique_ptr<ComputerPlayer> computer;
    std::vector<std::string> messages;
};

TEST_P(WholeMatch, FromTheStartScreenToGameOverAndBack) {
    const MatchCase& c = GetParam();
    menu("op22(0)");  // the person cuts the first hand
    if (c.game == GameKind::Tressette) menu("op222(0)");
    if (c.computerForMe) menu("op26");
    if (!c.sortCards) menu("soca");
    EXPECT_EQ(app->table().sortCards, c.sortCards);
    EXPECT_EQ(app->window().graphicsMode(), c.mode);

    startFromTheStartScreen(c.game);
    const MatchLog log = playMatch();

    ASSERT_TRUE(scene().gameover.visible) << log.hands << " hands, " << log.tricks << " tricks";
    EXPECT_EQ(scene().gameover.text, "Game over");
    EXPECT_TRUE(state().matchOver);
    EXPECT_FALSE(scene().cmdCont.visible);  // no further hand
    EXPECT_FALSE(scene().picSplit.visible);
    EXPECT_GE(log.hands, 1);
    // The match and its hands are in the statistics file.
    const StatsRow row = loadStatistics(app->statistics().path()).stats.row(statsGameOf(state()), PlayerMode::Single);
    EXPECT_EQ(row.played, 1);
    EXPECT_EQ(row.won, state().matchScore[0] > state().matchScore[1] ? 1 : 0);
    EXPECT_EQ(row.lost, state().matchScore[0] < state().matchScore[1] ? 1 : 0);
    EXPECT_GE(row.handsWon + row.handsLost, 1);
    EXPECT_LE(row.handsWon + row.handsLost, log.hands);
    if (c.computerForMe) {
        EXPECT_EQ(log.cuts, 0);  // the computer cuts for the person too
        EXPECT_EQ(log.cardsClicked, 0);
        EXPECT_EQ(log.trumpDialogs, 0);
    } else {
        EXPECT_GE(log.cuts, 1);  // the person's cut of the first hand
        EXPECT_GT(log.cardsClicked, 0);
    }
    if (c.game == GameKind::Tressette) {
        const int us = std::stoi(scene().partija[0].text()), them = std::stoi(scene().partija[1].text());
        EXPECT_GE(std::max(us, them), 31) << us << " : " << them;
    }
    if (c.game != GameKind::Briscola && !c.computerForMe) {
        // Sorted deals with the setting on; with it off at least one deal shows as dealt.
        if (c.sortCards) {
            EXPECT_GT(log.sortedDeals, 0);
            EXPECT_EQ(log.unsortedDeals, 0);
        } else {
            EXPECT_GT(log.unsortedDeals, 0);
        }
    }
    if (c.game == GameKind::Madrasso && !c.computerForMe) {
        EXPECT_EQ(log.missedTrumpDialogs, 0) << log.trumpDialogs << " dialogs in " << log.hands << " hands";
    }

    menu("op1(0)");  // New game
    EXPECT_TRUE(scene().picIsland.visible);
    EXPECT_FALSE(scene().gameover.visible);
    // "Continue" waits under the start screen, which takes the clicks.
    EXPECT_NE(hitScene(scene(), centre(scene().cmdCont).x(), centre(scene().cmdCont).y()).kind, HitKind::Continue);
    for (const SceneElement& e : scene().Drzim) EXPECT_FALSE(e.visible);
    EXPECT_FALSE(app->window().title().contains("-"));
    EXPECT_TRUE(app->window().menuAction("igra1")->isEnabled());
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Games, WholeMatch,
    testing::Values(MatchCase{"Briscola", GameKind::Briscola, 0, false, true, -1, 11},
                    MatchCase{"BriscolaComputerInsteadOfYou", GameKind::Briscola, 1, true, true, -1, 12},
                    MatchCase{"Tressette31Sorted", GameKind::Tressette, 4, false, true, -1, 13},
                    MatchCase{"Tressette31Unsorted", GameKind::Tressette, 0, false, false, -1, 14},
                    // Not split: the trump waits for the first marriage, the person's dialog.
                    MatchCase{"Madrasso", GameKind::Madrasso, 2, false, true, 1, 21},
                    MatchCase{"MadrassoComputerInsteadOfYou", GameKind::Madrasso, 0, true, true, -1, 16}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel
