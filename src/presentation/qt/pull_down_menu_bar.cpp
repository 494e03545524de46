/*
 * Paints a row of menu captions on its own widget and turns mouse presses and keyboard choices
 * into onClick(n) calls. Layout, hit testing and highlight state all live in PullDownMenuModel.
 * The widget measures each caption with the item font, passes mouse positions and its height to
 * the model, and repaints when the model reports a change. Items are numbered from 1 and that
 * number indexes items() directly, so entry 0 is never painted or reported.
 */
#include "presentation/qt/pull_down_menu_bar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace qel {

PullDownMenuBar::PullDownMenuBar(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

QFont PullDownMenuBar::itemFont(bool enabled) const {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    // Disabled items are told apart by slant alone: italic rather than greyed, in the same colour.
    f.setItalic(!enabled);
    return f;
}

void PullDownMenuBar::setItem(const QString& text, int n) {
    // The width is measured in the upright font with TextShowMnemonic, so the "&" marker takes no
    // space, just as paintEvent draws it; the model lays the items out from these widths.
    model_.setItem(n, text.toStdString(), QFontMetrics(itemFont(true)).size(Qt::TextShowMnemonic, text).width());
    update();
}

void PullDownMenuBar::enableItem(int n, bool enabled) {
    model_.enableItem(n, enabled);
    update();
}

void PullDownMenuBar::setHideBorder(bool hide) {
    hideBorder_ = hide;
    update();
}

void PullDownMenuBar::setColours(QColor fore, QColor back) {
    fore_ = fore;
    back_ = back;
    update();
}

QPoint PullDownMenuBar::popupPoint() const {
    return mapToGlobal(QPoint(model_.popupX(0), model_.popupY(0)));
}

void PullDownMenuBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back_);
    p.setPen(fore_);
    // With the border shown, the frame box is at most 21 pixels tall, so a taller widget keeps the
    // box at bar height.
    if (hideBorder_) p.drawLine(0, height() - 1, width() - 1, height() - 1);
    else p.drawRect(0, 0, width() - 1, std::min(height(), 21) - 1);
    const PullDownHighlight& h = model_.highlight();
    // The grey highlight goes down before the captions so the text lies over it; the lit caption
    // turns black for contrast on the grey.
    if (h.visible) p.fillRect(QRect(h.left, h.top, h.width, h.height), QColor(192, 192, 192));
    for (int n = 1; n <= model_.itemCount(); ++n) {
        const PullDownItem& item = model_.items()[static_cast<std::size_t>(n)];
        p.setFont(itemFont(item.enabled));
        p.setPen(n == model_.highlighted() && h.visible ? QColor(Qt::black) : fore_);
        p.drawText(QRect(item.left, 3, item.width, 16), Qt::AlignCenter | Qt::TextShowMnemonic,
                   QString::fromStdString(item.text));
    }
}

void PullDownMenuBar::chooseFromKeyboard(int n) {
    // An item number with no item behind it is ignored, so a key for a missing menu does nothing.
    if (n < 1 || n > model_.itemCount()) return;
    if (model_.highlightItem(n)) update();
    // A disabled item is still lit like a hovered one but is not reported.
    if (model_.items()[static_cast<std::size_t>(n)].enabled && onClick) onClick(n);
}

void PullDownMenuBar::endHighlight() {
    // Nothing is lit, so there is nothing to repaint.
    if (model_.highlighted() == 0 && !model_.highlight().visible) return;
    model_.endHighlight();
    update();
}

void PullDownMenuBar::leaveEvent(QEvent* event) {
    // A menu opened from the bar takes the mouse: its item stays lit until the menu closes.
    if (!QApplication::activePopupWidget()) endHighlight();
    QWidget::leaveEvent(event);
}

void PullDownMenuBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The height lets the model tell whether the pointer is still on the bar; a repaint follows
    // only when the highlight changed.
    if (model_.mouseMove(at.x(), at.y(), height())) update();
}

void PullDownMenuBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // The highlight is moved first, so the pressed item is lit even when no move event reached it
    // before the press.
    model_.mouseMove(at.x(), at.y(), height());
    const int n = model_.itemAt(at.x(), at.y(), height());
    update();
    // itemAt gives 0 off the items; only an enabled item is reported.
    if (n > 0 && model_.items()[static_cast<std::size_t>(n)].enabled && onClick) onClick(n);
}

} // namespace qel
