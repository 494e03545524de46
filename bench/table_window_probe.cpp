// The real table window, driven by its own clicks: time to the first painted frame, idle CPU
// while it waits for the user's card, CPU while the computer thinks, resident memory after a
// whole hand, and screenshots of a hand in play.
//   table_window_probe [--mode N] [--shot FILE] [--tricks K] [--idle S] [--game G]
// Prints one line per figure. Settings go to a temporary folder (XDG_CONFIG_HOME is honoured).
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "players/computer_player.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_area.h"

namespace {

using namespace qel;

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

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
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

void hit(TableApp& app, HitKind kind, int index = 0) {
    if (app.window().onTableHit) app.window().onTableHit({kind, index});
}

// Plays one of the user's turns or collects a full trick; false when the hand is over.
bool step(TableApp& app) {
    const TableState& st = app.table().state();
    const Scene& s = app.scene();
    if (s.Command3.visible) {
        hit(app, HitKind::Next);
        return true;
    }
    if (st.myTurn) {
        // Try the cards left to right: the flow refuses an illegal one with a beep.
        const int row = st.game == GameKind::Briscola ? 4 : 10;
        for (int i = 0; i < row && st.myTurn; ++i)
            if (s.Drzim[static_cast<std::size_t>(i)].visible) hit(app, HitKind::HandCard, i);
        return true;
    }
    if (s.picTrump.visible) {
        hit(app, HitKind::TrumpOk);
        return true;
    }
    runFor(20);
    return !(s.cmdCont.visible || s.gameover.visible);
}

} // namespace

int main(int argc, char** argv) {
    int mode = 6, tricks = -1, game = 0;
    double idle = 0;
    const char* shot = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--mode")) mode = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--shot")) shot = argv[i + 1];
        else if (!std::strcmp(argv[i], "--tricks")) tricks = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--idle")) idle = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--game")) game = std::atoi(argv[i + 1]);
    }
    QApplication qt(argc, argv);
    MemorySettings settings;
    settings.values["Resolution"] = std::to_string(mode);
    TableApp app(settings, 20240601);
    app.showMessage = [](const QString& text) { std::printf("message: %s\n", qPrintable(text)); };
    TimedComputer computer(app.table().state(), app.host(), app.table().pacer());
    app.table().setComputerPlayer(&computer);
    FirstPaint firstPaint;
    app.window().tableArea()->installEventFilter(&firstPaint);
    app.startTable();
    while (firstPaint.at == 0) runFor(5);
    std::printf("first_paint_realtime %.6f\n", firstPaint.at);

    app.menuController().click("op22(0)");  // the user cuts and leads
    app.table().selectGame(game);
    hit(app, HitKind::StartOk);
    hit(app, HitKind::Continue);
    if (app.scene().picSplit.visible) hit(app, HitKind::CutOk);
    int played = 0;
    while (tricks < 0 || app.table().state().tricksDone < tricks) {
        if (!step(app)) break;
        ++played;
    }
    // Leave the table waiting for the user's card.
    while (!app.table().state().myTurn && !app.scene().cmdCont.visible && step(app)) {
    }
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
