#include "presentation/qt/table_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace qel {

TableWindow::TableWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle("QEL Pro");
    setFixedSize(BaseWidth, BaseHeight);
}

void TableWindow::centreOnScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void TableWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(0, 0, width(), BandHeight, QColor(40, 40, 40));
    p.fillRect(0, BandHeight, width(), height() - BandHeight, QColor(0, 128, 0));
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, width() - 16, 22), Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
}

} // namespace qel
