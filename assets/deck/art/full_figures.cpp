// Single-headed court cards: the fante standing, the cavallo riding a whole horse, the re
// standing in a long robe (and, for French-suited decks, a queen in the cavallo's place).
// Drawn in a design space of 100 x 200 with the feet on the bottom edge.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "figure_parts.h"

namespace deckart {

namespace {

using namespace parts;

// Gives the same shading as drawBody's cloth: dark at left and right, lightest at 0.45 of the way
// across, and varying only with x.
QLinearGradient cloth(double left, double right, const FigurePalette& pal) {
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, pal.robeDark);
    g.setColorAt(0.45, pal.robe);
    g.setColorAt(1, pal.robeDark);
    return g;
}

// A shadow under the feet, 84 wide and reaching the 200-unit bottom edge, in the background colour
// darkened by a factor of 115.
void drawGround(QPainter& p, const FigurePalette& pal) {
    p.setPen(Qt::NoPen);
    p.setBrush(pal.background.darker(115));
    p.drawEllipse(QRectF(8, 186, 84, 14));
}

// The legs stop 6 above footY and the shoes fill the last 8, so the two overlap by 2. With hipY
// 126 and footY 194, the legs run from 126 to 188 and the shoes from 186 to 194. The near leg
// takes the trim colour and the far one robeDark.
void drawLegs(QPainter& p, double cx, double hipY, double footY, const FigurePalette& pal) {
    p.setPen(inkPen());
    p.setBrush(pal.trim);
    p.drawRect(QRectF(cx - 13, hipY, 10, footY - hipY - 6));
    p.setBrush(pal.robeDark);
    p.drawRect(QRectF(cx + 3, hipY, 10, footY - hipY - 6));
    p.setBrush(ink);
    p.drawEllipse(QRectF(cx - 18, footY - 8, 16, 8));
    p.drawEllipse(QRectF(cx + 2, footY - 8, 16, 8));
}

// The legs come first, so the tunic, which reaches 140, hides their top 14 units. The second arm
// is drawn after the sign, so the sleeve lies over the sign where the two meet.
void drawFullFante(QPainter& p, const FigureStyle& style, int suit, const FigurePalette& pal) {
    drawGround(p, pal);
    drawLegs(p, 46, 126, 194, pal);
    // A tunic to the knees with a belt.
    p.setPen(inkPen());
    p.setBrush(cloth(20, 72, pal));
    QPainterPath tunic;
    tunic.moveTo(37, 52);
    tunic.lineTo(55, 52);
    tunic.cubicTo(68, 56, 72, 70, 70, 92);
    tunic.lineTo(74, 140);
    tunic.lineTo(18, 140);
    tunic.lineTo(22, 92);
    tunic.cubicTo(20, 70, 24, 56, 37, 52);
    p.drawPath(tunic);
    p.setBrush(pal.trim);
    p.drawRect(QRectF(21, 100, 51, 7));
    p.setBrush(gold);
    p.drawRect(QRectF(42, 99, 8, 9));
    // Hair, face, beret and feather.
    p.setBrush(QColor(122, 72, 30));
    p.drawRoundedRect(QRectF(32, 18, 28, 26), 8, 8);
    drawHead(p, QPointF(46, 34), 12, 15);
    p.setBrush(pal.hat);
    p.drawEllipse(QRectF(26, 10, 42, 15));
    p.setBrush(white);
    QPainterPath feather;
    feather.moveTo(60, 16);
    feather.cubicTo(74, 8, 84, 2, 90, 0);
    feather.cubicTo(84, 8, 76, 16, 62, 22);
    feather.closeSubpath();
    p.drawPath(feather);
    // The free arm on the hip, the other holding the sign.
    p.setBrush(pal.robeDark);
    p.drawRoundedRect(QRectF(14, 60, 10, 40), 4, 4);
    drawHeldSymbol(p, style, suit, QPointF(80, 104));
    p.setPen(inkPen());
    p.setBrush(pal.robeDark);
    p.drawRoundedRect(QRectF(64, 60, 10, 40), 4, 4);
}

// Uses fixed coordinates for a horse facing left in the 100 by 200 space. Parts are layered back
// to front: far legs, near legs, hooves, the body over the leg tops, neck and head, mane, tail,
// eye, then the saddle cloth in pal.robe and the reins.
void drawWholeHorse(QPainter& p, bool dark, const FigurePalette& pal) {
    const QColor coat = dark ? QColor(150, 84, 44) : QColor(214, 210, 202);
    const QColor mane = dark ? QColor(70, 36, 18) : QColor(110, 104, 96);
    p.setPen(inkPen());
    p.setBrush(coat);
    // Legs, the far pair darker.
    for (double x : {30.0, 72.0}) {
        p.setBrush(coat.darker(125));
        p.drawRect(QRectF(x + 6, 140, 7, 50));
    }
    p.setBrush(coat);
    for (double x : {24.0, 66.0}) p.drawRect(QRectF(x, 142, 8, 48));
    p.setBrush(ink);
    // The hooves sit from 188 to 193 under all four legs.
    for (double x : {24.0, 30.0, 66.0, 72.0}) p.drawRect(QRectF(x - 1, 188, 10 + (x == 30.0 || x == 72.0 ? 0 : 0), 5));
    // Body, neck and head, facing left.
    p.setBrush(coat);
    QPainterPath body;
    body.moveTo(22, 118);
    body.cubicTo(30, 106, 74, 106, 86, 116);
    body.cubicTo(96, 124, 94, 148, 82, 152);
    body.cubicTo(60, 158, 36, 158, 24, 150);
    body.cubicTo(16, 144, 16, 126, 22, 118);
    p.drawPath(body);
    // The neck path starts and ends inside the body drawn above, so it covers the join and no gap
    // shows between them.
    QPainterPath neck;
    neck.moveTo(22, 126);
    neck.cubicTo(16, 108, 14, 96, 12, 86);
    neck.lineTo(10, 76);   // ear
    neck.lineTo(16, 82);
    neck.cubicTo(8, 88, 2, 100, 2, 108);
    neck.cubicTo(2, 114, 8, 114, 12, 110);
    neck.cubicTo(16, 116, 20, 122, 34, 128);
    neck.closeSubpath();
    p.drawPath(neck);
    p.setBrush(mane);
    QPainterPath maneShape;
    maneShape.moveTo(16, 84);
    maneShape.cubicTo(22, 96, 26, 108, 34, 116);
    maneShape.lineTo(28, 118);
    maneShape.cubicTo(22, 110, 18, 98, 14, 88);
    maneShape.closeSubpath();
    p.drawPath(maneShape);
    QPainterPath tail;
    tail.moveTo(90, 122);
    tail.cubicTo(100, 130, 98, 156, 92, 168);
    tail.cubicTo(92, 150, 90, 138, 86, 130);
    tail.closeSubpath();
    p.drawPath(tail);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(10, 94), 1.8, 1.6);
    // Saddle cloth in the suit's colours and a bridle.
    p.setPen(inkPen());
    p.setBrush(pal.robe);
    QPainterPath saddle;
    saddle.moveTo(40, 110);
    saddle.lineTo(70, 110);
    saddle.lineTo(68, 140);
    saddle.lineTo(42, 140);
    saddle.closeSubpath();
    p.drawPath(saddle);
    p.setBrush(pal.trim);
    p.drawRect(QRectF(42, 134, 26, 6));
    p.setPen(QPen(QColor(180, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 104), QPointF(14, 86));
    p.drawLine(QPointF(8, 106), QPointF(46, 96));
}

// The ground and the horse, with its saddle, are drawn first, so the rider sits on top. Suits 1
// and 2 ride the dark horse, as in the half figure.
void drawFullCavallo(QPainter& p, const FigureStyle& style, int suit, const FigurePalette& pal) {
    drawGround(p, pal);
    drawWholeHorse(p, suit == 1 || suit == 2, pal);
    // The rider: leg over the saddle cloth, body, head with a plumed hat.
    p.setPen(inkPen());
    p.setBrush(pal.robeDark);
    // The rider's leg hangs from 112 to 152, over the saddle cloth (110 to 140), with the foot at
    // 148.
    p.drawRoundedRect(QRectF(48, 112, 12, 40), 4, 4);
    p.setBrush(ink);
    p.drawEllipse(QRectF(46, 148, 16, 7));
    p.setBrush(cloth(40, 72, pal));
    QPainterPath torso;
    torso.moveTo(48, 66);
    torso.lineTo(64, 66);
    torso.cubicTo(72, 72, 72, 96, 70, 118);
    torso.lineTo(42, 118);
    torso.cubicTo(40, 96, 40, 72, 48, 66);
    p.drawPath(torso);
    p.setBrush(pal.trim);
    p.drawRect(QRectF(42, 104, 28, 6));
    drawHead(p, QPointF(56, 50), 11, 14);
    p.setBrush(pal.hat);
    QPainterPath hat;
    hat.moveTo(42, 42);
    hat.cubicTo(44, 26, 68, 26, 70, 42);
    hat.closeSubpath();
    p.drawPath(hat);
    p.setBrush(pal.trim);
    QPainterPath plume;
    plume.moveTo(58, 30);
    plume.cubicTo(62, 14, 78, 8, 84, 14);
    plume.cubicTo(76, 16, 70, 22, 64, 32);
    plume.closeSubpath();
    p.drawPath(plume);
    // The arm is drawn after the sign and reaches out to the hand at (82, 84), so the sleeve
    // overlays the sign where they meet.
    drawHeldSymbol(p, style, suit, QPointF(82, 84));
    p.setPen(inkPen());
    p.setBrush(pal.robeDark);
    p.drawRoundedRect(QRectF(64, 70, 20, 9), 4, 4);
}

// The robe spreads from the neck to a fixed hem at 192, so a lower neckY makes a longer robe. The
// front band runs from neckY plus 2 down to 184, where it meets the hem. Buttons fall every 16
// from neckY plus 14 and stop before 180: for neckY 58 they fall at 72, 88 and so on up to 168,
// seven in all.
void drawLongRobe(QPainter& p, double cx, double neckY, const FigurePalette& pal) {
    p.setPen(inkPen());
    p.setBrush(cloth(cx - 34, cx + 34, pal));
    QPainterPath robe;
    robe.moveTo(cx - 9, neckY);
    robe.lineTo(cx + 9, neckY);
    robe.cubicTo(cx + 26, neckY + 4, cx + 30, neckY + 24, cx + 30, neckY + 50);
    robe.lineTo(cx + 38, 192);
    robe.lineTo(cx - 38, 192);
    robe.lineTo(cx - 30, neckY + 50);
    robe.cubicTo(cx - 30, neckY + 24, cx - 26, neckY + 4, cx - 9, neckY);
    p.drawPath(robe);
    // A hem and a band down the front.
    p.setBrush(pal.trim);
    p.drawRect(QRectF(cx - 38, 184, 76, 8));
    p.drawRect(QRectF(cx - 5, neckY + 2, 10, 182 - neckY));
    p.setBrush(gold);
    for (double y = neckY + 14; y < 180; y += 16) p.drawEllipse(QPointF(cx, y), 2.4, 2.4);
}

// The cape, hair, head, beard and crown are placed relative to cx, while the hand and the arm use
// fixed x values.
void drawFullRe(QPainter& p, const FigureStyle& style, int suit, const FigurePalette& pal) {
    drawGround(p, pal);
    const double cx = 48;
    drawLongRobe(p, cx, 58, pal);
    // Ermine cape over the shoulders.
    p.setPen(inkPen());
    p.setBrush(white);
    QPainterPath ermine;
    ermine.moveTo(cx - 32, 86);
    ermine.cubicTo(cx - 26, 64, cx - 14, 58, cx, 60);
    ermine.cubicTo(cx + 14, 58, cx + 26, 64, cx + 32, 86);
    ermine.cubicTo(cx + 18, 78, cx - 18, 78, cx - 32, 86);
    p.drawPath(ermine);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    for (double dx : {-20.0, -8.0, 8.0, 20.0}) p.drawEllipse(QPointF(cx + dx, 72), 1.5, 2.2);
    p.setPen(inkPen());
    p.setBrush(QColor(200, 196, 186));
    p.drawRoundedRect(QRectF(cx - 16, 22, 32, 30), 9, 9);
    drawHead(p, QPointF(cx, 36), 13, 16);
    QPainterPath beard;
    beard.moveTo(cx - 13, 40);
    beard.cubicTo(cx - 13, 58, cx - 6, 66, cx, 68);
    beard.cubicTo(cx + 6, 66, cx + 13, 58, cx + 13, 40);
    beard.cubicTo(cx + 9, 47, cx + 5, 46, cx, 46);
    beard.cubicTo(cx - 5, 46, cx - 9, 47, cx - 13, 40);
    p.setBrush(QColor(226, 222, 212));
    p.drawPath(beard);
    // The head's top is at 36 less 16, so 20, and the crown's band from 19 to 25 sits on it.
    drawCrown(p, cx, 22, 15);
    drawHeldSymbol(p, style, suit, QPointF(82, 110));
    p.setPen(inkPen());
    p.setBrush(pal.robeDark);
    p.drawRoundedRect(QRectF(cx + 18, 84, 12, 30), 5, 5);
}

// Built like drawFullRe but with the neck at 60 and a white collar in place of the cape. The hair
// reaches 68 to frame the face, gold earrings sit at the face's edges, and the crown is narrower,
// with a half width of 11.
void drawFullQueen(QPainter& p, const FigureStyle& style, int suit, const FigurePalette& pal) {
    drawGround(p, pal);
    const double cx = 48;
    drawLongRobe(p, cx, 60, pal);
    p.setPen(inkPen());
    p.setBrush(white);
    QPainterPath collar;
    collar.moveTo(cx - 20, 62);
    collar.quadTo(cx, 80, cx + 20, 62);
    collar.quadTo(cx, 70, cx - 20, 62);
    p.drawPath(collar);
    // Long hair falling to the shoulders.
    p.setBrush(QColor(150, 84, 30));
    p.drawRoundedRect(QRectF(cx - 18, 22, 36, 46), 12, 12);
    drawHead(p, QPointF(cx, 38), 12, 15);
    p.setPen(inkPen(1));
    p.setBrush(gold);
    p.drawEllipse(QPointF(cx - 12, 48), 2.2, 2.2);
    p.drawEllipse(QPointF(cx + 12, 48), 2.2, 2.2);
    drawCrown(p, cx, 24, 11);
    drawHeldSymbol(p, style, suit, QPointF(82, 112));
    p.setPen(inkPen());
    p.setBrush(pal.robeDark);
    p.drawRoundedRect(QRectF(cx + 18, 86, 12, 30), 5, 5);
}

} // namespace

// Unlike drawFigureHalf, the scale is uniform and the smaller of the two ratios wins. The figure
// is centred across the frame with its feet on the bottom edge. A frame of 120 by 180 gives
// min(1.2, 0.9) = 0.9, so the figure is 90 by 180 and starts 45 left of the frame's centre. suit
// must be 0 to 3. Rank 7 is the fante, rank 8 the queen or the cavallo, and any other rank the re.
void drawFullFigure(QPainter& painter, const FigureStyle& style, int suit, int rank, const QRectF& frame) {
    const FigurePalette& pal = style.palettes[static_cast<std::size_t>(suit)];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Intersecting keeps a clip the caller already set, such as drawCourt's arch, so the figure
    // and its background fill stay inside it.
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.fillRect(frame, pal.background);
    // Fitted by height or width, standing on the frame's bottom edge.
    const double scale = std::min(frame.width() / 100.0, frame.height() / 200.0);
    painter.translate(frame.center().x() - 50 * scale, frame.bottom() - 200 * scale);
    painter.scale(scale, scale);
    switch (rank) {
    case 7: drawFullFante(painter, style, suit, pal); break;
    case 8:
        if (style.queenForCavallo) drawFullQueen(painter, style, suit, pal);
        else drawFullCavallo(painter, style, suit, pal);
        break;
    default: drawFullRe(painter, style, suit, pal); break;
    }
    painter.restore();
}

} // namespace deckart
