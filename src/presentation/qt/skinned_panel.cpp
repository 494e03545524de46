/*
 * Skinned panel widgets. A SkinnedPanel paints the skin's panel over its whole area, and on
 * construction it sets its own palette and the field style sheet, which its child fields then
 * inherit. PanelLabel draws a filled rounded box before the label text. SkinnedCheckBox draws its
 * own box, tick and caption, and sizes itself from the box, the gap after it and the caption's
 * width.
 */
#include "presentation/qt/skinned_panel.h"

#include <QPainter>
#include <QPainterPath>

#include "presentation/qt/control_skins.h"

namespace qel {

namespace {
const QColor FieldEdge(120, 84, 40);
const int BoxSide = 14;
// The caption starts 7 pixels past the 14-pixel box, at x 21. sizeHint and paintEvent both rely on
// this value.
const int TextLeft = BoxSide + 7;
}

SkinnedPanel::SkinnedPanel(QWidget* parent) : QWidget(parent) { giveSkinnedFields(*this); }

void SkinnedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawSkinnedPanel(p, rect());
}

QString skinnedFieldStyle() {
    // The scroll bar style is appended, so one sheet styles both the fields and their scroll bars.
    return QStringLiteral(
        "QLineEdit, QPlainTextEdit { background: #fffaf0; color: #1e1e1e; border: 1px solid #785428;"
        " border-radius: 4px; padding: 1px 4px; selection-background-color: #c8822a; }"
        "QLineEdit:focus, QPlainTextEdit:focus { border: 2px solid #c8822a; }"
        "QLineEdit:disabled { background: #e6dcc4; color: #8c8070; }"
        "QGroupBox { border: 1px solid #785428; border-radius: 6px; margin-top: 9px; padding-top: 4px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 3px; color: #5a3a14; }"
        "QLabel { background: transparent; }") +
           skinnedScrollBarStyle();
}

void giveSkinnedFields(QWidget& panel) {
    QPalette palette = panel.palette();
    palette.setColor(QPalette::WindowText, PanelInk);
    palette.setColor(QPalette::Window, PanelFill);
    panel.setPalette(palette);
    panel.setStyleSheet(skinnedFieldStyle());
}

PanelLabel::PanelLabel(QWidget* parent) : QLabel(parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, PanelInk);
    setPalette(palette);
    setMargin(8);
}

void PanelLabel::paintEvent(QPaintEvent* event) {
    {
        // A text laid on the start screen's panel: the panel's fill with a thin edge, so that
        // the lists beneath do not show through and no second thick frame takes its room.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(FieldEdge);
        p.setBrush(PanelFill);
        // The half-pixel inset puts the one-pixel edge on pixel centres, so antialiasing keeps it
        // sharp.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    // The inner block ends this painter before QLabel::paintEvent opens its own painter on the
    // same widget. The label text then lands on top of the box.
    QLabel::paintEvent(event);
}

SkinnedCheckBox::SkinnedCheckBox(QWidget* parent) : QCheckBox(parent) {}

QSize SkinnedCheckBox::sizeHint() const {
    // The box, the gap after it and the whole caption.
    const QFontMetrics metrics(font());
    // For example, a caption 60 pixels wide gives 21 + 60 + 2 = 83 pixels of width. The height is
    // the larger of 18 and the font height plus 4.
    return {TextLeft + metrics.size(Qt::TextShowMnemonic, text()).width() + 2,
            std::max(BoxSide + 4, metrics.height() + 4)};
}

void SkinnedCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is 13 by 13 pixels, centred vertically, with half-pixel offsets for a crisp edge.
    const QRectF box(1.5, (height() - BoxSide) / 2.0 + 0.5, BoxSide - 1, BoxSide - 1);
    p.setPen(QPen(hasFocus() ? QColor(200, 130, 42) : FieldEdge, hasFocus() ? 2 : 1));
    p.setBrush(isEnabled() ? QColor(255, 250, 240) : QColor(230, 220, 196));
    p.drawRoundedRect(box, 3, 3);
    if (isChecked()) {
        QPainterPath tick;
        // The tick runs from the box's left middle down near the bottom, then up to the top right
        // corner.
        tick.moveTo(box.left() + 3, box.center().y());
        tick.lineTo(box.left() + 5.5, box.bottom() - 3);
        tick.lineTo(box.right() - 2.5, box.top() + 3);
        p.setPen(QPen(QColor(128, 70, 18), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : QColor(150, 150, 150));
    p.setFont(font());
    p.drawText(rect().adjusted(TextLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, text());
}

// Any point of the widget counts as a hit, so clicking the caption toggles the box as well.
bool SkinnedCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

} // namespace qel
