// peer_left_probe [--mode N] [--tricks K] [--shot FILE] [--language en|hr]
//
// The real table window as a client of a headless server seat on loopback: the window's person
// plays K tricks of Briscola, then the other program ends in the middle of the hand. Saves the
// screen to FILE while the box that tells of it is up, then closes the box and prints whether the
// start screen came back, the box's text and the connection status. Nothing leaves loopback.
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "engine/settings_store.h"
#include "net/headless_seat.h"
#include "presentation/chat_model.h"
#include "presentation/qt/connection_panel_widget.h"
#include "presentation/qt/network_front.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_window.h"
#include "presentation/qt/xp_box.h"
#include "presentation/scene_hit.h"
#include "texts/language.h"
#include "window_probe.h"

using namespace qel;

namespace {

using probe::hit;
using probe::runFor;

// One step of the window's person: the start screen, Continue, the cut, a full trick, a card.
void step(TableApp& app) {
    const Scene& s = app.scene();
    const TableState& st = app.table().state();
    if (s.picIsland.visible) hit(app, HitKind::StartOk);
    else if (s.cmdCont.visible && s.cmdCont.enabled) hit(app, HitKind::Continue);
    else if (s.picSplit.visible) hit(app, HitKind::CutOk);
    else if (s.Command3.visible && st.trickComplete) hit(app, HitKind::Next);
    else if (st.myTurn)
        for (int i = 0; i < 4 && st.myTurn; ++i)
            if (s.Drzim[static_cast<std::size_t>(i)].visible) hit(app, HitKind::HandCard, i);
    runFor(20);
}

} // namespace

int main(int argc, char** argv) {
    int mode = 3, tricks = 3;
    const char* shot = nullptr;
    std::string language = "en";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--mode")) mode = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--tricks")) tricks = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--shot")) shot = argv[i + 1];
        else if (!std::strcmp(argv[i], "--language")) language = argv[i + 1];
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication qt(argc, argv);
    MemorySettings settings;
    settings.values["Resolution"] = std::to_string(mode);
    settings.values["Shuffle"] = "0";
    // The router search and the public-address page stay on loopback.
    settings.values["UpnpSearch"] = "127.0.0.1:9";
    settings.values["IpPage"] = "http://127.0.0.1:9/ip";
    TableApp app(settings, 7);
    app.startTable();
    if (language == "hr") {
        setCurrentLanguage(Language::Croatian);
        app.menuController().click("lang(0)");
    }
    runFor(300);

    // The other computer: a headless server seat whose computer plays every card.
    std::promise<long> port;
    auto portReady = port.get_future();
    std::atomic<net::HeadlessSeat*> peer{nullptr};
    std::atomic<bool> peerEnded{false};
    net::HeadlessSeatConfig c;
    c.server = true;
    c.name = "Peer";
    c.address = "127.0.0.1";
    c.seed = 23;
    c.giveUpSeconds = 120;
    c.onListening = [&port](long p) { port.set_value(p); };
    std::thread peerThread([&] {
        net::HeadlessSeat seat(c);
        peer = &seat;
        seat.run();
        peer = nullptr;
        peerEnded = true;
    });
    if (portReady.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::printf("the peer never listened\n");
        return 1;
    }

    hit(app, HitKind::ModeListItem, 1);  // "Network mode, 2 players"
    hit(app, HitKind::StartOk);
    NetworkFront& front = app.network();
    front.panel().Check1 = false;
    front.panel().txtIP = "127.0.0.1";
    front.panel().txtPort = std::to_string(portReady.get());
    front.panelWidget()->refresh();
    front.openConnection();
    std::printf("connected: %s\n", front.chatModel().status().c_str());

    for (int n = 0; n < 3000 && app.table().state().tricksDone < tricks; ++n) step(app);
    std::printf("tricks played: %d\n", app.table().state().tricksDone);

    // The box is modal: it is photographed and closed from a timer while it is up.
    std::string boxText;
    auto* watch = new QTimer(&app.window());
    QObject::connect(watch, &QTimer::timeout, watch, [&] {
        auto* box = qobject_cast<XPBoxDialog*>(QApplication::activeModalWidget());
        if (!box || !boxText.empty()) return;
        boxText = box->promptText().toStdString();
        runFor(400);  // the box and the table behind it paint
        if (shot && QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shot)))
            std::printf("screenshot %s\n", shot);
        box->pressFirst();
    });
    watch->start(50);
    if (net::HeadlessSeat* seat = peer.load()) seat->stopRequested = true;  // the other program ends
    for (int n = 0; n < 1000 && (boxText.empty() || !peerEnded); ++n) runFor(20);
    std::printf("peer ended: %s\n", peerEnded ? "yes" : "no");
    peerThread.join();
    runFor(300);
    std::printf("box: %s\nstart screen: %s\nstatus: %s\n", boxText.empty() ? "(none)" : boxText.c_str(),
                app.scene().picIsland.visible ? "yes" : "no", front.chatModel().status().c_str());
    app.window().close();
    return boxText.empty() || !app.scene().picIsland.visible ? 1 : 0;
}
