#pragma once
// Paints the scene model onto the table area, element by element, bottom to top.
#include <QImage>

class QPainter;

namespace qel {

class CardPictures;
struct Scene;

void paintScene(QPainter& p, const Scene& scene, const CardPictures* cards, double modeScale, int width, int height);

// One frame of the table composed off screen, so that the screen receives it whole, in one
// copy, however many elements an animation frame moves.
class SceneCanvas {
public:
    const QImage& compose(const Scene& scene, const CardPictures* cards, double modeScale, QSize size,
                          qreal pixelRatio = 1.0);
    const QImage& frame() const { return frame_; }

private:
    QImage frame_;
};

} // namespace qel
