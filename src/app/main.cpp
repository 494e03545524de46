/*
 * Sets up the Qt application, builds the table from stored settings and a clock seed, hands the
 * table a computer player, and runs the event loop until the last window closes.
 */
#include <QApplication>

#include "engine/uniform_random.h"
#include "players/computer_player.h"
#include "presentation/qt/qt_settings_store.h"
#include "presentation/qt/table_app.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QELPro"));
    QApplication::setOrganizationName(QStringLiteral("QELPro"));
    QApplication::setQuitOnLastWindowClosed(true);
    Q_INIT_RESOURCE(app_resources);

    qel::QtSettingsStore settings;
    qel::TableApp table(settings, qel::clockSeed());
    qel::ComputerPlayer computer(table.table().state(), table.host(), table.table().pacer());
    // The player lives on main's stack, so this pointer stays valid until exec returns.
    table.table().setComputerPlayer(&computer);
    table.startTable();
    return QApplication::exec();
}
