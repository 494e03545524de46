// Card faces (indices, pips, figures), the blank, the back and the outline mask.
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <vector>

#include "deck_art.h"

namespace deckart {

namespace {

// Indexed by rank 0..9. Ranks 0..6 print as the numbers 1..7, and the three figures 7, 8, 9 print
// as the letters F, C, R.
const char* const rankLabels[10] = {"1", "2", "3", "4", "5", "6", "7", "F", "C", "R"};

// Suits 0 and 3 get narrow upright boxes for their pips, aces and index symbols; suits 1 and 2 get
// square or wide ones.
bool isTallSuit(int suit) { return suit == 0 || suit == 3; }

// An opaque RGB32 image, so every pixel starts at the given colour and nothing behind it can show
// through.
QImage newImage(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// The rank and a small suit symbol, in the top-left corner; the painter is turned round for
// the bottom-right one.
void drawIndex(QPainter& p, int suit, int rank) {
    // The label is centred in a 24 x 27 cell at the top-left. Every rank but 0 is narrowed to 90%
    // stretch.
    QFont font("DejaVu Sans");
    font.setPixelSize(27);
    font.setBold(true);
    font.setStretch(rank == 0 ? 100 : 90);
    p.setFont(font);
    p.setPen(suitInk(suit));
    p.drawText(QRectF(0, 1, 24, 27), Qt::AlignHCenter | Qt::AlignVCenter, rankLabels[rank]);
    // Both symbol boxes are centred on x = 12, under the middle of the 24-wide label cell: 7 +
    // 10/2 = 12 and 3 + 18/2 = 12.
    const QRectF symbol = isTallSuit(suit) ? QRectF(7, 29, 10, 30) : QRectF(3, 30, 18, 18);
    drawSuitSymbol(p, suit, symbol);
}

struct Pip {
    double x, y;
};

// Pip centres for two to seven pips, in face pixels.
std::vector<Pip> pipLayout(int count, bool tall) {
    const double mid = FaceWidth / 2.0;
    // The side columns mirror about the middle: with a face 129 wide, tall suits use x = 44 and
    // 85, the others x = 43 and 86.
    const double left = tall ? 44 : 43;
    const double right = FaceWidth - left;
    switch (count) {
    case 2: return tall ? std::vector<Pip>{{left, 128}, {right, 128}} : std::vector<Pip>{{mid, 72}, {mid, 184}};
    case 3:
        return tall ? std::vector<Pip>{{36, 128}, {mid, 128}, {FaceWidth - 36, 128}}
                    : std::vector<Pip>{{mid, 58}, {mid, 128}, {mid, 198}};
    case 4: return {{left, 76}, {right, 76}, {left, 180}, {right, 180}};
    case 5: return {{left, 70}, {right, 70}, {mid, 128}, {left, 186}, {right, 186}};
    case 6: return {{left, 56}, {right, 56}, {left, 128}, {right, 128}, {left, 200}, {right, 200}};
    default:
        return tall ? std::vector<Pip>{{left, 56}, {right, 56}, {left, 128}, {mid, 128}, {right, 128}, {left, 200}, {right, 200}}
                    : std::vector<Pip>{{left, 52}, {right, 52}, {mid, 90}, {left, 128}, {right, 128}, {left, 204}, {right, 204}};
    }
}

// Boxes shrink as the count grows so the pips keep apart. Tall suits keep long narrow boxes; for
// example, three swords are each 22 x 160 centred on y = 128, spanning y = 48..208.
QSizeF pipSize(int count, bool tall) {
    if (!tall) return count <= 3 ? QSizeF(42, 42) : count <= 5 ? QSizeF(40, 40) : QSizeF(35, 35);
    if (count <= 3) return QSizeF(22, 160);
    if (count <= 5) return QSizeF(20, 92);
    return QSizeF(18, 64);
}

void drawPips(QPainter& p, int suit, int count) {
    const bool tall = isTallSuit(suit);
    const QSizeF size = pipSize(count, tall);
    for (const Pip& pip : pipLayout(count, tall)) {
        // Each pip's box is centred on its layout point.
        drawSuitSymbol(p, suit, QRectF(pip.x - size.width() / 2, pip.y - size.height() / 2, size.width(), size.height()));
    }
}

void drawAce(QPainter& p, int suit) {
    // Tall aces get a 38 x 204 box centred across the face (x 45.5..83.5, y 26..230). The other
    // aces get a 101 x 140 box from (14, 58).
    const QRectF box = isTallSuit(suit) ? QRectF(FaceWidth / 2.0 - 19, 26, 38, 204) : QRectF(14, 58, FaceWidth - 28, 140);
    drawAceSymbol(p, suit, box);
}

// A double-headed figure: the upper half, and the same half turned round below it.
void drawFigure(QPainter& p, int suit, int rank) {
    // The frame is 81 x 240 at (24, 8), so each half is 81 x 120.
    const QRectF frame(24, 8, FaceWidth - 48, FaceHeight - 16);
    const QRectF half(0, 0, frame.width(), frame.height() / 2);
    // The half is painted once into a transparent offscreen image. Both halves of the figure then
    // come from the same pixels, one of them turned round.
    QImage halfImage(half.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    halfImage.fill(Qt::transparent);
    {
        // The inner scope ends this painter before halfImage is drawn onto the face.
        QPainter hp(&halfImage);
        drawFigureHalf(hp, suit, rank, half);
    }
    p.drawImage(frame.topLeft(), halfImage);
    p.save();
    // Turning the painter 180 degrees about the frame's bottom-right corner (105, 248) maps the
    // image's top-left there. The turned copy therefore fills the lower half of the frame, upside
    // down.
    p.translate(frame.right(), frame.bottom());
    p.rotate(180);
    p.drawImage(QPointF(0, 0), halfImage);
    p.restore();
    // Frame and middle line in the suit's ink.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(suitInk(suit), 2));
    p.drawRect(frame);
    p.setPen(QPen(suitInk(suit), 1));
    // A thin second rule 3 px outside the main frame.
    p.drawRect(frame.adjusted(-3, -3, 3, 3));
    p.setPen(QPen(suitInk(suit), 1.5));
    // The middle line at y = 128 hides the seam where the two halves meet.
    p.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
}

} // namespace

QColor paperColour() { return QColor(255, 252, 240); }

// card runs 0..39. For example, card 27 gives suit 2 and rank 7, a fante figure; rank 0 is the ace
// and ranks 1..6 are pip cards with rank + 1 pips.
QImage drawFace(int card) {
    const int suit = card / 10;
    const int rank = card % 10;
    QImage face = newImage(FaceWidth, FaceHeight, paperColour());
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (rank == 0) drawAce(p, suit);
    else if (rank <= 6) drawPips(p, suit, rank + 1);
    else drawFigure(p, suit, rank);
    // The index is painted after the body, so it stays on top of the pips or the figure. The
    // second index is painted with the painter turned 180 degrees about the bottom-right corner,
    // so it lands there upside down.
    drawIndex(p, suit, rank);
    p.save();
    p.translate(FaceWidth, FaceHeight);
    p.rotate(180);
    drawIndex(p, suit, rank);
    p.restore();
    return face;
}

// Cells start every 128 x 255 pixels while faces are 129 x 256. Each face therefore shares its
// last column and row with the next one, and the later card's pixels win there. For example, card
// 13 is placed at (384, 255).
QImage drawFaceGrid() {
    QImage grid = newImage(GridWidth, GridHeight, paperColour());
    QPainter p(&grid);
    for (int card = 0; card < 40; ++card) {
        p.drawImage(QPoint(GridStepX * (card % 10), GridStepY * (card / 10)), drawFace(card));
    }
    return grid;
}

namespace {

// The inset shrinks both the rectangle and the corner radius. With an inset of 0.75, a 1.5 px pen
// drawn on the path stays just inside the image.
QPainterPath cardOutline(double inset) {
    QPainterPath path;
    path.addRoundedRect(QRectF(inset, inset, CardWidth - 2 * inset, CardHeight - 2 * inset), CornerRadius - inset,
                        CornerRadius - inset);
    return path;
}

} // namespace

QImage drawBlank() {
    // The image starts white, so the corners outside the rounded outline stay white.
    QImage blank = newImage(CardWidth, CardHeight, Qt::white);
    QPainter p(&blank);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(120, 110, 95), 1.5));
    p.setBrush(paperColour());
    p.drawPath(cardOutline(0.75));
    return blank;
}

QImage drawBack() {
    QImage back = newImage(CardWidth, CardHeight, Qt::white);
    QPainter p(&back);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(120, 110, 95), 1.5));
    p.setBrush(paperColour());
    p.drawPath(cardOutline(0.75));
    // A deep blue field with a lattice, inside a white margin.
    const QRectF field(8, 8, CardWidth - 16, CardHeight - 16);
    QPainterPath fieldPath;
    fieldPath.addRoundedRect(field, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 62, 122));
    p.drawPath(fieldPath);
    p.save();
    p.setClipPath(fieldPath);
    p.setPen(QPen(QColor(70, 120, 190), 1.2));
    // Lines of both slopes run at 45 degrees from x = d. d sweeps from -CardHeight to CardWidth +
    // CardHeight, so diagonals of either slope cover the whole field; the clip path trims them.
    for (double d = -CardHeight; d < CardWidth + CardHeight; d += 12) {
        p.drawLine(QPointF(d, 0), QPointF(d + CardHeight, CardHeight));
        p.drawLine(QPointF(d, CardHeight), QPointF(d + CardHeight, 0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(242, 194, 48));
    for (double y = 8; y < CardHeight; y += 12) {
        // Every other row of dots is shifted 6 px to the right, so the dots sit staggered between
        // the rows.
        for (double x = 8 + (static_cast<int>(y / 12) % 2) * 6; x < CardWidth; x += 12) p.drawEllipse(QPointF(x, y + 6), 1.1, 1.1);
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(242, 194, 48), 2));
    p.drawRoundedRect(field.adjusted(4, 4, -4, -4), 4, 4);
    // A medallion with the four suits round a rose.
    const QPointF c(CardWidth / 2.0, CardHeight / 2.0);
    p.setPen(QPen(QColor(242, 194, 48), 3));
    p.setBrush(paperColour());
    p.drawEllipse(c, 52, 70);
    p.setPen(QPen(QColor(24, 62, 122), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 46, 64);
    drawSuitSymbol(p, 1, QRectF(c.x() - 15, c.y() - 60, 30, 30));
    drawSuitSymbol(p, 2, QRectF(c.x() - 15, c.y() + 28, 30, 32));
    drawSuitSymbol(p, 0, QRectF(c.x() - 42, c.y() - 26, 14, 52));
    drawSuitSymbol(p, 3, QRectF(c.x() + 28, c.y() - 26, 14, 52));
    p.setPen(QPen(QColor(24, 62, 122), 1.5));
    p.setBrush(QColor(198, 40, 40));
    // Four red petals, each turned by 45 + 90i degrees about the centre, sit between the four suit
    // signs.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(c);
        p.rotate(45 + i * 90);
        p.drawEllipse(QRectF(-5, -20, 10, 18));
        p.restore();
    }
    p.setBrush(QColor(242, 194, 48));
    p.drawEllipse(c, 6, 6);
    return back;
}

QImage drawMask() {
    QImage mask = newImage(CardWidth, CardHeight, Qt::white);
    QPainter p(&mask);
    // Antialiasing is off so the card edge has no grey pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(cardOutline(0));
    p.end();
    // Converting to 1-bit with threshold dither gives pure black inside the outline and white
    // outside.
    return mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace deckart
