#pragma once
// The built-in "Default Triestine" deck, drawn with QPainter. The generator (tools/deckgen)
// renders these into the picture files that the program embeds.
#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace deckart {

// Sizes of the built-in layout: faces of 129 x 256 in a 10 x 4 grid whose cells start every
// 128 x 255 pixels (neighbouring cells share one column or row), pasted at (13, 12) on the blank.
inline constexpr int FaceWidth = 129;
inline constexpr int FaceHeight = 256;
inline constexpr int GridStepX = 128;
inline constexpr int GridStepY = 255;
inline constexpr int GridWidth = GridStepX * 9 + FaceWidth;
inline constexpr int GridHeight = GridStepY * 3 + FaceHeight;
inline constexpr int FaceLeft = 13;
inline constexpr int FaceTop = 12;
inline constexpr int CardWidth = FaceWidth + 2 * FaceLeft;
inline constexpr int CardHeight = FaceHeight + 2 * FaceTop;
inline constexpr double CornerRadius = 10.0;

// The card paper, shared by the blank and the faces so that a pasted face shows no seam.
QColor paperColour();
// The ink of a suit: indices, pip outlines.
QColor suitInk(int suit);

// Suits: 0 bastoni, 1 danari, 2 coppe, 3 spade. Each symbol fills the box it is given.
void drawSuitSymbol(QPainter& painter, int suit, const QRectF& box);
// An ornate single symbol for the aces.
void drawAceSymbol(QPainter& painter, int suit, const QRectF& box);
// The upper half of a double-headed figure (rank 7 fante, 8 cavallo, 9 re) inside frame.
void drawFigureHalf(QPainter& painter, int suit, int rank, const QRectF& frame);

QImage drawFace(int card);  // FaceWidth x FaceHeight
QImage drawFaceGrid();      // GridWidth x GridHeight
QImage drawBlank();         // CardWidth x CardHeight
QImage drawBack();          // CardWidth x CardHeight
QImage drawMask();          // CardWidth x CardHeight, white outside the card, black inside

} // namespace deckart
