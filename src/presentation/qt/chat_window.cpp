#include "presentation/qt/chat_window.h"

#include <QPainter>

#include "presentation/chat_placement.h"

namespace qel {

ChatWindow::ChatWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("QEL Pro"));
    resize(ChatWindowWidth, ChatWindowHeight);
}

void ChatWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(40, 30, 20));
    p.setPen(QColor(120, 90, 50));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace qel
