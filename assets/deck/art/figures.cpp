// The three figures, each the upper half of a double-headed card: the fante (a page with a
// feathered cap), the cavallo (a rider beside his horse's head) and the re (a crowned,
// bearded king in an ermine collar). Drawn in a design space of 100 x 140; the bottom edge is
// the card's middle line.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "deck_art.h"
#include "figure_parts.h"

namespace deckart {

// Built once, on the first call, and then shared. Each palette row gives robe, robeDark, trim,
// background and hat in that order, indexed by suit 0 to 3. tallSuit holds suits 0 and 3 upright,
// and queenForCavallo keeps its default false, so rank 8 stays a cavallo.
const FigureStyle& builtInFigureStyle() {
    static const FigureStyle style{
        {{{QColor(46, 125, 50), QColor(24, 80, 30), QColor(214, 60, 40), QColor(230, 242, 222), QColor(200, 50, 40)},
          {QColor(232, 170, 20), QColor(170, 110, 10), QColor(200, 40, 40), QColor(255, 244, 214), QColor(40, 110, 60)},
          {QColor(200, 36, 40), QColor(130, 18, 24), QColor(242, 194, 48), QColor(252, 228, 222), QColor(40, 70, 150)},
          {QColor(36, 84, 168), QColor(18, 46, 110), QColor(242, 194, 48), QColor(224, 232, 248), QColor(190, 36, 40)}}},
        [](QPainter& p, int suit, const QRectF& box) { drawSuitSymbol(p, suit, box); },
        {true, false, false, true}};
    return style;
}

namespace parts {

// The one outline pen for the figures. Its width is in design units, so it thickens or thins with
// the frame's scale.
QPen inkPen(double width) { return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Features are placed as fractions of the radii, so one face works at any size: with rx 14 and ry
// 17 the eyes sit about 5.3 either side of centre and 1.7 above it. It ends with no pen and the
// translucent blush brush set, so a caller that draws further outlines must set the pen again.
void drawHead(QPainter& p, QPointF c, double rx, double ry) {
    p.setPen(inkPen());
    p.setBrush(skin);
    p.drawEllipse(c, rx, ry);
    // Eyes, brows, nose and mouth.
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(-rx * 0.38, -ry * 0.1), rx * 0.11, ry * 0.09);
    p.drawEllipse(c + QPointF(rx * 0.38, -ry * 0.1), rx * 0.11, ry * 0.09);
    p.setPen(inkPen(1.1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(c + QPointF(-rx * 0.6, -ry * 0.3), c + QPointF(-rx * 0.2, -ry * 0.34));
    p.drawLine(c + QPointF(rx * 0.2, -ry * 0.34), c + QPointF(rx * 0.6, -ry * 0.3));
    QPainterPath nose;
    nose.moveTo(c + QPointF(0, -ry * 0.1));
    nose.lineTo(c + QPointF(-rx * 0.12, ry * 0.25));
    nose.lineTo(c + QPointF(rx * 0.06, ry * 0.27));
    p.drawPath(nose);
    p.setPen(QPen(QColor(180, 40, 40), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-rx * 0.22, ry * 0.5), c + QPointF(rx * 0.22, ry * 0.5));
    QColor blush(230, 120, 110, 70);
    p.setPen(Qt::NoPen);
    p.setBrush(blush);
    p.drawEllipse(c + QPointF(-rx * 0.55, ry * 0.25), rx * 0.2, ry * 0.12);
    p.drawEllipse(c + QPointF(rx * 0.55, ry * 0.25), rx * 0.2, ry * 0.12);
}

// The gradient runs across the body only, dark at both sides and lightest just left of centre
// (0.45), so the cloth looks rounded. The neck opening is a fixed 18 wide whatever halfWidth is.
// Buttons start 14 below the neck and stop 3 above bottomY: with neckY 76 and the default 141 they
// fall at 90, 104, 118 and 132.
void drawBody(QPainter& p, double cx, double neckY, double halfWidth, const FigurePalette& pal, double bottomY) {
    QLinearGradient cloth(cx - halfWidth, 0, cx + halfWidth, 0);
    cloth.setColorAt(0, pal.robeDark);
    cloth.setColorAt(0.45, pal.robe);
    cloth.setColorAt(1, pal.robeDark);
    QPainterPath body;
    // The default bottomY of 141 is one unit past the 140-high design space, so the closing edge
    // and its stroke lie outside drawFigureHalf's clip and no ink line shows at the card's middle.
    body.moveTo(cx - halfWidth, bottomY);
    body.cubicTo(cx - halfWidth, neckY + 30, cx - halfWidth * 0.7, neckY + 6, cx - 9, neckY);
    body.lineTo(cx + 9, neckY);
    body.cubicTo(cx + halfWidth * 0.7, neckY + 6, cx + halfWidth, neckY + 30, cx + halfWidth, bottomY);
    body.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(cloth);
    p.drawPath(body);
    // A trimmed opening down the chest with buttons.
    p.setBrush(pal.trim);
    QPainterPath placket;
    placket.moveTo(cx - 6, neckY + 2);
    placket.lineTo(cx + 6, neckY + 2);
    placket.lineTo(cx + 4, bottomY);
    placket.lineTo(cx - 4, bottomY);
    placket.closeSubpath();
    p.drawPath(placket);
    p.setBrush(gold);
    for (double y = neckY + 14; y < bottomY - 3; y += 14) p.drawEllipse(QPointF(cx, y), 2.2, 2.2);
}

// The sign is drawn before the hand, so the hand covers its grip. Upright signs get a 16 by 70 box
// reaching 58 above the hand and 12 below it. Round ones get a 30 by 30 box whose bottom edge is
// level with the hand. suit indexes tallSuit, so it must be 0 to 3.
void drawHeldSymbol(QPainter& p, const FigureStyle& style, int suit, QPointF hand) {
    // The hand, then the suit symbol it holds.
    const bool tall = style.tallSuit[static_cast<std::size_t>(suit)];
    const QRectF box = tall ? QRectF(hand.x() - 8, hand.y() - 58, 16, 70) : QRectF(hand.x() - 15, hand.y() - 30, 30, 30);
    style.symbol(p, suit, box);
    p.setPen(inkPen());
    p.setBrush(skin);
    p.drawEllipse(hand + QPointF(0, tall ? -4 : 2), 6.5, 5.5);
}

// Uses fixed coordinates in the 100 by 140 half-figure space. dark selects the brown coat and
// mane; otherwise both are grey.
void drawHorseHead(QPainter& p, bool dark) {
    const QColor coat = dark ? QColor(150, 84, 44) : QColor(196, 192, 186);
    const QColor mane = dark ? QColor(70, 36, 18) : QColor(92, 86, 80);
    QPainterPath horse;
    horse.moveTo(40, 24);                         // poll, behind the ears
    horse.lineTo(38, 8);                          // ear tip
    horse.lineTo(31, 22);
    horse.cubicTo(24, 26, 16, 38, 10, 54);        // forehead and the bridge of the nose
    horse.cubicTo(6, 62, 2, 68, 4, 74);           // muzzle
    horse.cubicTo(6, 80, 14, 82, 18, 78);         // lips and chin
    horse.cubicTo(22, 76, 26, 74, 30, 74);        // under the jaw
    horse.cubicTo(34, 90, 30, 120, 26, 141);      // throat down to the chest
    // The throat and the crest both end at y 141, as drawBody's default bottomY does, so the
    // bottom edge falls outside the clip.
    horse.lineTo(62, 141);
    horse.cubicTo(62, 100, 58, 50, 40, 24);       // crest of the neck
    horse.closeSubpath();
    p.setPen(inkPen());
    p.setBrush(coat);
    p.drawPath(horse);
    // Cheek line, mane, eye, nostril.
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the arc starts at 200 degrees and sweeps 150, a curve
    // along the lower cheek.
    p.drawArc(QRectF(18, 46, 20, 28), 200 * 16, 150 * 16);
    p.setBrush(mane);
    QPainterPath maneShape;
    // The mane's inner edge retraces the neck's crest curve in reverse, so it sits flush against
    // that outline.
    maneShape.moveTo(40, 24);
    maneShape.cubicTo(58, 50, 62, 100, 62, 141);
    maneShape.lineTo(68, 141);
    maneShape.cubicTo(70, 96, 64, 44, 44, 16);
    maneShape.closeSubpath();
    p.drawPath(maneShape);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24, 40), 2.6, 2.2);
    p.drawEllipse(QPointF(7, 70), 1.8, 1.4);
    // Bridle with a gold ring.
    p.setPen(QPen(QColor(180, 30, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 60), QPointF(33, 28));
    p.drawLine(QPointF(8, 66), QPointF(24, 70));
    p.drawLine(QPointF(24, 70), QPointF(54, 100));
    p.setBrush(gold);
    p.setPen(inkPen(1));
    p.drawEllipse(QPointF(24, 70), 2.8, 2.8);
}

// The crown has five points. The middle one is highest, 24 above the base, and the outer ones rise
// 20 above it and stand 2 wider than halfWidth. The inner dips at 10 get no jewel. The band is 6
// high and centred on baseY, so the crown's lower edge lies 3 below it.
void drawCrown(QPainter& p, double cx, double baseY, double halfWidth) {
    QPainterPath crown;
    crown.moveTo(cx - halfWidth, baseY);
    crown.lineTo(cx - halfWidth - 2, baseY - 20);
    crown.lineTo(cx - halfWidth * 0.5, baseY - 10);
    crown.lineTo(cx, baseY - 24);
    crown.lineTo(cx + halfWidth * 0.5, baseY - 10);
    crown.lineTo(cx + halfWidth + 2, baseY - 20);
    crown.lineTo(cx + halfWidth, baseY);
    crown.closeSubpath();
    QLinearGradient metal(cx - halfWidth, 0, cx + halfWidth, 0);
    metal.setColorAt(0, QColor(196, 140, 20));
    metal.setColorAt(0.4, QColor(255, 232, 130));
    metal.setColorAt(1, QColor(196, 140, 20));
    p.setPen(inkPen());
    p.setBrush(metal);
    p.drawPath(crown);
    p.drawRect(QRectF(cx - halfWidth, baseY - 3, halfWidth * 2, 6));
    // Jewels on the points and the band.
    p.setBrush(QColor(200, 30, 40));
    // dx is compared with 0.0 exactly to pick the middle point's height. The outer values are
    // halfWidth plus 2 and minus 2, which are never zero for a non-negative halfWidth.
    for (double dx : {-halfWidth - 2, 0.0, halfWidth + 2}) {
        const double y = dx == 0.0 ? baseY - 24 : baseY - 20;
        p.drawEllipse(QPointF(cx + dx, y), 2.8, 2.8);
    }
    p.setBrush(QColor(40, 110, 200));
    p.drawEllipse(QPointF(cx, baseY), 2.6, 2.6);
}

} // namespace parts

namespace {

using namespace parts;

// Drawing runs back to front: body, collar, hair, face, beret, feather, then the sign. Each later
// part overlaps the earlier ones.
void drawFante(QPainter& p, const FigureStyle& style, int suit, const FigurePalette& pal) {
    const QPointF head(46, 52);
    drawBody(p, 46, 76, 40, pal);
    // Collar.
    p.setPen(inkPen());
    p.setBrush(white);
    QPainterPath collar;
    collar.moveTo(28, 78);
    collar.quadTo(46, 92, 64, 78);
    collar.quadTo(46, 84, 28, 78);
    p.drawPath(collar);
    // Long hair behind the face.
    p.setBrush(QColor(122, 72, 30));
    // The hair is drawn before the head, so the face (32 to 60 across) covers all of it but the
    // sides of the 29 to 63 block.
    p.drawRoundedRect(QRectF(29, 36, 34, 30), 10, 10);
    drawHead(p, head, 14, 17);
    // A beret with a long feather.
    p.setPen(inkPen());
    p.setBrush(pal.hat);
    p.drawEllipse(QRectF(22, 24, 50, 18));
    p.setBrush(pal.trim);
    p.drawRect(QRectF(31, 35, 30, 5));
    QPainterPath feather;
    feather.moveTo(60, 30);
    feather.cubicTo(78, 20, 90, 8, 96, 4);
    feather.cubicTo(90, 16, 80, 28, 62, 35);
    feather.closeSubpath();
    p.setBrush(white);
    p.drawPath(feather);
    drawHeldSymbol(p, style, suit, QPointF(78, 116));
}

// The rider stands at cx 72, so the horse head, drawn after him at fixed coordinates from x 2 to
// 68, overlaps his left side. Suits 1 and 2 get the dark horse. The sign is drawn last, on top of
// both.
void drawCavallo(QPainter& p, const FigureStyle& style, int suit, const FigurePalette& pal) {
    drawBody(p, 72, 70, 30, pal);
    // Rider with a plumed helmet.
    const QPointF head(72, 50);
    drawHead(p, head, 12, 15);
    p.setPen(inkPen());
    QLinearGradient steel(58, 0, 86, 0);
    steel.setColorAt(0, QColor(120, 130, 150));
    steel.setColorAt(0.5, QColor(225, 230, 240));
    steel.setColorAt(1, QColor(110, 120, 140));
    p.setBrush(steel);
    QPainterPath helmet;
    helmet.moveTo(58, 46);
    helmet.cubicTo(58, 26, 86, 26, 86, 46);
    helmet.lineTo(84, 40);
    helmet.lineTo(60, 40);
    helmet.closeSubpath();
    p.drawPath(helmet);
    p.setBrush(pal.trim);
    QPainterPath plume;
    plume.moveTo(72, 30);
    plume.cubicTo(76, 14, 92, 6, 98, 12);
    plume.cubicTo(90, 14, 84, 22, 78, 32);
    plume.closeSubpath();
    p.drawPath(plume);
    drawHorseHead(p, suit == 1 || suit == 2);
    drawHeldSymbol(p, style, suit, QPointF(88, 118));
}

// Layered like the fante: body, then an ermine collar whose spots have no outline, then grey hair,
// head, beard, mouth and crown, with the sign last.
void drawRe(QPainter& p, const FigureStyle& style, int suit, const FigurePalette& pal) {
    const QPointF head(48, 56);
    drawBody(p, 48, 80, 44, pal);
    // Ermine collar over the shoulders.
    p.setPen(inkPen());
    p.setBrush(white);
    QPainterPath ermine;
    ermine.moveTo(10, 104);
    ermine.cubicTo(18, 86, 34, 80, 48, 82);
    ermine.cubicTo(62, 80, 78, 86, 86, 104);
    ermine.cubicTo(74, 98, 62, 96, 48, 100);
    ermine.cubicTo(34, 96, 22, 98, 10, 104);
    p.drawPath(ermine);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    for (QPointF spot : {QPointF(22, 94), QPointF(34, 88), QPointF(48, 90), QPointF(62, 88), QPointF(74, 94)})
        p.drawEllipse(spot, 1.6, 2.4);
    // Hair, face and a full beard.
    p.setPen(inkPen());
    p.setBrush(QColor(200, 196, 186));
    p.drawRoundedRect(QRectF(31, 40, 34, 34), 10, 10);
    drawHead(p, head, 14, 17);
    QPainterPath beard;
    beard.moveTo(34, 60);
    beard.cubicTo(34, 80, 42, 88, 48, 90);
    beard.cubicTo(54, 88, 62, 80, 62, 60);
    beard.cubicTo(58, 68, 54, 66, 48, 66);
    beard.cubicTo(42, 66, 38, 68, 34, 60);
    p.setBrush(QColor(226, 222, 212));
    p.drawPath(beard);
    // The beard covers the mouth drawHead drew at about y 64.5 (56 plus half of 17), so a new
    // mouth line is drawn on the beard at 70.
    p.setPen(QPen(QColor(180, 40, 40), 1.4));
    p.drawLine(QPointF(44, 70), QPointF(52, 70));
    // The crown's base at 42 lies 3 below the head's top at 39 (56 less 17), so its band sits on
    // the brow.
    drawCrown(p, 48, 42, 16);
    drawHeldSymbol(p, style, suit, QPointF(80, 120));
}

} // namespace

// Draws with builtInFigureStyle, for callers that have no deck style of their own.
void drawFigureHalf(QPainter& painter, int suit, int rank, const QRectF& frame) {
    drawFigureHalf(painter, builtInFigureStyle(), suit, rank, frame);
}

// suit indexes the palettes and must be 0 to 3. Rank 7 draws the fante, 8 the cavallo, and any
// other rank the re. The scale is not uniform: a frame of 80 by 70 gives 0.8 across and 0.5 down,
// so the figure fills the frame exactly. save and restore give the caller back its clip, transform
// and render hint.
void drawFigureHalf(QPainter& painter, const FigureStyle& style, int suit, int rank, const QRectF& frame) {
    const FigurePalette& pal = style.palettes[static_cast<std::size_t>(suit)];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // This replaces any clip already set on the painter until restore. drawFullFigure intersects
    // instead.
    painter.setClipRect(frame);
    painter.fillRect(frame, pal.background);
    painter.translate(frame.topLeft());
    painter.scale(frame.width() / 100.0, frame.height() / 140.0);
    switch (rank) {
    case 7: drawFante(painter, style, suit, pal); break;
    case 8: drawCavallo(painter, style, suit, pal); break;
    default: drawRe(painter, style, suit, pal); break;
    }
    painter.restore();
}

} // namespace deckart
