#pragma once
// One QApplication for the whole GUI test run, on the offscreen platform unless told otherwise.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace qel::test {

inline void ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window keeps the player's statistics in the data folder: a test run uses its own.
    static QTemporaryDir dataHome(QDir::tempPath() + QStringLiteral("/qel-gui-data-XXXXXX"));
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives for the whole test run
}

} // namespace qel::test
