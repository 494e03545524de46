#pragma once
// ctrl_Panel as a widget: the skinned frame around the network and lobby panels, with the
// fields inside drawn to match it (fields, frames and check boxes of the skin's colours), and a
// label laid on the panel's fill with a thin edge (the waiting and approval texts).
#include <QCheckBox>
#include <QLabel>
#include <QWidget>

namespace qel {

class SkinnedPanel : public QWidget {
public:
    explicit SkinnedPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The look of the fields inside a skinned panel (line edits, text boxes, group frames), as a
// style sheet the panel hands down to them.
QString skinnedFieldStyle();
// Gives a panel widget the skinned panel's text colour and its fields' style.
void giveSkinnedFields(QWidget& panel);

class PanelLabel : public QLabel {
public:
    explicit PanelLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A check box whose box and tick are drawn in the skin's colours.
class SkinnedCheckBox : public QCheckBox {
public:
    explicit SkinnedCheckBox(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace qel
