#include <QApplication>

#include "engine/uniform_random.h"
#include "presentation/qt/qt_host.h"
#include "presentation/qt/table_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("QELPro");
    qel::QtHost host(qel::clockSeed());
    qel::TableWindow window;
    window.centreOnScreen();
    window.show();
    return QApplication::exec();
}
