#pragma once
// Forma, the green table area: paints the scene model and turns clicks into scene hits.
// It holds no game logic: a hit goes to whoever listens to onHit.
#include <QWidget>
#include <functional>
#include <string>

#include "presentation/qt/scene_painter.h"
#include "presentation/scene_hit.h"

namespace qel {

class CardPictures;
struct Scene;

class TableArea : public QWidget {
    Q_OBJECT
public:
    explicit TableArea(QWidget* parent = nullptr);

    void setScene(Scene* scene) { scene_ = scene; update(); }
    void setCardPictures(const CardPictures* cards) { cards_ = cards; update(); }
    void setModeScale(double scale) { modeScale_ = scale; update(); }
    void setBackground(const QImage* background) { background_ = background; update(); }
    // The scene the view shows and whose buttons' looks it sets (hover, press).

    std::function<void(SceneHit)> onHit;

    // The tooltip of whatever lies at the point of the table area: a hand card, a card on
    // the table, the card under the talon or the turn ball; empty for anything else.
    std::string tooltipAt(QPoint at) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    Scene* scene_ = nullptr;
    const CardPictures* cards_ = nullptr;
    double modeScale_ = 1.0;
    const QImage* background_ = nullptr;
    SceneHit pressed_;
    SceneCanvas canvas_;
};

} // namespace qel
