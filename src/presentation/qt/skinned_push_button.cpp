#include "presentation/qt/skinned_push_button.h"

#include <QEnterEvent>
#include <QPainter>

namespace qel {

SkinnedPushButton::SkinnedPushButton(ButtonSkin skin, QWidget* parent) : QPushButton(parent), skin_(skin) {
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_TranslucentBackground);  // the face's rounded corners show the panel
    setCursor(Qt::PointingHandCursor);
}

ButtonLook SkinnedPushButton::look() const {
    if (!isEnabled()) return ButtonLook::Normal;
    if (isDown()) return ButtonLook::Pressed;
    return hovered_ ? ButtonLook::Hovered : ButtonLook::Normal;
}

QSize SkinnedPushButton::sizeHint() const {
    QFont f = font();
    f.setBold(true);
    const int text = QFontMetrics(f).horizontalAdvance(this->text());
    return {std::max(ButtonFaceWidth, text + 30), ButtonFaceHeight};
}

void SkinnedPushButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ButtonLook shown = look();
    p.drawImage(rect(), composeButtonFace(buttonSkin(skin_), width(), shown));
    if (!isEnabled()) p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(128, 128, 128, 110));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(isEnabled() ? buttonCaptionColour(skin_) : QColor(150, 150, 150));
    // The caption moves down a pixel with the hovered and pressed faces.
    const int shift = captionTop(shown) - captionTop(ButtonLook::Normal);
    p.drawText(rect().translated(0, shift), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        // Where the keyboard is: a dotted line inside the face.
        p.setPen(QPen(buttonCaptionColour(skin_), 1, Qt::DotLine));
        p.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 3, 3);
    }
}

void SkinnedPushButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QPushButton::enterEvent(event);
}

void SkinnedPushButton::leaveEvent(QEvent* event) {
    // No hover look is left behind when the mouse goes elsewhere on the panel.
    hovered_ = false;
    update();
    QPushButton::leaveEvent(event);
}

} // namespace qel
