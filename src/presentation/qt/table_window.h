#pragma once
// The borderless table window: title and menu band on top, the green table below.
#include <QWidget>

namespace qel {

class TableWindow : public QWidget {
    Q_OBJECT
public:
    explicit TableWindow(QWidget* parent = nullptr);

    static constexpr int BaseWidth = 495;
    static constexpr int BaseHeight = 446;
    static constexpr int BandHeight = 46;  // title bar and menu bar

    void centreOnScreen();

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace qel
