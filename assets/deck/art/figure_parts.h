#pragma once
// Pieces shared by the half figures of double-headed court cards and the full figures of
// single-headed ones: heads, bodies, crowns, the horse, and the colours a deck gives them.
// All coordinates are those of the figure's design space.
#include <QColor>
#include <QPen>
#include <QPointF>
#include <array>
#include <functional>

class QPainter;
class QRectF;

namespace deckart {

struct FigurePalette {
    QColor robe, robeDark, trim, background, hat;
};

// How a deck dresses its figures and which suit signs they hold.
struct FigureStyle {
    std::array<FigurePalette, 4> palettes;
    std::function<void(QPainter&, int suit, const QRectF&)> symbol;
    std::array<bool, 4> tallSuit;  // long signs (swords, batons) are held upright
    bool queenForCavallo = false;  // French-suited decks have a queen in the cavallo's place
};

// The built-in deck's figures.
const FigureStyle& builtInFigureStyle();

// The upper half of a double-headed figure (rank 7 fante, 8 cavallo or queen, 9 re) in frame.
void drawFigureHalf(QPainter& painter, const FigureStyle& style, int suit, int rank, const QRectF& frame);
// A single-headed figure standing (or riding) full length inside frame.
void drawFullFigure(QPainter& painter, const FigureStyle& style, int suit, int rank, const QRectF& frame);

namespace parts {

inline const QColor skin(243, 207, 165);
inline const QColor ink(60, 34, 20);
inline const QColor gold(242, 194, 48);
inline const QColor white(250, 248, 240);

QPen inkPen(double width = 1.6);
void drawHead(QPainter& p, QPointF c, double rx, double ry);
// Shoulders and chest from the neck at (cx, neckY) down to bottomY.
void drawBody(QPainter& p, double cx, double neckY, double halfWidth, const FigurePalette& pal, double bottomY = 141);
void drawCrown(QPainter& p, double cx, double baseY, double halfWidth);
// A horse's head and neck in profile facing left; the neck runs down to y = 141.
void drawHorseHead(QPainter& p, bool dark);
// The hand at hand, holding the deck's sign of the suit.
void drawHeldSymbol(QPainter& p, const FigureStyle& style, int suit, QPointF hand);

} // namespace parts

} // namespace deckart
