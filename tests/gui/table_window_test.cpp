// The table window on the offscreen platform: graphics modes, the title bar, the menus, the
// settings file, and a hand played by clicks.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "gui_application.h"
#include "texts/texts.h"
#include "presentation/deck_names.h"
#include "presentation/qt/qt_settings_store.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_area.h"

namespace qel {
namespace {

// The centre is in table-area coordinates, with integer halves: x 10 and width 71 give 45.
QPoint centre(const SceneElement& e) { return {e.x + e.width / 2, e.y + e.height / 2}; }

// Every app uses seed 4242, so deals repeat from run to run.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override { test::ensureGuiApplication(); }

    // The screen size is captured by value, so the lambda stays valid after start returns; the
    // settings store is the caller's, so a test can read what the app wrote.
    std::unique_ptr<TableApp> start(ScreenSize screenSize, SettingsStore& settings) {
        auto app = std::make_unique<TableApp>(settings, 4242);
        app->showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
        app->screen = [screenSize] { return screenSize; };
        app->startTable();
        return app;
    }

    // Clicks go to the table-area widget, whose coordinates the scene elements use.
    void click(TableApp& app, const SceneElement& e) {
        QTest::mouseClick(app.window().tableArea(), Qt::LeftButton, {}, centre(e));
    }

    std::vector<std::string> messages;
    MemorySettings store;
};

// Each case pairs a screen with the mode the adaptable setting picks and the resulting window
// size, e.g. 1024x768 gives mode 1 and 604x533.
TEST_F(WindowFixture, AdaptableModeSizesTheWindowForTheScreen) {
    struct Case {
        ScreenSize screen;
        int mode;
        QSize window;
    };
    for (const Case& c : {Case{{1024, 768}, 1, {604, 533}}, Case{{1600, 1200}, 4, {1125, 953}},
                          Case{{799, 600}, 0, {495, 446}}}) {
        // Fresh settings hold no Resolution, so the adaptable entry rezol(6) is the one ticked.
        MemorySettings fresh;
        auto app = start(c.screen, fresh);
        EXPECT_EQ(app->window().graphicsMode(), c.mode);
        EXPECT_EQ(app->window().size(), c.window);
        // The table area fills the window below a 46-pixel top strip: a 604x533 window gives an
        // area of 0,46,604,487.
        EXPECT_EQ(app->window().tableArea()->geometry(), QRect(0, 46, c.window.width(), c.window.height() - 46));
        EXPECT_TRUE(app->menu().checked("rezol(6)"));
    }
}

// Mode 3 does not fit 1024x768, so it is refused.
TEST_F(WindowFixture, ModeLargerThanTheScreenIsRefusedWithTheMessageAndAdaptableStored) {
    auto app = start({1024, 768}, store);
    app->window().menuAction("rezol(3)")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Screen resolution is too small for chosen graphics mode!");
    // The refusal stores "6", the adaptable choice, rather than keeping the earlier value.
    EXPECT_EQ(store.values.at("Resolution"), "6");
    EXPECT_TRUE(app->window().menuAction("rezol(6)")->isChecked());
    EXPECT_FALSE(app->window().menuAction("rezol(3)")->isChecked());
    EXPECT_EQ(app->window().size(), QSize(604, 533));  // Adaptable on 1024x768: mode 1
    // Mode 0 fits, so it is accepted, stored and adds no message.
    app->window().menuAction("rezol(0)")->trigger();
    EXPECT_EQ(store.values.at("Resolution"), "0");
    EXPECT_EQ(app->window().size(), QSize(495, 446));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(WindowFixture, ALargerModeMovesTheWindowBackOntoTheScreen) {
    // Starting in mode 0 leaves room to move the window before it grows.
    store.values["Resolution"] = "0";
    auto app = start({1600, 1200}, store);
    TableWindow& w = app->window();
    w.move(200, 150);
    w.menuAction("rezol(1)")->trigger();
    EXPECT_EQ(w.pos(), QPoint(200, 150)) << "still fits: the corner stays";
    w.move(1200, 900);
    w.menuAction("rezol(4)")->trigger();
    ASSERT_EQ(w.size(), QSize(1125, 953));
    // Worked: at 1200,900 a 1125x953 window would reach 2325,1853, past 1600x1200, so it moves to
    // 475,247, with its right and bottom edges on the screen's.
    EXPECT_EQ(w.pos(), QPoint(1600 - 1125, 1200 - 953)) << "moved back inside the screen";
}

// At y 12, presses 5 and 70 pixels from the left edge and 71 and 5 from the right start no drag;
// only a press in the middle does.
TEST_F(WindowFixture, TitleBarDragAreaExcludesTheEndPieces) {
    auto app = start({1280, 1024}, store);
    TableWindow& w = app->window();
    const int X = w.width();
    for (int x : {5, 70, X - 71, X - 5}) {
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(x, 12));
        EXPECT_FALSE(w.titleDragging()) << x;
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(x, 12));
    }
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(X / 2, 12));
    EXPECT_TRUE(w.titleDragging());
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(X / 2, 12));
    // Releasing the button ends the drag.
    EXPECT_FALSE(w.titleDragging());
}

// title() is the text drawn in the window's own title bar, while windowTitle() stays the short
// name.
TEST_F(WindowFixture, TitleShowsVersionThenTheGame) {
    auto app = start({1280, 1024}, store);
    EXPECT_TRUE(app->window().title().startsWith("QEL Pro (Lumo) "));
    EXPECT_EQ(app->window().windowTitle(), "QEL Pro");
    // With the start screen's default choices, Start begins a Briscola game.
    click(*app, app->scene().cmdStart);
    EXPECT_EQ(app->window().title(), "QEL Pro (Lumo) - Briscola");
    app->window().menuAction("op1(0)")->trigger();  // New game
    EXPECT_TRUE(app->scene().picIsland.visible);
    // New game brings back the start screen and drops the game's name from the title.
    EXPECT_FALSE(app->window().title().contains("Briscola"));
}

// Each menu choice is written to the store at once.
TEST_F(WindowFixture, MenuTicksAndDisabledEntries) {
    auto app = start({1280, 1024}, store);
    TableWindow& w = app->window();
    w.menuAction("op111(1)")->trigger();
    EXPECT_TRUE(w.menuAction("op111(1)")->isChecked());
    EXPECT_FALSE(w.menuAction("op111(0)")->isChecked());
    EXPECT_EQ(store.values.at("Briscola_type"), "1");
    w.menuAction("zvukic")->trigger();
    EXPECT_FALSE(w.menuAction("zvukic")->isChecked());
    EXPECT_EQ(store.values.at("Sound"), "0");
    EXPECT_FALSE(app->table().soundOn);
    // Disconnect is disabled while not connected to a server; the other network entries stay
    // enabled.
    EXPECT_FALSE(w.menuAction("cgs2(8)")->isEnabled());  // "Disconnect from Game Server"
    EXPECT_TRUE(w.menuAction("cgs2(5)")->isEnabled());   // a private four-player game
    EXPECT_TRUE(w.menuAction("fep")->isEnabled());  // "Find external IP address"
    // Starting a game disables the entries of Options, but Language, until New game.
    click(*app, app->scene().cmdStart);
    for (const char* off : {"igra1", "igra2", "impic", "gqa", "f2"}) EXPECT_FALSE(w.menuAction(off)->isEnabled()) << off;
    EXPECT_TRUE(w.menuAction("eeek")->isEnabled());
    w.menuAction("op1(0)")->trigger();
    EXPECT_TRUE(w.menuAction("igra1")->isEnabled());
}

// setPath points the user-scope INI location at the temporary folder, so the real user settings
// are never touched.
TEST_F(WindowFixture, SettingsFileRoundTripAndStartUpReadsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    {
        QtSettingsStore settings;
        settings.write("Resolution", "2");
        settings.write("Background", "2");
        // "False" is read back as sound off, as the unticked zvukic below shows.
        settings.write("Sound", "False");
        settings.write("Briscola_type", "1");
        EXPECT_EQ(QString::fromStdString(settings.fileName()), dir.path() + "/QELPro/QELPro.ini");
    }
    QFile file(dir.path() + "/QELPro/QELPro.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Settings]"));
    EXPECT_TRUE(text.contains("Resolution=2"));

    // A second store reads the same file that the first one wrote.
    QtSettingsStore settings;
    EXPECT_EQ(settings.read("Briscola_type"), "1");
    // A key that was never written reads as an empty optional.
    EXPECT_FALSE(settings.read("Deck").has_value());
    auto app = start({1280, 1024}, settings);
    // The stored Background of "2" comes back as 0, with wood(0) ticked.
    EXPECT_EQ(app->settings().background, 0);
    EXPECT_TRUE(app->menu().checked("wood(0)"));
    EXPECT_EQ(app->window().graphicsMode(), 2);
    EXPECT_FALSE(app->menu().checked("zvukic"));
    EXPECT_TRUE(app->menu().checked("op111(1)"));
    // mimi toggles the shuffle setting: the first trigger writes "0", the second "-1", each
    // visible through a new store.
    app->window().menuAction("mimi")->trigger();
    EXPECT_EQ(QtSettingsStore().read("Shuffle"), "0");
    app->window().menuAction("mimi")->trigger();
    EXPECT_EQ(QtSettingsStore().read("Shuffle"), "-1");
}

TEST_F(WindowFixture, DefaultPlayerNameIsPlayerAndFourDigits) {
    auto app = start({1280, 1024}, store);
    const std::string& name = app->playerName();
    // The name is "Player" plus four characters, so the length is 10; only the prefix is compared.
    ASSERT_EQ(name.size(), 10u);
    EXPECT_EQ(name.substr(0, 6), "Player");
}

TEST_F(WindowFixture, OneTrickOfBriscolaByClicks) {
    auto app = start({1280, 1024}, store);
    Scene& scene = app->scene();
    // Triggering mimi once leaves no shuffle animation, and op22(0) makes the user cut and lead.
    app->window().menuAction("mimi")->trigger();     // no shuffle animation: a quicker test
    app->window().menuAction("op22(0)")->trigger();  // the user cuts and leads
    ASSERT_TRUE(scene.picIsland.visible);

    click(*app, scene.cmdStart);
    EXPECT_FALSE(scene.picIsland.visible);
    EXPECT_TRUE(scene.cmdCont.visible);
    EXPECT_TRUE(app->cards().isReady());

    click(*app, scene.cmdCont);
    // Because the user cuts, Continue opens the cut dialog.
    ASSERT_TRUE(scene.picSplit.visible);
    click(*app, scene.Option2.element);
    EXPECT_TRUE(scene.Option2.selected);
    click(*app, scene.cmdSplit);
    EXPECT_FALSE(scene.picSplit.visible);
    ASSERT_TRUE(app->table().state().myTurn);
    EXPECT_TRUE(scene.imgBall.visible);
    // A Briscola hand holds three cards, all face up.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(scene.Drzim[static_cast<std::size_t>(i)].visible) << i;
        EXPECT_TRUE(scene.Drzim[static_cast<std::size_t>(i)].faceUp) << i;
    }
    EXPECT_TRUE(scene.mj[1].visible);  // the talon

    const int played = scene.Drzim[1].card;
    click(*app, scene.Drzim[1]);
    EXPECT_FALSE(scene.Drzim[1].visible);
    EXPECT_EQ(scene.Bacam[0].card, played);
    EXPECT_TRUE(scene.Bacam[0].visible);
    // The wait of up to 10 s covers the opponent's reply; Next (Command3) shows once the trick is
    // full.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.Command3.visible; }, 10000));
    EXPECT_TRUE(scene.Bacam[1].visible);

    click(*app, scene.Command3);
    const TableState& state = app->table().state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.tricksDone == 1 && scene.Drzim[1].visible; }, 10000));
    // 40 cards less the 6 dealt and the 2 drawn after the trick leave 32.
    EXPECT_EQ(state.talonCount, 40 - 6 - 2);
    // Gathered: the table shows at most the opponent's lead, when the opponent took the trick.
    EXPECT_LE(state.trickCount, 1);
    // Bacam[0] is visible exactly when one card is left on the table.
    EXPECT_EQ(scene.Bacam[0].visible, state.trickCount == 1);
    EXPECT_FALSE(scene.Bacam[1].visible);
}

// A point of e that no other card covers: the card under the talon lies partly below it.
QPoint uncoveredPoint(const SceneElement& e, const SceneElement& over) {
    // Scans every second pixel, row by row, and returns the first point outside `over`, or e's
    // corner when `over` is hidden; if every point is covered, the centre is returned.
    for (int y = e.y; y < e.y + e.height; y += 2)
        for (int x = e.x; x < e.x + e.width; x += 2)
            if (!over.visible || x < over.x || x >= over.x + over.width || y < over.y || y >= over.y + over.height)
                return {x, y};
    return centre(e);
}

TEST_F(WindowFixture, CardTooltipsReachTheWindowInEveryModeAndFollowTheOption) {
    // 1600x1200 fits every mode (mode 4 needs 1125x953), which the ASSERT below confirms.
    for (int mode = 0; mode < GraphicsModeCount; ++mode) {
        MemorySettings settings;
        settings.values["Resolution"] = std::to_string(mode);
        auto app = start({1600, 1200}, settings);
        ASSERT_EQ(app->window().graphicsMode(), mode);
        Scene& scene = app->scene();
        const TableArea& area = *app->window().tableArea();
        app->window().menuAction("mimi")->trigger();
        app->window().menuAction("op22(0)")->trigger();
        click(*app, scene.cmdStart);
        click(*app, scene.cmdCont);
        ASSERT_TRUE(scene.picSplit.visible);
        click(*app, scene.cmdSplit);
        ASSERT_TRUE(app->table().state().myTurn) << mode;

        // The talon's covered card shows the name of deck[0], the card compared below.
        const std::string trump = cardName(app->table().state().deck[0]);
        // Hand-card tooltips are off by default, but the ball and the card under the talon show
        // theirs regardless.
        EXPECT_EQ(area.tooltipAt(centre(scene.Drzim[0])), "") << "off by default, mode " << mode;
        EXPECT_EQ(area.tooltipAt(centre(scene.imgBall)), text(Tx::BallTooltip)) << mode;
        EXPECT_EQ(area.tooltipAt(uncoveredPoint(scene.mj[0], scene.mj[1])), trump) << mode;

        // stool turns card tooltips on; the second trigger below turns them off again.
        app->window().menuAction("stool")->trigger();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(area.tooltipAt(centre(scene.Drzim[static_cast<std::size_t>(i)])), cardName(scene.Drzim[static_cast<std::size_t>(i)].card))
                << "hand card " << i << ", mode " << mode;
        const int played = scene.Drzim[0].card;
        click(*app, scene.Drzim[0]);
        ASSERT_TRUE(scene.Bacam[0].visible);
        EXPECT_EQ(area.tooltipAt(centre(scene.Bacam[0])), cardName(played)) << "played card, mode " << mode;

        app->window().menuAction("stool")->trigger();
        // With tooltips off, played and hand cards alike give an empty text.
        EXPECT_EQ(area.tooltipAt(centre(scene.Bacam[0])), "") << mode;
        EXPECT_EQ(area.tooltipAt(centre(scene.Drzim[1])), "") << mode;
    }
}

} // namespace
} // namespace qel

namespace qel {
namespace {

// The same trick from the keyboard alone: Tab and arrows on the start screen, Enter and Space
// for OK, Continue and Next, a digit for the card; a refused key shows its sign like a click.
TEST_F(WindowFixture, OneTrickOfBriscolaByKeys) {
    auto app = start({1280, 1024}, store);
    Scene& scene = app->scene();
    QWidget* w = &app->window();
    app->window().menuAction("mimi")->trigger();
    app->window().menuAction("op22(0)")->trigger();
    ASSERT_TRUE(scene.picIsland.visible);

    // Up and Down move the choice in the focused start-screen list; Tab and Backtab move the focus
    // between the two lists.
    QTest::keyClick(w, Qt::Key_Down);  // Tressette
    EXPECT_EQ(scene.Karticke.chosen, 1);
    QTest::keyClick(w, Qt::Key_Up);  // back to Briscola
    EXPECT_EQ(scene.Karticke.chosen, 0);
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(scene.startFocus, 1);
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_EQ(scene.pm.chosen, 1);
    QTest::keyClick(w, Qt::Key_Up);
    EXPECT_EQ(scene.pm.chosen, 0);
    QTest::keyClick(w, Qt::Key_Backtab);
    EXPECT_EQ(scene.startFocus, 0);

    // Return works as OK; Space works as Continue and, later, Next.
    QTest::keyClick(w, Qt::Key_Return);  // OK
    EXPECT_FALSE(scene.picIsland.visible);
    ASSERT_TRUE(scene.cmdCont.visible);
    QTest::keyClick(w, Qt::Key_Space);  // Continue
    ASSERT_TRUE(scene.picSplit.visible);
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_TRUE(scene.Option2.selected);
    // The keypad Enter also confirms the cut.
    QTest::keyClick(w, Qt::Key_Enter);  // the cut's OK
    EXPECT_FALSE(scene.picSplit.visible);
    ASSERT_TRUE(app->table().state().myTurn);

    // After two Right presses the hand focus is 1, yet digit 3 plays Drzim[2]: a digit picks a
    // card by its position, not by the focus.
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_EQ(scene.handFocus, 1);
    const int played = scene.Drzim[2].card;
    QTest::keyClick(w, Qt::Key_3);
    EXPECT_FALSE(scene.Drzim[2].visible);
    EXPECT_EQ(scene.Bacam[0].card, played);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.Command3.visible; }, 10000));
    QTest::keyClick(w, Qt::Key_Space);  // Next
    const TableState& state = app->table().state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.tricksDone == 1 && scene.Drzim[2].visible; }, 10000));
}

TEST_F(WindowFixture, RefusedActionShowsASignBesideTheBeep) {
    auto app = start({1280, 1024}, store);
    Scene& scene = app->scene();
    QWidget* w = &app->window();
    app->window().menuAction("mimi")->trigger();
    app->window().menuAction("op22(0)")->trigger();
    // Three Returns pass the start screen, Continue and the cut, leaving the user to lead.
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Return);
    ASSERT_TRUE(app->table().state().myTurn);
    EXPECT_FALSE(scene.refusalText.visible);
    // Next before the trick is full: refused as a click on it would be.
    app->table().clickNext();
    EXPECT_TRUE(scene.refusalText.visible);
    EXPECT_EQ(scene.refusalText.text, "The trick is not complete yet");
    // The sign disappears by itself within 5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scene.refusalText.visible; }, 5000));
}

} // namespace
} // namespace qel
