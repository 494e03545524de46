/*
 * A push button whose corners show what lies behind it. Each resize rebuilds the widget mask from
 * the Normal face. Painting composes the face for the current look and centres the caption on it.
 * Left-button press and release drive the shared button state through buttonPress and
 * buttonRelease, and the click callback runs while the button is disabled.
 */
#include "presentation/qt/skinned_button_transp.h"

#include <QMouseEvent>
#include <QPainter>

#include "presentation/qt/control_skins.h"
#include "presentation/qt/shaped_outline.h"

namespace qel {

SkinableButtonTransp::SkinableButtonTransp(QWidget* parent) : QWidget(parent) {
    // Only the height is fixed to the face. The width stays free, which is why resizeEvent
    // rebuilds the mask.
    setFixedHeight(ButtonFaceHeight);
    setCursor(Qt::PointingHandCursor);
}

void SkinableButtonTransp::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void SkinableButtonTransp::setIndb(int indb) {
    indb_ = indb;
    update();
}

// The face's magenta corners become holes in the control, so what lies behind shows there.
void SkinableButtonTransp::loadSkin() {
    const QImage face = composeButtonFace(transparentButtonSkin(), width(), ButtonLook::Normal, ButtonKind::Transparent);
    setMask(regionOutsideKey(face, TransparentKey));
}

void SkinableButtonTransp::resizeEvent(QResizeEvent*) { loadSkin(); }

void SkinableButtonTransp::changeEvent(QEvent* event) {
    // A change of enabled state resets the look to Normal, so a button disabled mid-press does not
    // keep its pressed face.
    if (event->type() == QEvent::EnabledChange) {
        state_.enabled = isEnabled();
        state_.look = ButtonLook::Normal;
        update();
    }
    QWidget::changeEvent(event);
}

void SkinableButtonTransp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, composeButtonFace(transparentButtonSkin(), width(), state_.look, ButtonKind::Transparent));
    if (!isEnabled()) p.fillRect(rect(), QColor(128, 128, 128, 110));
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    // The caption is grey when disabled, light cyan when indb is 1, and white otherwise.
    p.setPen(!isEnabled() ? QColor(150, 150, 150) : indb_ == 1 ? QColor(192, 255, 255) : QColor(Qt::white));
    const int top = captionTop(state_.look);
    p.drawText(QRect(0, top, width(), height() - top - 3), Qt::AlignCenter, caption_);
}

void SkinableButtonTransp::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    buttonPress(state_);
    update();
}

void SkinableButtonTransp::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // buttonRelease is told whether the release landed inside the control, and its result alone
    // decides whether onClick runs.
    const bool click = buttonRelease(state_, rect().contains(event->position().toPoint()));
    update();
    if (click && onClick) {
        // Disabled for the moment of the click, so that a second click cannot enter.
        setEnabled(false);
        onClick();
        setEnabled(true);
    }
}

} // namespace qel
