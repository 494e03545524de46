#pragma once
// Paints the scene model onto the table area, element by element, bottom to top.
class QPainter;

namespace qel {

class CardPictures;
struct Scene;

void paintScene(QPainter& p, const Scene& scene, const CardPictures* cards, double modeScale, int width, int height);

} // namespace qel
