// The skinned message and input box: what each key and button returns, its captions in both
// languages, long prompts, and how it behaves when it opens while a wait of the table runs.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/socket.h>
#include <unistd.h>

#include "gui_application.h"
#include "presentation/qt/qt_host.h"
#include "presentation/qt/qt_reactor.h"
#include "presentation/qt/xp_box.h"
#include "texts/texts.h"

namespace qel {
namespace {

// Null when no modal widget is active or when the active one is not an XPBoxDialog.
XPBoxDialog* openBox() { return qobject_cast<XPBoxDialog*>(QApplication::activeModalWidget()); }

// Runs act on the box as soon as it is open (inside its own event loop).
void whenBoxOpens(std::function<void(XPBoxDialog&)> act) {
    // XPBox runs its own modal loop and does not return until the box closes, so the act has to
    // come from a timer that polls every 5 ms from inside that loop.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // The box must be both the active modal widget and visible before the act runs.
        if (XPBoxDialog* box = openBox(); box && box->isVisible()) {
            // Stopping before the act means it runs once, even if the act itself spins the event
            // loop; deleteLater frees the parentless timer once control is back in the loop.
            timer->stop();
            timer->deleteLater();
            act(*box);
        }
    });
    timer->start();
}

// The button rectangles are in the box's own coordinates, so their centre is a point inside the
// box.
void click(XPBoxDialog& box, const QRect& button) { QTest::mouseClick(&box, Qt::LeftButton, {}, button.center()); }
// Keys go to the input field, not the box; the question case that presses Escape sends it to the
// box itself.
void key(XPBoxDialog& box, Qt::Key k) { QTest::keyClick(box.inputField(), k); }

class XPBoxTest : public testing::Test {
protected:
    // Boxes get a shown owner window; the long-prompt test reads the screen width through it.
    void SetUp() override {
        test::ensureGuiApplication();
        ownerWindow = std::make_unique<QWidget>();
        ownerWindow->resize(640, 480);
        ownerWindow->show();
    }
    // Tests switch the global language, so each one ends back in English.
    void TearDown() override { setCurrentLanguage(Language::English); }
    std::unique_ptr<QWidget> ownerWindow;
    QWidget& owner() { return *ownerWindow; }
};

// type 0 is an OK box and 1 a question; expected is 6 for the first button or Enter, 7 for the
// second button or Escape, and 0 when closed without an answer.
struct MessageCase {
    const char* name;
    int type;
    std::function<void(XPBoxDialog&)> act;
    int expected;
};

TEST_F(XPBoxTest, MessageBoxReturnsByButtonAndKey) {
    const MessageCase cases[] = {
        {"OK clicked", 0, [](XPBoxDialog& b) { click(b, b.firstButton()); }, 6},
        {"Enter in an OK box", 0, [](XPBoxDialog& b) { key(b, Qt::Key_Return); }, 6},
        {"Escape in an OK box", 0, [](XPBoxDialog& b) { key(b, Qt::Key_Escape); }, 7},
        {"Yes clicked", 1, [](XPBoxDialog& b) { click(b, b.firstButton()); }, 6},
        {"No clicked", 1, [](XPBoxDialog& b) { click(b, b.secondButton()); }, 7},
        {"Escape in a question", 1, [](XPBoxDialog& b) { QTest::keyClick(&b, Qt::Key_Escape); }, 7},
        {"Enter does not answer a question",
         1,
         [](XPBoxDialog& b) {
             // Enter leaves a question open, so the act closes the box itself; otherwise XPBox
             // would never return.
             QTest::keyClick(&b, Qt::Key_Return);
             EXPECT_TRUE(b.isVisible());
             b.close();
         },
         0},
        {"closed without a button", 0, [](XPBoxDialog& b) { b.close(); }, 0},
        {"press and release on different buttons does nothing",
         1,
         [](XPBoxDialog& b) {
             // Pressing on one button and releasing on the other answers nothing, and the
             // following click on the second button gives 7.
             QTest::mousePress(&b, Qt::LeftButton, {}, b.firstButton().center());
             QTest::mouseRelease(&b, Qt::LeftButton, {}, b.secondButton().center());
             EXPECT_TRUE(b.isVisible());
             click(b, b.secondButton());
         },
         7},
    };
    // Each case arms the poll before XPBox blocks, because the box exists only inside that call.
    for (const MessageCase& c : cases) {
        whenBoxOpens(c.act);
        EXPECT_EQ(XPBox(&owner(), QStringLiteral("Message"), QStringLiteral("QEL Pro"), c.type), c.expected) << c.name;
    }
}

struct InputCase {
    const char* name;
    std::function<void(XPBoxDialog&)> act;
    const char* expected;
};

TEST_F(XPBoxTest, InputBoxReturnsTheTypedTextOrNothing) {
    const InputCase cases[] = {
        {"Enter", [](XPBoxDialog& b) { QTest::keyClicks(b.inputField(), "Ana"); key(b, Qt::Key_Return); }, "Ana"},
        {"OK clicked", [](XPBoxDialog& b) { QTest::keyClicks(b.inputField(), "12345"); click(b, b.firstButton()); }, "12345"},
        {"Cancel clicked", [](XPBoxDialog& b) { QTest::keyClicks(b.inputField(), "Ana"); click(b, b.secondButton()); }, ""},
        {"Escape", [](XPBoxDialog& b) { QTest::keyClicks(b.inputField(), "Ana"); key(b, Qt::Key_Escape); }, ""},
        {"at most 12 characters",
         [](XPBoxDialog& b) { QTest::keyClicks(b.inputField(), "abcdefghijklmnop"); key(b, Qt::Key_Return); },
         "abcdefghijkl"},
        {"closed without a button", [](XPBoxDialog& b) { QTest::keyClicks(b.inputField(), "x"); b.close(); }, ""},
    };
    for (const InputCase& c : cases) {
        whenBoxOpens(c.act);
        // The input box is asked to stand at 40, 30, the position the caption test checks.
        EXPECT_EQ(InputBoxXP(&owner(), QStringLiteral("Please enter your name."), QStringLiteral("QEL Pro"), 40, 30).toStdString(),
                  c.expected)
            << c.name;
    }
}

TEST_F(XPBoxTest, CaptionsFollowTheLanguageAndTheInputBoxStandsWhereAsked) {
    // One language switch changes the captions of both kinds of box.
    setCurrentLanguage(Language::Croatian);
    QStringList seen;
    whenBoxOpens([&](XPBoxDialog& b) {
        seen << b.firstCaption() << b.secondCaption();
        // The second button closes each box so the blocking call returns and the next one can
        // open.
        b.pressSecond();
    });
    XPBox(&owner(), QStringLiteral("?"), QStringLiteral("QEL Pro"), 1);
    QPoint placed;
    whenBoxOpens([&](XPBoxDialog& b) {
        seen << b.firstCaption() << b.secondCaption();
        placed = b.pos();
        b.pressSecond();
    });
    InputBoxXP(&owner(), QStringLiteral("Molim unesite Vaše ime."), QStringLiteral("QEL Pro"), 40, 30);
    // The question's captions come first, then the input box's OK and cancel.
    EXPECT_EQ(seen, (QStringList{"Da", "Ne", "OK", "Odustani"}));
    EXPECT_EQ(placed, QPoint(40, 30));
}

TEST_F(XPBoxTest, LongMessageBreaksIntoLinesWithinThreeQuartersOfTheScreen) {
    QString words;
    // Eighty words of about seven characters each make a prompt far wider than any line the box
    // allows.
    for (int i = 0; i < 80; ++i) words += QStringLiteral("word%1 ").arg(i);
    const int screenWidth = owner().screen()->geometry().width();
    int lines = 0, boxWidth = 0;
    whenBoxOpens([&](XPBoxDialog& b) {
        // Lines are counted as newline characters plus one.
        lines = static_cast<int>(b.promptText().count(QLatin1Char('\n'))) + 1;
        boxWidth = b.width();
        // A break replaces the space between two words, so no line begins with one.
        for (const QString& line : b.promptText().split(QLatin1Char('\n'))) EXPECT_FALSE(line.startsWith(QLatin1Char(' ')));
        b.pressFirst();
    });
    XPBox(&owner(), words, QStringLiteral("QEL Pro"), 0);
    EXPECT_GT(lines, 1);
    // On a screen 1280 wide the bound is 960 plus 80, that is 1040.
    EXPECT_LE(boxWidth, screenWidth * 3 / 4 + 80);  // the prompt's width plus the margins
}

// A box opened while the table waits: the wait beneath stays on the stack until the box
// closes, but the event loop runs on inside the box: timers tick, socket data is read, and no
// click reaches the table window. When the box closes, the wait, whose deadline passed
// meanwhile, returns at once.
TEST_F(XPBoxTest, BoxInsideAWaitKeepsEventsFlowingAndBlocksTheTable) {
    // Counts only presses that reach this window; a modal box should keep them away.
    struct ClickCounter : QWidget {
        int clicks = 0;
        void mousePressEvent(QMouseEvent*) override { ++clicks; }
    } table;
    table.resize(300, 200);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    QTest::mouseClick(table.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_EQ(table.clicks, 1);  // without a box the click arrives

    QtHost host(1);
    QtReactor reactor;
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    int bytesRead = 0;
    // Fires when fds[0] becomes readable and adds up every byte read.
    reactor.watch(fds[0], [&](int) {
        char buf[16];
        const auto n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) bytesRead += static_cast<int>(n);
    });
    reactor.setInterest(fds[0], Reactor::Read);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // Ticks every 10 ms, so it shows whether timers keep running while the box is open.
    ticker.start(10);

    int result = -1;
    bool boxClosed = false;
    int ticksBeforeBox = 0, ticksInBox = 0, pumpsAfterClose = 0;
    // After 20 ms, from inside host.pumpEvents, the box opens and nests its modal loop under the
    // wait.
    QTimer::singleShot(20, [&] {
        whenBoxOpens([&](XPBoxDialog& box) {
            ticksBeforeBox = ticks;
            // Written from the other end, these 5 bytes can only be read if the reactor is served
            // inside the box's loop.
            ASSERT_EQ(::write(fds[1], "hello", 5), 5);
            QTest::mouseClick(table.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
            // Parented to the box, so the timer is dropped if the box goes first; 250 ms goes past
            // the 100 ms deadline.
            QTimer::singleShot(250, &box, [&] {  // long after the wait's deadline
                ticksInBox = ticks - ticksBeforeBox;
                box.pressFirst();
            });
        });
        result = XPBox(&table, QStringLiteral("Other player left."), QStringLiteral("QEL Pro"), 0);
        boxClosed = true;
    });

    // 100 ms in nanoseconds.
    const std::int64_t deadline = host.nowNs() + 100'000'000;  // waitMs(100)
    while (host.nowNs() < deadline) {
        // The box closes after the deadline, so the loop should exit without another pump.
        if (boxClosed) ++pumpsAfterClose;
        host.pumpEvents(deadline);
    }

    EXPECT_EQ(result, 6);
    EXPECT_TRUE(boxClosed);
    EXPECT_EQ(pumpsAfterClose, 0);  // the wait saw its deadline gone and returned
    EXPECT_EQ(bytesRead, 5);
    // About 25 ticks are expected in the 250 ms; more than three shows the timer ran.
    EXPECT_GT(ticksInBox, 3);
    EXPECT_EQ(table.clicks, 1);
    // Unwatched before closing so the reactor holds no closed descriptor.
    reactor.unwatch(fds[0]);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(XPBoxTest, ClosingTheTableClosesOpenBoxesWithNoAnswer) {
    // Closing from inside the box ends the question with 0, the same as having no answer.
    whenBoxOpens([](XPBoxDialog&) { closeOpenBoxes(); });
    EXPECT_EQ(XPBox(&owner(), QStringLiteral("Proceed?"), QStringLiteral("QEL Pro"), 1), 0);
}

} // namespace
} // namespace qel
