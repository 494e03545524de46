// The Statistics window of the Details menu: the rows it shows, Reset that asks first, the
// keys that close it, and a damaged file reported when the window reads it.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>

#include "gui_application.h"
#include "presentation/qt/statistics_window.h"
#include "presentation/qt/table_app.h"
#include "presentation/statistics_keeper.h"

namespace qel {
namespace {

// Each test gets a fresh temporary folder, in-memory settings and its own TableApp, so no
// statistics file or setting is shared between tests.
class StatisticsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        // The statistics file lives inside the QTemporaryDir and is removed with the fixture.
        path = (folder.path() + QStringLiteral("/statistics.txt")).toStdString();
        app = std::make_unique<TableApp>(store, 11);
        // Messages are collected in `messages` instead of being shown, so tests can check that
        // none or exactly one was reported.
        app->showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
        // A fixed screen size keeps the window layout independent of the machine running the
        // tests.
        app->screen = [] { return ScreenSize{1280, 1024}; };
        app->setStatisticsPath(path);
        app->startTable();
    }
    void TearDown() override { app->window().hide(); }

    // Opens the window from the menu; `inside` runs while it is open, then it must be closed.
    void openStatistics(const std::function<void(StatisticsWindow&)>& inside) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            StatisticsWindow* w = app->statisticsWindow();
            // A failed ASSERT only leaves the lambda; `ran` then stays false and the outer check
            // reports it.
            ASSERT_NE(w, nullptr);
            ran = true;
            inside(*w);
            // When `inside` already closed the window, statisticsWindow is null and reject is
            // skipped.
            if (app->statisticsWindow()) w->reject();  // never leave the test hanging
        });
        app->window().menuAction("stats")->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(app->statisticsWindow(), nullptr);
    }

    // A failed ASSERT here only leaves this helper, not the calling test.
    void saveCounts(const Statistics& s) { ASSERT_TRUE(saveStatistics(path, s).ok); }

    QTemporaryDir folder;
    std::string path;
    MemorySettings store;
    std::unique_ptr<TableApp> app;
    std::vector<std::string> messages;
};

// Worked row: three Briscola matches (two won, one lost) and one hand won give "3", "2", "1", "1",
// "0", "2"; the last column is 2 because the two wins came in a row.
TEST_F(StatisticsWindowTest, ShowsOneRowPerGameAndModeWithCounts) {
    Statistics s;
    s.recordMatch(StatsGame::Briscola, PlayerMode::Single, Outcome::Won);
    s.recordMatch(StatsGame::Briscola, PlayerMode::Single, Outcome::Won);
    s.recordMatch(StatsGame::Briscola, PlayerMode::Single, Outcome::Lost);
    s.recordHand(StatsGame::Briscola, PlayerMode::Single, Outcome::Won);
    // A different game and mode make a second row, listed after the Briscola row.
    s.recordMatch(StatsGame::Tressette41, PlayerMode::Network2, Outcome::Lost);
    saveCounts(s);
    EXPECT_EQ(app->menu().find("stats")->parent, "mnuDetails");
    openStatistics([&](StatisticsWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Statistics");
        QTableWidget* t = w.table();
        ASSERT_EQ(t->rowCount(), 2);
        EXPECT_EQ(t->horizontalHeaderItem(7)->text(), "Longest winning run");
        const QStringList first = {"Ordinary Briscola", "Against the computer", "3", "2", "1", "1", "0", "2"};
        for (int c = 0; c < first.size(); ++c) EXPECT_EQ(t->item(0, c)->text(), first[c]) << c;
        EXPECT_EQ(t->item(1, 0)->text(), "Tressette - up to 41");
        EXPECT_EQ(t->item(1, 1)->text(), "Network mode, 2 players");
        // isVisibleTo checks visibility relative to the dialog, whatever the dialog's own state on
        // screen.
        EXPECT_FALSE(w.emptyNote()->isVisibleTo(&w));
        EXPECT_TRUE(w.resetButton()->isEnabled());
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(StatisticsWindowTest, ResetAsksFirstAndOnlyYesClearsTheFile) {
    Statistics s;
    s.recordMatch(StatsGame::Madrasso, PlayerMode::Single, Outcome::Won);
    saveCounts(s);
    openStatistics([&](StatisticsWindow& w) {
        std::vector<QString> questions;
        bool answer = false;
        // Replacing `ask` avoids a real question box; each question is recorded, and `answer` is
        // captured by reference, so changing it switches the reply.
        w.ask = [&](const QString& q) {
            questions.push_back(q);
            return answer;
        };
        QTest::mouseClick(w.resetButton(), Qt::LeftButton);
        EXPECT_EQ(w.table()->rowCount(), 1);  // "No": nothing changed
        EXPECT_FALSE(loadStatistics(path).stats.empty());
        answer = true;
        QTest::mouseClick(w.resetButton(), Qt::LeftButton);
        // Two questions for two clicks: Yes is asked for too, not taken for granted.
        ASSERT_EQ(questions.size(), 2u);
        EXPECT_EQ(questions[0], "Reset all statistics to zero?");
        EXPECT_EQ(w.table()->rowCount(), 0);
        EXPECT_TRUE(w.emptyNote()->isVisibleTo(&w));
        EXPECT_EQ(w.emptyNote()->text(), "No match has been finished yet.");
        EXPECT_FALSE(w.resetButton()->isEnabled());
        // The file itself is emptied, not only the table.
        EXPECT_TRUE(loadStatistics(path).stats.empty());
    });
}

TEST_F(StatisticsWindowTest, EscapeAndEnterCloseTheWindow) {
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        bool closed = false;
        openStatistics([&](StatisticsWindow& w) {
            // finished is emitted on accept and on reject alike, so either key counts as closing.
            QObject::connect(&w, &QDialog::finished, [&] { closed = true; });
            QTest::keyClick(&w, static_cast<Qt::Key>(key));
            EXPECT_TRUE(closed) << key;
        });
        EXPECT_TRUE(closed) << key;
    }
}

TEST_F(StatisticsWindowTest, DamagedFileIsReportedAndSetAsideWhenTheWindowReadsIt) {
    // The file opens like a statistics file but holds a record that loadStatistics cannot accept.
    std::ofstream(path) << "QELPro statistics 1\nbriscola single 3";
    openStatistics([&](StatisticsWindow& w) { EXPECT_EQ(w.table()->rowCount(), 0); });
    // The damage is reported once, when the window reads the file.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("damaged"), std::string::npos) << messages[0];
    // Afterwards a file with the ".damaged" suffix exists beside the statistics path.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path + ".damaged")));
}

} // namespace
} // namespace qel
