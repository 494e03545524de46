#include "presentation/qt/table_area.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "presentation/qt/scene_painter.h"
#include "presentation/scene/scene.h"
#include "presentation/skinned_button.h"

namespace qel {

namespace {

bool inside(const SceneElement& e, int x, int y) {
    return e.visible && x >= e.x && x < e.x + e.width && y >= e.y && y < e.y + e.height;
}

} // namespace

std::string TableArea::tooltipAt(QPoint at) const {
    if (!scene_) return {};
    const Scene& s = *scene_;
    const SceneHit hit = hitScene(s, at.x(), at.y());
    if (hit.kind == HitKind::HandCard) return s.Drzim[static_cast<std::size_t>(hit.index)].tooltip;
    if (hit.kind == HitKind::PlayedCard) return s.Bacam[static_cast<std::size_t>(hit.index)].tooltip;
    if (inside(s.imgBall, at.x(), at.y())) return s.imgBall.tooltip;
    // The seat diagram: each chair names its player; the table explains the marks.
    for (const SceneElement& chair : s.stolica)
        if (inside(chair, at.x(), at.y())) return chair.tooltip;
    // The card under the talon shows past the talon's end.
    if (inside(s.mj[0], at.x(), at.y()) && !inside(s.mj[1], at.x(), at.y())) return s.mj[0].tooltip;
    return {};
}

TableArea::TableArea(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the skinned buttons' hover look
}

void TableArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!scene_) {
        p.fillRect(rect(), QColor(0, 128, 0));
        return;
    }
    // Composed off screen, then copied in one piece: a frame is never seen half drawn.
    p.drawImage(0, 0, canvas_.compose(*scene_, cards_, modeScale_, size(), devicePixelRatioF(), background_));
}

void TableArea::mousePressEvent(QMouseEvent* event) {
    pressed_ = {};
    if (event->button() != Qt::LeftButton || !scene_) return;
    pressed_ = hitScene(*scene_, event->position().toPoint().x(), event->position().toPoint().y());
    if (SceneElement* b = buttonFor(*scene_, pressed_.kind)) {
        buttonPress(*b);
        update();
    }
}

void TableArea::mouseMoveEvent(QMouseEvent* event) {
    if (!scene_) return;
    const QPoint at = event->position().toPoint();
    if (hoverScene(*scene_, at.x(), at.y())) update();
}

void TableArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !scene_) return;
    const QPoint at = event->position().toPoint();
    const SceneHit hit = hitScene(*scene_, at.x(), at.y());
    const SceneHit pressed = pressed_;
    pressed_ = {};
    // The pressed face goes back to normal wherever the mouse is released.
    if (SceneElement* b = buttonFor(*scene_, pressed.kind)) {
        buttonRelease(*b, hit == pressed);
        update();
    }
    // A click is a press and a release on the same element.
    if (hit.kind == HitKind::None || !(hit == pressed)) return;
    if (onHit) onHit(hit);
}

bool TableArea::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && scene_) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = tooltipAt(help->pos());
        if (tip.empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace qel
