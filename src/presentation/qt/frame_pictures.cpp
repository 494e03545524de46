/*
 * Paints the window frame's pictures in code, without image files: the title bar's left end and
 * middle piece, the minimise and close buttons, and the turn-marker ball. FramePictures::draw
 * calls each painter once to fill the struct. Sizes come from the frame constants, except the
 * fixed 6-pixel middle and the 20-pixel ball.
 */
#include "presentation/qt/frame_pictures.h"

#include <QLinearGradient>
#include <QPainter>

#include "presentation/window_frame.h"

namespace qel {

namespace {

// A vertical gradient from light to dark brown; both title bar pieces use it at the same height,
// so their shading lines up where they meet.
QLinearGradient barGradient(int height) {
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(120, 78, 40));
    g.setColorAt(0.5, QColor(82, 50, 24));
    g.setColorAt(1, QColor(50, 30, 14));
    return g;
}

QPixmap drawEnd() {
    QPixmap pixmap(TitleEndWidth, TitleEndHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(pixmap.rect(), barGradient(TitleEndHeight));
    // A small felt square with two cards: the program's mark.
    p.setPen(QColor(20, 60, 20));
    p.setBrush(QColor(10, 122, 30));
    // Half-pixel coordinates put the one-pixel outlines on whole pixels under antialiasing.
    p.drawRoundedRect(QRectF(6.5, 3.5, 19, 19), 4, 4);
    p.setBrush(QColor(140, 25, 35));
    p.drawRect(QRectF(9.5, 7.5, 7, 11));
    p.setBrush(QColor(252, 250, 240));
    p.drawRect(QRectF(14.5, 6.5, 7, 11));
    p.setPen(QColor(230, 200, 120));
    p.drawLine(30, 4, 30, 22);
    return pixmap;
}

QPixmap drawMiddle() {
    // No transparent fill first, because the gradient covers every pixel.
    QPixmap pixmap(6, TitleEndHeight);
    QPainter p(&pixmap);
    p.fillRect(pixmap.rect(), barGradient(TitleEndHeight));
    return pixmap;
}

QPixmap drawButton(int width, bool close) {
    QPixmap pixmap(width, FrameButtonHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, FrameButtonHeight);
    g.setColorAt(0, close ? QColor(230, 110, 90) : QColor(200, 170, 120));
    g.setColorAt(1, close ? QColor(150, 30, 20) : QColor(120, 90, 50));
    p.setPen(QColor(40, 20, 10));
    p.setBrush(g);
    // The 0.5 offset and the size minus one keep the antialiased outline inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1.0, FrameButtonHeight - 1.0), 3, 3);
    p.setPen(QPen(Qt::white, 2));
    if (close) {
        // Close gets an X from corner to corner, inset 5.5 pixels; minimise gets a bar 6 pixels
        // above the bottom.
        p.drawLine(QPointF(5.5, 5.5), QPointF(width - 5.5, FrameButtonHeight - 5.5));
        p.drawLine(QPointF(width - 5.5, 5.5), QPointF(5.5, FrameButtonHeight - 5.5));
    } else {
        p.drawLine(QPointF(5, FrameButtonHeight - 6), QPointF(width - 5, FrameButtonHeight - 6));
    }
    return pixmap;
}

QPixmap drawBall() {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient centre sits up and to the left of the ball's middle, which gives the ball a
    // highlight.
    QRadialGradient g(7, 7, 12);
    g.setColorAt(0, QColor(255, 255, 210));
    g.setColorAt(1, QColor(230, 140, 0));
    p.setPen(QColor(120, 70, 0));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 18, 18));
    return pixmap;
}

} // namespace

FramePictures FramePictures::draw() {
    FramePictures f;
    f.ul = drawEnd();
    f.um = drawMiddle();
    f.min = drawButton(MinButtonWidth, false);
    f.clos = drawButton(CloseButtonWidth, true);
    f.ball = drawBall();
    return f;
}

} // namespace qel
