// The real table window, driven by its own clicks: time to the first painted frame, idle CPU
// while it waits for the user's card, CPU while the computer thinks, resident memory after a
// whole hand, and screenshots of a hand in play.
//   table_window_probe [--mode N] [--shot FILE] [--tricks K] [--idle S] [--game G]
//                      [--pause-at WHAT] [--pause-ms MS] [--shuffle-ms MS] [--seed N] [--deck D]
// Prints one line per figure. Settings go to a temporary folder (XDG_CONFIG_HOME is honoured).
// --pause-at start|shuffle|cut|trump|turn|led|hand-end holds the window still at that moment (the start
// screen, --shuffle-ms into the shuffle, the cut dialog, the Madrasso trump dialog, the user's
// turn after K tricks, the user's turn with the opponent's card on the table, the end of the
// first hand with the scores in view), prints
// "pause WHAT" and exits after --pause-ms, so that a screenshot can be taken from outside
// (e.g. imagemagick's import -window root).
// --lang-at-turn L switches the language (0 Croatian, 1 English) at the user's turn; --box-shot
// FILE then shows a message box and photographs the screen while it is open.
// --variant ENTRY clicks a menu entry before the start (op222(1): Tressette up to 41);
// --open-menu NAME opens that menu of the bar before the pause, so that it is in the picture;
// with --menu-closed 1 it is closed again with Escape before the pause.
// --deck D chooses entry D of the menu "Cards" before the game starts (the regional decks are
// read from Decks/ beside this program).
// --hover hand|played|trump|ball with --pause-at turns "Show cards tooltips" on and, at the pause,
// moves the mouse pointer over the first hand card, the card on the table, the trump card or the
// turn ball and waits for its tooltip; --shot then saves the screen at the pause.
// --background B starts with background B (0 "Wood 1", 1 "Wood 2", 3 "Custom"), with
// --custom-picture PATH as the custom picture, --bright 1 for the bright label colours and
// --stretch 0 to paint the custom picture as it is.
// --pause-at network chooses player mode 1 (two players over the network) and presses OK, so
// that the connection panel shows (--server 1 ticks "This computer is the server" on it, which
// opens nothing until its OK); --pause-at lobby shows the four-player lobby panel with three
// sample entries over the start screen (no connection is made for either).
// --status TEXT shows TEXT in the network status line at the pause, where a two-player network
// game shows whose move it waits for; --seats 1 shows the four-player seat diagram with a
// sample player list at the pause (both for their pictures only).
#include <sys/resource.h>
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "players/computer_player.h"
#include "presentation/qt/connection_panel_widget.h"
#include "presentation/qt/lobby_widget.h"
#include "presentation/menu_model.h"
#include "presentation/qt/network_front.h"
#include "presentation/qt/table_window.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/xp_box.h"
#include "texts/texts.h"
#include "presentation/qt/table_area.h"
#include "window_probe.h"

namespace {

using namespace qel;
using probe::hit;
using probe::runFor;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

double realtimeSeconds() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Times the computer's think: CPU and wall time spent inside ChooseComputerCard.
class TimedComputer : public ComputerPlayer {
public:
    using ComputerPlayer::ComputerPlayer;
    int ChooseComputerCard() override {
        const double cpu = cpuSeconds();
        const auto wall = std::chrono::steady_clock::now();
        const int slot = ComputerPlayer::ChooseComputerCard();
        thinkCpu += cpuSeconds() - cpu;
        thinkWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        ++thinks;
        return slot;
    }
    double thinkCpu = 0, thinkWall = 0;
    int thinks = 0;
};

// First paint of the table area, as an event filter.
class FirstPaint : public QObject {
public:
    double at = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && at == 0) {
            // Measured after this paint has been handled.
            QTimer::singleShot(0, [this] { at = realtimeSeconds(); });
        }
        return QObject::eventFilter(o, e);
    }
};

std::string pauseAt;
int pauseMs = 4000;
std::string hover;
const char* shot = nullptr;
const char* statusSample = nullptr;
bool seatsSample = false;
bool menuClosed = false;

// Where the pointer rests for --hover: the middle of the element, or for the trump card the
// middle of the part the talon leaves uncovered.
const SceneElement* hoverTarget(const Scene& s, QPoint& at) {
    const SceneElement* e = nullptr;
    if (hover == "hand")
        for (const SceneElement& card : s.Drzim)
            if (card.visible) {
                e = &card;
                break;
            }
    if (hover == "played")
        for (const SceneElement& card : s.Bacam)
            if (card.visible) e = &card;
    if (hover == "ball") e = &s.imgBall;
    if (hover == "trump") e = &s.mj[0];
    if (!e || !e->visible) return nullptr;
    at = QPoint(e->x + e->width / 2, e->y + e->height / 2);
    if (e == &s.mj[0] && s.mj[1].visible) {
        const int right = e->x + e->width, talonRight = s.mj[1].x + s.mj[1].width;
        at.setX(right > talonRight ? (talonRight + right) / 2 : e->x + (s.mj[1].x - e->x) / 2);
        const int bottom = e->y + e->height, talonBottom = s.mj[1].y + s.mj[1].height;
        if (bottom > talonBottom) at.setY((talonBottom + bottom) / 2);
    }
    return e;
}

void hoverForTooltip(TableApp& app) {
    QPoint at;
    if (!hoverTarget(app.scene(), at)) {
        std::printf("hover %s: nothing to point at\n", hover.c_str());
        return;
    }
    TableArea* area = app.window().tableArea();
    // Tooltips show over the active window, as the person's window is while they play.
    app.window().activateWindow();
    runFor(200);
    QCursor::setPos(area->mapToGlobal(at) + QPoint(4, 0));
    runFor(100);
    QCursor::setPos(area->mapToGlobal(at));
    runFor(1800);  // the tooltip's own delay, then it paints
    std::printf("hover %s at %d,%d: tooltip \"%s\"\n", hover.c_str(), at.x(), at.y(), area->tooltipAt(at).c_str());
}

// The samples asked for on the command line, as a network game would show them.
void showSamples(TableApp& app) {
    Scene& s = app.scene();
    if (statusSample) {
        s.statusText.text = statusSample;
        s.statusText.visible = true;
    }
    if (seatsSample) {
        for (int v = 0; v < 4; ++v) {
            s.stolica[static_cast<std::size_t>(v)].picture = (v == 1 ? "zutistol" : "zelenistol") + std::to_string(v);
            s.stolica[static_cast<std::size_t>(v)].visible = true;
        }
        s.stolica[4].visible = true;
        for (int i = 4; i < 8; ++i) s.Drzim[static_cast<std::size_t>(i)].visible = false;  // four players see no other hand
        s.Koga[1].visible = true;
        s.igimena.text = "(1) Player0000\n(2) Ana >> my turn\n(3) Ivo\n(4) Eva\n";
        s.igimena.visible = true;
        s.domacin.text = "Ana has thrown the card.";
        s.domacin.visible = true;
    }
}

// Paints the table at once and holds the window still, without running the flow on.
[[noreturn]] void pauseAndExit(TableApp& app, const char* what) {
    showSamples(app);  // set straight into the scene: a scene change would compose them away
    app.window().tableArea()->repaint();
    QCoreApplication::processEvents();
    const Scene& s = app.scene();
    int handCards = 0;
    for (const SceneElement& e : s.Drzim) handCards += e.visible ? 1 : 0;
    std::printf("pause %s (trick %d, tricks done %d, hand cards shown %d, trump dialog %d, turn %d, continue %d, "
                "next %d, game over %d)\n",
                what, app.table().state().trickCount, app.table().state().tricksDone, handCards, s.picTrump.visible,
                app.table().state().myTurn, s.cmdCont.visible, s.Command3.visible, s.gameover.visible);
    if (!hover.empty()) hoverForTooltip(app);
    if (shot && QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shot)))
        std::printf("screenshot %s\n", shot);
    std::fflush(stdout);
    if (std::getenv("PROBE_DEBUG_GRAB")) {
        app.window().grab().save(QStringLiteral("/tmp/polish-shots/debug-widget.png"));
        QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("/tmp/polish-shots/debug-screen.png"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    std::_Exit(0);
}

void pauseWhenAt(TableApp& app, const char* what) {
    if (pauseAt != what) return;
    runFor(300);  // the last frames and the title bar land on the screen
    pauseAndExit(app, what);
}

// The lobby panel as a server sees it with three players joined, for its picture only.
void showSampleLobby(TableApp& app) {
    hit(app, HitKind::ModeListItem, 2);
    LobbyWidget* lobby = app.network().lobbyWidget();
    lobby->setRows({{"1. Player0000 (server)", true}, {"2. Ana", false}, {"3. Ivo", false}});
    lobby->list()->setCurrentRow(1);
    QWidget* parent = lobby->parentWidget();
    const QSize size(std::min(300, parent->width() - 20), std::min(190, parent->height() - 60));  // as the window places it
    lobby->setGeometry(QRect(QPoint((parent->width() - size.width()) / 2, (parent->height() - size.height()) / 2), size));
    lobby->show();
    lobby->raise();
    pauseWhenAt(app, "lobby");
}

// The person's cut; for the trump dialog the deck stays whole, so that no trump is known.
void cutTheDeck(TableApp& app) {
    if (pauseAt == "trump") hit(app, HitKind::CutOption, 1);
    hit(app, HitKind::CutOk);
}

void chooseFirstTrump(TableApp& app) {
    for (int suit = 0; suit < 4; ++suit)
        if (app.scene().cad[static_cast<std::size_t>(suit)].element.enabled) {
            hit(app, HitKind::TrumpOption, suit);
            break;
        }
    hit(app, HitKind::TrumpOk);
}

// Plays one of the user's turns or collects a full trick; false when the hand is over.
bool step(TableApp& app) {
    const TableState& st = app.table().state();
    const Scene& s = app.scene();
    if (s.Command3.visible) {
        hit(app, HitKind::Next);
        return true;
    }
    // The dialog opens inside the person's turn; answer it before playing.
    if (s.picTrump.visible) {
        pauseWhenAt(app, "trump");
        chooseFirstTrump(app);
        return true;
    }
    if (st.myTurn) {
        // Try the cards left to right: the flow refuses an illegal one with a beep.
        const int row = st.game == GameKind::Briscola ? 4 : 10;
        for (int i = 0; i < row && st.myTurn; ++i)
            if (s.Drzim[static_cast<std::size_t>(i)].visible) hit(app, HitKind::HandCard, i);
        return true;
    }
    if (pauseAt == "trump" && (s.cmdCont.visible || s.gameover.visible)) {
        // The trump dialog comes only with a marriage in the person's hand: play on, hand
        // after hand and match after match.
        if (s.gameover.visible) {
            app.table().newGame();
            hit(app, HitKind::GameListItem, static_cast<int>(GameKind::Madrasso));
            hit(app, HitKind::StartOk);
        }
        hit(app, HitKind::Continue);
        if (s.picSplit.visible) cutTheDeck(app);
        return true;
    }
    runFor(20);
    return !(s.cmdCont.visible || s.gameover.visible);
}

} // namespace

int main(int argc, char** argv) {
    int mode = 6, tricks = -1, game = 0, shuffleMs = 400, deck = -1;
    unsigned long long seed = 20240601;
    double idle = 0;
    const char* boxShot = nullptr;
    int langAtTurn = -1;  // a language chosen at the user's turn
    const char* variant = nullptr;
    const char* openMenu = nullptr;
    const char* background = nullptr;
    const char* customPicture = nullptr;
    bool bright = false;
    bool serverBox = false;
    const char* stretch = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--mode")) mode = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--shot")) shot = argv[i + 1];
        else if (!std::strcmp(argv[i], "--tricks")) tricks = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--idle")) idle = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--game")) game = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--pause-at")) pauseAt = argv[i + 1];
        else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--pause-ms")) pauseMs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--shuffle-ms")) shuffleMs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--deck")) deck = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--lang-at-turn")) langAtTurn = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--box-shot")) boxShot = argv[i + 1];
        else if (!std::strcmp(argv[i], "--hover")) hover = argv[i + 1];
        else if (!std::strcmp(argv[i], "--variant")) variant = argv[i + 1];
        else if (!std::strcmp(argv[i], "--open-menu")) openMenu = argv[i + 1];
        else if (!std::strcmp(argv[i], "--background")) background = argv[i + 1];
        else if (!std::strcmp(argv[i], "--custom-picture")) customPicture = argv[i + 1];
        else if (!std::strcmp(argv[i], "--bright")) bright = std::atoi(argv[i + 1]) != 0;
        else if (!std::strcmp(argv[i], "--stretch")) stretch = argv[i + 1];
        else if (!std::strcmp(argv[i], "--server")) serverBox = std::atoi(argv[i + 1]) != 0;
        else if (!std::strcmp(argv[i], "--status")) statusSample = argv[i + 1];
        else if (!std::strcmp(argv[i], "--seats")) seatsSample = std::atoi(argv[i + 1]) != 0;
        else if (!std::strcmp(argv[i], "--menu-closed")) menuClosed = std::atoi(argv[i + 1]) != 0;
    }
    QApplication qt(argc, argv);
    MemorySettings settings;
    settings.values["Resolution"] = std::to_string(mode);
    if (background) settings.values["Background"] = background;
    if (customPicture) settings.values["Custompic"] = customPicture;
    if (bright) settings.values["Brightf2"] = "-1";
    if (stretch) settings.values["Stre"] = std::atoi(stretch) != 0 ? "-1" : "0";
    TableApp app(settings, seed);
    app.showMessage = [](const QString& text) { std::printf("message: %s\n", qPrintable(text)); };
    TimedComputer computer(app.table().state(), app.host(), app.table().pacer());
    app.table().setComputerPlayer(&computer);
    FirstPaint firstPaint;
    app.window().tableArea()->installEventFilter(&firstPaint);
    app.startTable();
    while (firstPaint.at == 0) runFor(5);
    std::printf("first_paint_realtime %.6f\n", firstPaint.at);

    app.menuController().click("op22(0)");  // the user cuts and leads
    if (!hover.empty()) app.menuController().click("stool");  // "Show cards tooltips"
    if (deck >= 0) app.menuController().click("kare(" + std::to_string(deck) + ")");
    if (variant) app.menuController().click(variant);
    if (pauseAt == "led") app.menuController().click("op22(1)");  // the opponent leads
    if (pauseAt == "hand-end") app.menuController().click("op24");  // "View scores"
    hit(app, HitKind::GameListItem, game);
    pauseWhenAt(app, "start");
    if (pauseAt == "network") {
        hit(app, HitKind::ModeListItem, 1);
        hit(app, HitKind::StartOk);
        if (serverBox) app.network().panelWidget()->serverBox()->click();
        pauseWhenAt(app, "network");
    }
    if (pauseAt == "lobby") showSampleLobby(app);
    hit(app, HitKind::StartOk);
    if (pauseAt == "shuffle")
        QTimer::singleShot(shuffleMs, [&app] {
            if (app.scene().animating) pauseAndExit(app, "shuffle");
        });
    hit(app, HitKind::Continue);
    if (app.scene().picSplit.visible) {
        pauseWhenAt(app, "cut");
        cutTheDeck(app);
    }
    int played = 0;
    while (tricks < 0 || app.table().state().tricksDone < tricks) {
        if (!step(app)) break;
        ++played;
    }
    pauseWhenAt(app, "hand-end");
    // Leave the table waiting for the user's card.
    while (!app.table().state().myTurn && !app.scene().cmdCont.visible && step(app)) {
    }
    if (pauseAt == "led")
        while (!(app.table().state().myTurn && app.table().state().trickCount == 1) && step(app)) {
        }
    else if (pauseAt == "trump")
        while (!app.scene().gameover.visible && step(app)) {
        }
    if (langAtTurn >= 0) app.window().menuAction("lang(" + std::to_string(langAtTurn) + ")")->trigger();
    if (boxShot) {
        // A message box over the table, photographed while it is open.
        QTimer::singleShot(400, [boxShot] {
            QScreen* screen = QGuiApplication::primaryScreen();
            if (screen && screen->grabWindow(0).save(QString::fromLocal8Bit(boxShot))) std::printf("box screenshot %s\n", boxShot);
            closeOpenBoxes();
        });
        XPBox(&app.window(), QString::fromStdString(text(Tx::BackgroundTooSmall)), QStringLiteral("QEL Pro"), 0);
    }
    if (openMenu) {
        // A menu of the bar opens below its item, as Alt and its letter open it; a submenu at a
        // fixed place.
        int item = 0;
        for (const MenuEntry* e : app.menu().childrenOf(""))
            if (++item && e->name == openMenu) app.window().pullDownByKey(item);
        QAction* action = app.window().menuAction(openMenu);
        if (action && action->menu() && !action->menu()->isVisible()) {
            const QPoint below = app.window().mapToGlobal(QPoint(40, 50));
            action->menu()->popup(below);
        }
        if (menuClosed && action && action->menu()) {
            // Closed again with Escape, as the person would: the picture shows the bar after it.
            runFor(200);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(action->menu(), &escape);
            runFor(200);
            std::printf("menu closed: %s\n", action->menu()->isVisible() ? "no" : "yes");
        }
    }
    pauseWhenAt(app, "turn");
    pauseWhenAt(app, "led");
    runFor(300);
    if (tricks < 0) std::printf("resident_kb_after_hand %ld\n", residentKb());
    if (computer.thinks > 0)
        std::printf("think_cpu_per_second %.4f (%d thinks, %.2f s)\n", computer.thinkCpu / computer.thinkWall,
                    computer.thinks, computer.thinkWall);
    if (idle > 0) {
        const double cpu = cpuSeconds();
        runFor(static_cast<int>(idle * 1000));
        std::printf("idle_cpu_share %.5f over %.1f s\n", (cpuSeconds() - cpu) / idle, idle);
    }
    if (shot) {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen && screen->grabWindow(0).save(QString::fromLocal8Bit(shot))) std::printf("screenshot %s\n", shot);
    }
    app.window().close();
    return 0;
}
