// The four Italian suit symbols: coins, cups, swords and batons.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>

#include "deck_art.h"

namespace deckart {

namespace {

// These fixed colours are shared across symbols: gold for the sword's guard and the coin's centre
// dot, darkGold at the ends of the coin and cup gradients, coinRed for the rose petals, and
// leafGreen for the coin's boss and the baton's leaves.
const QColor gold(242, 194, 48);
const QColor darkGold(196, 140, 20);
const QColor coinRed(198, 40, 40);
const QColor leafGreen(46, 125, 50);

// Pen width grows as 1/28 of the size and never falls below one pixel. The sword and baton pass
// three times their width, so w = 30 gives 90 / 28, about 3.2, while any w under about 9.3 gets 1.
double lineWidthFor(double size) { return std::max(1.0, size / 28.0); }

// Paints a shape given in a design space of designWidth x designHeight, fitted into box
// with its aspect ratio kept.
void fitDesign(QPainter& p, const QRectF& box, double designWidth, double designHeight) {
    // Taking the smaller ratio keeps the whole design inside the box, and the translation centres
    // it. For example, a 60 x 120 box with a 100 x 120 design scales by 0.6, drawing 60 x 72 with
    // 24 pixels spare above and below. The painter's transform is changed, so callers wrap this in
    // save and restore.
    const double scale = std::min(box.width() / designWidth, box.height() / designHeight);
    p.translate(box.center().x() - designWidth * scale / 2, box.center().y() - designHeight * scale / 2);
    p.scale(scale, scale);
}

// The coin is drawn in a 100 x 100 design space: a shaded disc, an inner rim, a ring of studs,
// then a rose with a centre boss.
void drawCoin(QPainter& p, const QRectF& box) {
    p.save();
    fitDesign(p, box, 100, 100);
    const QPen outline(QColor(122, 46, 14), 4.0);
    QRadialGradient shine(QPointF(38, 35), 70);
    shine.setColorAt(0, QColor(255, 236, 140));
    shine.setColorAt(1, darkGold);
    p.setPen(outline);
    p.setBrush(shine);
    p.drawEllipse(QRectF(3, 3, 94, 94));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(122, 46, 14), 2.5));
    p.drawEllipse(QRectF(17, 17, 66, 66));
    // A ring of studs between the two rims.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(122, 46, 14));
    // The twelve studs sit 30 degrees apart on radius 40, between the outer rim at radius 47 and
    // the inner one at 33.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        p.drawEllipse(QPointF(50 + 40 * std::cos(a), 50 + 40 * std::sin(a)), 2.6, 2.6);
    }
    // Eight-petalled rose in the middle.
    p.setPen(QPen(QColor(110, 20, 20), 1.5));
    p.setBrush(coinRed);
    for (int i = 0; i < 8; ++i) {
        // Each petal gets its own save and restore so the rotations do not add up. Petal i lies
        // from 5 to 29 units out from the centre, turned by i x 45 degrees.
        p.save();
        p.translate(50, 50);
        p.rotate(i * 45.0);
        p.drawEllipse(QRectF(-6, -29, 12, 24));
        p.restore();
    }
    // The green boss covers the petals' inner ends, and the gold dot is drawn last without a pen
    // so it shows as a plain spot.
    p.setBrush(leafGreen);
    p.drawEllipse(QPointF(50, 50), 8, 8);
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(50, 50), 3.5, 3.5);
    p.restore();
}

// The design space is 100 x 120, so in a square box fitDesign scales by height; a 100 x 100 box
// gives a scale of about 0.83.
void drawCup(QPainter& p, const QRectF& box) {
    p.save();
    fitDesign(p, box, 100, 120);
    const QPen outline(QColor(90, 26, 10), 3.5);
    p.setPen(outline);
    // Foot and stem.
    QLinearGradient metal(0, 0, 100, 0);
    metal.setColorAt(0, darkGold);
    metal.setColorAt(0.4, QColor(255, 228, 120));
    metal.setColorAt(1, darkGold);
    p.setBrush(metal);
    // The foot, stem and knop are painted before the bowl, so the bowl's outline lies over the top
    // of the stem where the two meet, between y 60 and 64.
    QPainterPath foot;
    foot.moveTo(44, 92);
    foot.lineTo(56, 92);
    foot.cubicTo(60, 104, 74, 106, 78, 110);
    foot.quadTo(80, 117, 50, 117);
    foot.quadTo(20, 117, 22, 110);
    foot.cubicTo(26, 106, 40, 104, 44, 92);
    p.drawPath(foot);
    p.drawRect(QRectF(44, 60, 12, 34));
    p.drawEllipse(QRectF(34, 70, 32, 13));
    // Bowl.
    QLinearGradient wine(0, 0, 100, 0);
    wine.setColorAt(0, QColor(150, 20, 24));
    wine.setColorAt(0.35, QColor(226, 70, 60));
    wine.setColorAt(1, QColor(140, 16, 20));
    p.setBrush(wine);
    QPainterPath bowl;
    bowl.moveTo(10, 12);
    bowl.lineTo(90, 12);
    bowl.cubicTo(90, 44, 74, 64, 50, 64);
    bowl.cubicTo(26, 64, 10, 44, 10, 12);
    p.drawPath(bowl);
    // A gold band round the bowl and the rim.
    p.setBrush(metal);
    QPainterPath band;
    band.moveTo(13, 28);
    band.quadTo(50, 38, 87, 28);
    band.lineTo(85, 36);
    band.quadTo(50, 46, 15, 36);
    band.closeSubpath();
    p.drawPath(band);
    p.drawEllipse(QRectF(6, 4, 88, 16));
    p.setBrush(QColor(120, 14, 18));
    p.setPen(QPen(QColor(90, 26, 10), 2));
    p.drawEllipse(QRectF(14, 8, 72, 8));
    p.restore();
}

// A straight sword pointing up; it stretches with the box.
void drawSword(QPainter& p, const QRectF& box) {
    p.save();
    // Width is capped at a third of the height, so the sword is always at least three times as
    // tall as it is wide. For a 30 x 120 box, w = 30, the pommel radius is 6, the grip is max(21,
    // 14.4) = 21, the guard sits 33 above the bottom and the blade is 12.6 wide.
    const double w = std::min(box.width(), box.height() / 3.0);
    const double cx = box.center().x();
    const double top = box.top();
    const double bottom = box.bottom();
    const double lw = lineWidthFor(w * 3);
    const QPen outline(QColor(20, 46, 102), lw);
    const double pommelR = w * 0.2;
    // The grip is at least 12 percent of the box height, so the hilt lengthens in tall boxes while
    // the blade takes the rest.
    const double gripLen = std::max(w * 0.7, box.height() * 0.12);
    const double guardY = bottom - 2 * pommelR - gripLen;
    const double bladeW = w * 0.42;
    // Blade.
    QLinearGradient steel(cx - bladeW / 2, 0, cx + bladeW / 2, 0);
    steel.setColorAt(0, QColor(40, 80, 170));
    steel.setColorAt(0.45, QColor(190, 215, 250));
    steel.setColorAt(1, QColor(30, 70, 160));
    QPainterPath blade;
    blade.moveTo(cx, top);
    blade.lineTo(cx + bladeW / 2, top + bladeW * 1.3);
    blade.lineTo(cx + bladeW / 2, guardY);
    blade.lineTo(cx - bladeW / 2, guardY);
    blade.lineTo(cx - bladeW / 2, top + bladeW * 1.3);
    blade.closeSubpath();
    p.setPen(outline);
    p.setBrush(steel);
    p.drawPath(blade);
    p.setPen(QPen(QColor(30, 60, 140), lw * 0.8));
    p.drawLine(QPointF(cx, top + bladeW * 1.6), QPointF(cx, guardY - bladeW * 0.4));
    // Grip, guard and pommel.
    p.setPen(outline);
    // The grip is painted before the guard so the guard covers its top end; the pommel touches the
    // box bottom.
    p.setBrush(QColor(150, 30, 30));
    p.drawRect(QRectF(cx - w * 0.14, guardY, w * 0.28, gripLen));
    p.setBrush(gold);
    QPainterPath guard;
    guard.moveTo(cx - w * 0.5, guardY - w * 0.12);
    guard.quadTo(cx, guardY - w * 0.02, cx + w * 0.5, guardY - w * 0.12);
    guard.lineTo(cx + w * 0.46, guardY + w * 0.14);
    guard.quadTo(cx, guardY + w * 0.2, cx - w * 0.46, guardY + w * 0.14);
    guard.closeSubpath();
    p.drawPath(guard);
    p.drawEllipse(QPointF(cx, bottom - pommelR), pommelR, pommelR);
    p.restore();
}

// A knotty wooden club, thick end up, with a sprig of leaves.
void drawBaton(QPainter& p, const QRectF& box) {
    p.save();
    // The width rule is the same as the sword's. The top is inset by a tenth of w because the
    // rounded head's control points reach up to 0.076 w above it, which keeps the curve inside the
    // box.
    const double w = std::min(box.width(), box.height() / 3.0);
    const double cx = box.center().x();
    const double top = box.top() + w * 0.1;
    const double bottom = box.bottom();
    const double h = bottom - top;
    const double lw = lineWidthFor(w * 3);
    const QPen outline(QColor(62, 34, 16), lw);
    const double topHalf = w * 0.38;
    const double bottomHalf = w * 0.2;
    QLinearGradient wood(cx - topHalf, 0, cx + topHalf, 0);
    wood.setColorAt(0, QColor(105, 60, 22));
    wood.setColorAt(0.4, QColor(190, 126, 64));
    wood.setColorAt(1, QColor(96, 54, 20));
    QPainterPath club;
    club.moveTo(cx - topHalf, top + topHalf);
    club.quadTo(cx - topHalf, top - topHalf * 0.2, cx, top - topHalf * 0.1);
    club.quadTo(cx + topHalf, top - topHalf * 0.2, cx + topHalf, top + topHalf);
    club.lineTo(cx + bottomHalf, bottom - bottomHalf);
    club.quadTo(cx, bottom + bottomHalf * 0.3, cx - bottomHalf, bottom - bottomHalf);
    club.closeSubpath();
    p.setPen(outline);
    p.setBrush(wood);
    p.drawPath(club);
    // Knots where branches were cut, alternating sides.
    const int knots = std::max(2, static_cast<int>(h / (w * 0.9)));
    p.setBrush(QColor(120, 72, 30));
    for (int k = 0; k < knots; ++k) {
        // t runs from 0.6 / (knots + 0.4) to (knots - 0.4) / (knots + 0.4), that is 0.14 to 0.82
        // for four knots, so no knot sits on either end. Each knot's offset follows the taper at
        // that point, and even-numbered knots go on the left.
        const double t = (k + 0.6) / (knots + 0.4);
        const double half = topHalf + (bottomHalf - topHalf) * t;
        const double y = top + topHalf + (h - topHalf) * t * 0.92;
        const double side = (k % 2 == 0) ? -1.0 : 1.0;
        p.drawEllipse(QPointF(cx + side * half * 0.95, y), w * 0.13, w * 0.09);
    }
    // A sprig near the top.
    p.setPen(QPen(QColor(20, 80, 30), lw * 0.8));
    p.setBrush(leafGreen);
    // One leaf shape is built at the origin, then placed twice, once on each side, each time by
    // its own translate and rotate inside a save and restore.
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.quadTo(w * 0.25, -w * 0.22, w * 0.55, 0);
    leaf.quadTo(w * 0.25, w * 0.22, 0, 0);
    p.save();
    p.translate(cx + topHalf * 0.8, top + topHalf * 1.4);
    p.rotate(-35);
    p.drawPath(leaf);
    p.restore();
    p.save();
    p.translate(cx - topHalf * 0.8, top + topHalf * 2.2);
    p.rotate(215);
    p.drawPath(leaf);
    p.restore();
    p.restore();
}

} // namespace

// The suit numbering is 0 batons, 1 coins, 2 cups, and every other value, negative ones included,
// swords. drawSuitSymbol maps suits the same way.
QColor suitInk(int suit) {
    switch (suit) {
    case 0: return QColor(22, 110, 42);
    case 1: return QColor(190, 110, 0);
    case 2: return QColor(192, 20, 28);
    default: return QColor(28, 63, 148);
    }
}

// Antialiasing is switched on in the caller's painter and stays on after return; each draw
// function saves and restores the rest of the painter state itself.
void drawSuitSymbol(QPainter& painter, int suit, const QRectF& box) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (suit) {
    case 0: drawBaton(painter, box); break;
    case 1: drawCoin(painter, box); break;
    case 2: drawCup(painter, box); break;
    default: drawSword(painter, box); break;
    }
}

void drawAceSymbol(QPainter& painter, int suit, const QRectF& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A sunburst in the suit's colour behind the symbol.
    const QPointF c = box.center();
    // Batons and swords are tall, so their radius follows the height alone, while the round suits
    // use the smaller of width and height / 1.6. A 100 x 160 box gives r = 48 for a tall suit and
    // 62 for coins or cups.
    const bool tall = suit == 0 || suit == 3;
    const double r = tall ? box.height() * 0.3 : std::min(box.width(), box.height() / 1.6) * 0.62;
    QColor ray = suitInk(suit);
    ray.setAlpha(60);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ray);
    // Sixteen spikes each cover a slice a sixteenth of a turn wide with an equal gap after it, so
    // the rays fill half the circle. The vertical stretch of 1.5 makes the burst taller than wide,
    // and the low alpha keeps it faint.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double b = a + M_PI / 16;
        QPainterPath spike;
        spike.moveTo(c);
        spike.lineTo(c + QPointF(r * std::cos(a), r * 1.5 * std::sin(a)));
        spike.lineTo(c + QPointF(r * std::cos(b), r * 1.5 * std::sin(b)));
        spike.closeSubpath();
        painter.drawPath(spike);
    }
    QColor halo = suitInk(suit);
    halo.setAlpha(35);
    painter.setBrush(halo);
    painter.drawEllipse(c, r * 0.75, r * 1.1);
    painter.restore();
    // Coins get a square 1.6 r across and cups a box 1.7 r by 2 r, both centred on the burst; with
    // r = 62, the coin is 99.2 pixels wide. Tall suits reuse the whole box.
    if (suit == 1) {
        drawSuitSymbol(painter, suit, QRectF(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.6));
    } else if (suit == 2) {
        drawSuitSymbol(painter, suit, QRectF(c.x() - r * 0.85, c.y() - r, r * 1.7, r * 2.0));
    } else {
        drawSuitSymbol(painter, suit, box);
    }
}

} // namespace deckart
