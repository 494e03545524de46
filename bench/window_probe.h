#pragma once
// What the window probes share: running the event loop for a while, and a click on the table
// as the table area reports it.
#include <QEventLoop>
#include <QTimer>

#include "presentation/qt/table_app.h"
#include "presentation/qt/table_window.h"
#include "presentation/scene_hit.h"

namespace qel::probe {

inline void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline void hit(TableApp& app, HitKind kind, int index = 0) {
    if (app.window().onTableHit) app.window().onTableHit({kind, index});
}

} // namespace qel::probe
