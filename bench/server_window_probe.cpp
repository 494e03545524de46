// server_window_probe [--shot FILE] [--search HOST:PORT] [--wait-ms MS]
//
// The real table window as a game server: network mode for two players, "This computer is the
// server", OK. While it waits for a peer, the address frames are filled and the router is asked
// to map the port; once the external address shows (or after --wait-ms), the screen is saved to
// FILE and the window is closed, which removes the mapping. Prints the frames' values and
// whether the mapping was made and removed. The router search goes to 255.255.255.255:1900 unless
// told otherwise: run it only inside a network namespace made for it (tools/upnp_interop.sh).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/settings_store.h"
#include "presentation/qt/address_frames_widget.h"
#include "presentation/qt/connection_panel_widget.h"
#include "presentation/qt/network_front.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_window.h"
#include "presentation/scene_hit.h"
#include "window_probe.h"

using namespace qel;
using probe::hit;
using probe::runFor;

int main(int argc, char** argv) {
    const char* shot = nullptr;
    std::string search;
    int waitMs = 15000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--shot")) shot = argv[i + 1];
        else if (!std::strcmp(argv[i], "--search")) search = argv[i + 1];
        else if (!std::strcmp(argv[i], "--wait-ms")) waitMs = std::atoi(argv[i + 1]);
    }
    QApplication qt(argc, argv);
    MemorySettings settings;
    settings.values["Resolution"] = "6";
    if (!search.empty()) settings.values["UpnpSearch"] = search;
    TableApp app(settings, 7);
    app.showMessage = [](const QString& text) { std::printf("message: %s\n", qPrintable(text)); };
    app.startTable();
    runFor(300);

    hit(app, HitKind::ModeListItem, 1);  // "Network mode, 2 players"
    hit(app, HitKind::StartOk);
    NetworkFront& front = app.network();
    front.panel().Check1 = true;  // "This computer is the server"
    front.panelWidget()->refresh();
    runFor(200);

    const AddressFramesWidget& frames = *front.addressFrames();
    bool closed = false;
    QElapsedTimer since;
    since.start();
    auto* watch = new QTimer(&app.window());
    QObject::connect(watch, &QTimer::timeout, watch, [&] {
        const bool shown = frames.isVisible() && frames.IPext()->text() != QStringLiteral("No IP");
        const bool mappingDone = front.addresses().upnp.state().upnpStep == -1;
        if (closed || !((shown && mappingDone) || since.elapsed() > waitMs)) return;
        closed = true;
        runFor(300);  // let the last frame paint
        std::printf("EXTERNAL IP: %s\nINTERNAL IP: %s\nOTHER IPs: %s\nPORT: %s\n", qPrintable(frames.IPext()->text()),
                    qPrintable(frames.IPint()->text()),
                    qPrintable(frames.IPot()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '))),
                    qPrintable(frames.portek()->text()));
        std::printf("status: %s\n", front.panel().statusText.c_str());
        std::printf("MAPPED %s\n", front.addresses().upnp.state().upnpSoapMapped ? "yes" : "no");
        std::fflush(stdout);
        if (shot) {
            QScreen* screen = QGuiApplication::primaryScreen();
            if (screen && screen->grabWindow(0).save(QString::fromLocal8Bit(shot))) std::printf("screenshot %s\n", shot);
        }
        app.window().close();  // the shutdown removes the mapping
    });
    watch->start(50);
    front.openConnection();  // waits for a peer until the window closes
    std::printf("REMOVED %s\n", front.addresses().upnp.state().upnpStep == -5 ? "yes" : "no");
    return 0;
}
