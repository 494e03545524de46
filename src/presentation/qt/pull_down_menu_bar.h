#pragma once
// ctrl_PullDownMenu: the table window's own menu bar. Its items are the captions of the four
// menus with their mnemonics (the marked letter is underlined); a click on one, or its Alt+letter
// through the owner, reports its number, and the owner opens that menu just below the
// highlighted item.
#include <QColor>
#include <QWidget>
#include <functional>

#include "presentation/pull_down_menu.h"

namespace qel {

class PullDownMenuBar : public QWidget {
public:
    explicit PullDownMenuBar(QWidget* parent = nullptr);

    // text may mark a letter with "&", as a menu caption does.
    void setItem(const QString& text, int n);
    void enableItem(int n, bool enabled);
    // true: no frame box, a line along the bottom edge instead.
    void setHideBorder(bool hide);
    void setColours(QColor fore, QColor back);
    const PullDownMenuModel& model() const { return model_; }
    // The pop-up point below the highlighted item, in global coordinates.
    QPoint popupPoint() const;

    // Item n chosen from the keyboard: highlighted as under the mouse, then clicked when enabled.
    void chooseFromKeyboard(int n);
    // Back to the normal look, no item highlighted (the menu opened from the bar has closed).
    void endHighlight();

    std::function<void(int)> onClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont itemFont(bool enabled) const;

    PullDownMenuModel model_;
    QColor fore_ = Qt::black;
    QColor back_ = Qt::black;
    bool hideBorder_ = false;
};

} // namespace qel
