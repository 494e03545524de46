#pragma once
// ctrl_SkinableButton as a widget, for the panels that hold fields (the network and lobby
// panels): a push button drawn from a skin strip, hovered while the mouse is over it, pressed
// while held; a release over it clicks, as any push button (Space and Enter too).
#include <QPushButton>

#include "presentation/qt/control_skins.h"

namespace qel {

class SkinnedPushButton : public QPushButton {
public:
    explicit SkinnedPushButton(ButtonSkin skin, QWidget* parent = nullptr);

    ButtonLook look() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ButtonSkin skin_;
    bool hovered_ = false;
};

} // namespace qel
