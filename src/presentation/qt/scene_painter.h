#pragma once
// Paints the scene model onto the table area, element by element, bottom to top.
#include <QFont>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

class QPainter;

namespace qel {

class CardPictures;
struct Scene;
struct SceneElement;

// background: the table's picture from (0, 0); none, or where it does not reach: plain green.
void paintScene(QPainter& p, const Scene& scene, const CardPictures* cards, double modeScale, int width, int height,
                const QImage* background = nullptr);

// A fixed text of a control as it is painted: the font it is drawn in and the width the
// control gives it.
struct TextPlacement {
    std::string control;
    QString text;
    QFont font;
    int width = 0;
};
std::vector<TextPlacement> fixedTextPlacements(const Scene& scene, double modeScale);
// The network status line's font; with two players it breaks into lines at its box's width.
QFont statusLineFont(double modeScale);
// The font the status line is painted in: a line that does not break (four players, beside
// the trump label) shrinks until its text fits its box.
QFont statusLineFontFor(const SceneElement& line, double modeScale);

// One frame of the table composed off screen, so that the screen receives it whole, in one
// copy, however many elements an animation frame moves.
class SceneCanvas {
public:
    const QImage& compose(const Scene& scene, const CardPictures* cards, double modeScale, QSize size,
                          qreal pixelRatio = 1.0, const QImage* background = nullptr);
    const QImage& frame() const { return frame_; }

private:
    QImage frame_;
};

} // namespace qel
