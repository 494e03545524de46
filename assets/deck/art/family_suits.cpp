// The suit signs of the three families of regional decks, painted in each deck's colours:
// northern curved swords and turned batons, Spanish-type straight swords and knotty cudgels,
// the coins and cups both share (in two shapes), and the French hearts, diamonds, clubs and
// spades of the Sardinian deck.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>

#include "deck_style.h"

namespace deckart {

namespace {

// Scales the design uniformly to fit inside box and centres it, leaving design coordinates from
// (0, 0). For example, a 40 x 120 box with a 100 x 150 design gives scale min(0.4, 0.8) = 0.4. The
// drawing is then 40 x 60, starting 30 px above the box centre.
void fitDesign(QPainter& p, const QRectF& box, double designWidth, double designHeight) {
    const double scale = std::min(box.width() / designWidth, box.height() / designHeight);
    p.translate(box.center().x() - designWidth * scale / 2, box.center().y() - designHeight * scale / 2);
    p.scale(scale, scale);
}

// A horizontal gradient that goes from edge to middle to edge, its brightest point at 42%, a
// little left of the centre.
QLinearGradient across(double from, double to, QColor edge, QColor middle) {
    QLinearGradient g(from, 0, to, 0);
    g.setColorAt(0, edge);
    g.setColorAt(0.42, middle);
    g.setColorAt(1, edge);
    return g;
}

// A coin: a rim, an inner ring and a middle of the deck's design.
void drawCoinMiddle(QPainter& p, const SignColours& c, CoinDesign design) {
    // Draws in the coin's 100 x 100 design space, centred on (50, 50), so drawCoin must already
    // have fitted the painter. Flower, and any other design without its own case, falls to the
    // default branch. drawFamilySymbol resolves Family to Flower or Sun before calling.
    switch (design) {
    case CoinDesign::Sun:
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        // 16 triangular rays, 22.5 degrees apart, each from radius 14 out to 30.
        for (int i = 0; i < 16; ++i) {
            p.save();
            p.translate(50, 50);
            p.rotate(i * 22.5);
            QPainterPath ray;
            ray.moveTo(-5, -14);
            ray.lineTo(0, -30);
            ray.lineTo(5, -14);
            ray.closeSubpath();
            p.drawPath(ray);
            p.restore();
        }
        p.setPen(QPen(c.outline, 2.5));
        p.setBrush(c.metal);
        p.drawEllipse(QPointF(50, 50), 14, 14);
        p.setBrush(c.accent);
        p.drawEllipse(QPointF(50, 50), 5, 5);
        break;
    case CoinDesign::Rosette:
        p.setPen(QPen(c.outline, 1.5));
        p.setBrush(c.accent);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(50, 50);
            p.rotate(i * 45.0);
            p.drawEllipse(QRectF(-6, -29, 12, 24));
            p.restore();
        }
        p.setBrush(c.metal);
        p.drawEllipse(QPointF(50, 50), 8, 8);
        break;
    case CoinDesign::Star: {
        QPolygonF star;
        // 16 vertices alternating between radius 30 and radius 13, starting at -90 degrees, give
        // an eight-pointed star with one point straight up.
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8 - M_PI / 2;
            const double r = i % 2 == 0 ? 30 : 13;
            star << QPointF(50 + r * std::cos(a), 50 + r * std::sin(a));
        }
        p.setPen(QPen(c.outline, 2));
        p.setBrush(c.accent);
        p.drawPolygon(star);
        p.setBrush(c.metal);
        p.drawEllipse(QPointF(50, 50), 6, 6);
        break;
    }
    default:
        p.setPen(QPen(c.outline, 2));
        p.setBrush(c.accent);
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(50, 50);
            p.rotate(i * 90.0);
            p.drawEllipse(QRectF(-9, -30, 18, 26));
            p.restore();
        }
        p.setBrush(c.metal);
        p.drawEllipse(QPointF(50, 50), 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(c.outline);
        for (int i = 0; i < 8; ++i) {
            // Dots at radius 40, between the inner ring (radius 32) and the rim. They sit at 22.5
            // + 45k degrees, so two dots fall between each pair of petals.
            const double a = i * M_PI / 4 + M_PI / 8;
            p.drawEllipse(QPointF(50 + 40 * std::cos(a), 50 + 40 * std::sin(a)), 3.2, 3.2);
        }
        break;
    }
}

void drawCoin(QPainter& p, const SignColours& c, const QRectF& box, CoinDesign design) {
    p.save();
    fitDesign(p, box, 100, 100);
    // The light centre sits up and left of the coin's middle and fades to metalDark.
    QRadialGradient shine(QPointF(38, 35), 70);
    shine.setColorAt(0, c.metal.lighter(125));
    shine.setColorAt(1, c.metalDark);
    p.setPen(QPen(c.outline, 5));
    p.setBrush(shine);
    p.drawEllipse(QRectF(3, 3, 94, 94));
    p.setPen(QPen(c.outline, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(18, 18, 64, 64));
    drawCoinMiddle(p, c, design);
    p.restore();
}

// A cup: tall and narrow with a lid-like rim (northern), or a squat open chalice.
void drawCup(QPainter& p, const SignColours& c, const QRectF& box, bool tall) {
    // Tall cups use a 100 x 150 design and squat ones 100 x 110. The foot runs from height - 20 to
    // height - 4. For a tall cup the stem runs from 80 to 130, with the knop centred at 105.
    p.save();
    const double height = tall ? 150 : 110;
    fitDesign(p, box, 100, height);
    p.setPen(QPen(c.outline, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QLinearGradient metal = across(0, 100, c.metalDark, c.metal.lighter(120));
    const double stemTop = tall ? 80 : 56;
    const double footTop = height - 20;
    // Foot and stem with a knop.
    p.setBrush(metal);
    QPainterPath foot;
    foot.moveTo(42, footTop);
    foot.lineTo(58, footTop);
    foot.cubicTo(64, footTop + 10, 80, footTop + 12, 84, height - 4);
    foot.lineTo(16, height - 4);
    foot.cubicTo(20, footTop + 12, 36, footTop + 10, 42, footTop);
    p.drawPath(foot);
    p.drawRect(QRectF(43, stemTop, 14, footTop - stemTop + 1));
    p.drawEllipse(QRectF(32, (stemTop + footTop) / 2 - 8, 36, 16));
    // Bowl.
    p.setBrush(across(0, 100, c.cup.darker(150), c.cup.lighter(115)));
    QPainterPath bowl;
    if (tall) {
        bowl.moveTo(18, 14);
        bowl.lineTo(82, 14);
        bowl.cubicTo(82, 50, 70, 78, 50, 82);
        bowl.cubicTo(30, 78, 18, 50, 18, 14);
    } else {
        bowl.moveTo(6, 10);
        bowl.lineTo(94, 10);
        bowl.cubicTo(94, 40, 76, 58, 50, 58);
        bowl.cubicTo(24, 58, 6, 40, 6, 10);
    }
    p.drawPath(bowl);
    // The metal parts are drawn after the bowl so they lie on top. A tall cup gets a band across
    // its bowl at y = 38 and a lid-like rim; a squat cup gets only a wide rim ellipse.
    p.setBrush(metal);
    if (tall) {
        p.drawRect(QRectF(20, 38, 60, 9));
        p.drawEllipse(QRectF(12, 5, 76, 16));
    } else {
        p.drawEllipse(QRectF(2, 3, 96, 15));
    }
    p.restore();
}

// Hilt of a sword whose blade ends at `at` and points along `dir` (unit vector towards the tip).
void drawHilt(QPainter& p, const SignColours& c, QPointF at, QPointF dir, double w, bool curledGuard) {
    // across is dir turned a quarter turn. The guard and the grip's width are laid out along it,
    // and their length along dir.
    const QPointF across(-dir.y(), dir.x());
    // All proportions scale with w; the outline never goes below 1 px.
    const double lw = std::max(1.0, w * 0.16);
    p.setPen(QPen(c.outline, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Grip.
    const QPointF gripEnd = at - dir * (w * 1.4);
    QPainterPath grip;
    grip.moveTo(at + across * (w * 0.16));
    grip.lineTo(gripEnd + across * (w * 0.16));
    grip.lineTo(gripEnd - across * (w * 0.16));
    grip.lineTo(at - across * (w * 0.16));
    grip.closeSubpath();
    p.setBrush(c.accent);
    p.drawPath(grip);
    // Guard.
    p.setBrush(c.metal);
    QPainterPath guard;
    guard.moveTo(at + across * (w * 0.6) + dir * (w * 0.1));
    guard.lineTo(at - across * (w * 0.6) + dir * (w * 0.1));
    guard.lineTo(at - across * (w * 0.6) - dir * (w * 0.15));
    guard.lineTo(at + across * (w * 0.6) - dir * (w * 0.15));
    guard.closeSubpath();
    p.drawPath(guard);
    if (curledGuard) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c.metalDark, lw * 1.2, Qt::SolidLine, Qt::RoundCap));
        for (double side : {-1.0, 1.0}) {
            // The curls are small rings at both ends of the guard, shifted 0.18 w towards the tip.
            const QPointF end = at + across * (side * w * 0.6);
            p.drawEllipse(end + dir * (w * 0.18), w * 0.14, w * 0.14);
        }
        // The outline pen is restored for the pommel.
        p.setPen(QPen(c.outline, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // Pommel.
    p.setBrush(c.metal);
    p.drawEllipse(gripEnd - dir * (w * 0.18), w * 0.24, w * 0.24);
}

// A straight sword, point up, stretched over the box (Spanish type: a broad blade, curled guard).
void drawStraightSword(QPainter& p, const SignColours& c, const QRectF& box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The sword is as wide as it can be, limited by the box width and by a third of the box
    // height. The guard sits 1.85 w above the bottom. The grip (1.4 w) and the pommel (centre at
    // 1.58 w, radius 0.24 w) reach down to 1.82 w, just inside the box.
    const double w = std::min(box.width(), box.height() / 3.2);
    const double cx = box.center().x();
    const double bladeHalf = w * 0.2;
    const double guardY = box.bottom() - w * 1.85;
    QPainterPath blade;
    blade.moveTo(cx, box.top());
    // The point is a taper over 3 x bladeHalf = 0.6 w from the top of the box.
    blade.lineTo(cx + bladeHalf, box.top() + bladeHalf * 3);
    blade.lineTo(cx + bladeHalf, guardY);
    blade.lineTo(cx - bladeHalf, guardY);
    blade.lineTo(cx - bladeHalf, box.top() + bladeHalf * 3);
    blade.closeSubpath();
    p.setPen(QPen(c.outline, std::max(1.0, w * 0.12)));
    p.setBrush(across(cx - bladeHalf, cx + bladeHalf, c.bladeDark, c.blade));
    p.drawPath(blade);
    // dir (0, -1) points up, matching the blade.
    drawHilt(p, c, QPointF(cx, guardY), QPointF(0, -1), w, true);
    p.restore();
}

// A curved sword from the hilt at `hilt` to the point at `tip`, bowed sideways by `bow`
// (negative bows to the left of the hilt-to-tip line as seen from the hilt).
void drawCurvedSword(QPainter& p, const SignColours& c, QPointF hilt, QPointF tip, double bow, double w) {
    const QPointF mid = (hilt + tip) / 2;
    QPointF along = tip - hilt;
    const double len = std::hypot(along.x(), along.y());
    along /= len;
    const QPointF side(-along.y(), along.x());
    // Placing the control point twice the bow out makes the quadratic curve's middle, at t = 0.5,
    // sit exactly bow away from the straight line. This is because B(0.5) = (hilt + tip)/4 +
    // control/2.
    const QPointF control = mid + side * bow * 2;
    QPainterPath spine;
    spine.moveTo(hilt);
    spine.quadTo(control, tip);
    // The blade is the spine's outline, narrowing to a point.
    const int steps = 24;
    QPolygonF left, right;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const QPointF point = spine.pointAtPercent(t);
        // Qt gives the angle in degrees, counter-clockwise and with y up, so on screen the tangent
        // is (cos a, -sin a). (sin a, cos a) is perpendicular to it.
        const double angle = qDegreesToRadians(spine.angleAtPercent(t));
        const QPointF normal(std::sin(angle), std::cos(angle));
        // The half-width stays constant for the first 80% of the spine, then tapers linearly to
        // zero at the tip. For example, t = 0.9 gives half the width.
        const double half = w * 0.22 * (t < 0.8 ? 1.0 : (1.0 - t) / 0.2);
        left << point + normal * half;
        // The right edge is prepended so that left + right runs out along one side and back along
        // the other, forming one closed outline.
        right.prepend(point - normal * half);
    }
    QPainterPath blade;
    blade.addPolygon(left + right);
    blade.closeSubpath();
    p.setPen(QPen(c.outline, std::max(1.0, w * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c.blade);
    p.drawPath(blade);
    p.setPen(QPen(c.bladeDark, std::max(0.8, w * 0.07)));
    p.setBrush(Qt::NoBrush);
    QPolygonF fuller;
    // The fuller line follows the spine from 5% to 75%, stopping before the taper.
    for (int i = 1; i <= 15; ++i) fuller << spine.pointAtPercent(i * 0.05);
    p.drawPolyline(fuller);
    // The direction is sampled at 2% rather than at the very end. It is passed as a unit vector
    // towards the tip, as drawHilt expects.
    const double a0 = qDegreesToRadians(spine.angleAtPercent(0.02));
    drawHilt(p, c, hilt, QPointF(std::cos(a0), -std::sin(a0)), w, false);
}

// A turned baton: a straight staff with capped ends and bands, from one end to the other.
void drawStaff(QPainter& p, const SignColours& c, QPointF from, QPointF to, double w) {
    // The staff is a rectangle 0.4 w wide from `from` to `to`, shaded across its width.
    QPointF along = to - from;
    const double len = std::hypot(along.x(), along.y());
    along /= len;
    const QPointF side(-along.y(), along.x());
    const double half = w * 0.2;
    QPainterPath staff;
    staff.moveTo(from + side * half);
    staff.lineTo(to + side * half);
    staff.lineTo(to - side * half);
    staff.lineTo(from - side * half);
    staff.closeSubpath();
    const double lw = std::max(1.0, w * 0.12);
    p.setPen(QPen(c.outline, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient wood(from - side * half, from + side * half);
    wood.setColorAt(0, c.woodDark);
    wood.setColorAt(0.45, c.wood);
    wood.setColorAt(1, c.woodDark);
    p.setBrush(wood);
    p.drawPath(staff);
    // Bands at a third and two thirds, caps at both ends.
    p.setBrush(c.metal);
    for (double t : {0.33, 0.67}) {
        const QPointF at = from + along * (len * t);
        QPainterPath band;
        // Each band is 1.3 times the staff's width and 0.16 w long.
        band.moveTo(at + side * half * 1.3 - along * (w * 0.08));
        band.lineTo(at + side * half * 1.3 + along * (w * 0.08));
        band.lineTo(at - side * half * 1.3 + along * (w * 0.08));
        band.lineTo(at - side * half * 1.3 - along * (w * 0.08));
        band.closeSubpath();
        p.drawPath(band);
    }
    p.setBrush(c.accent);
    // The cap at `to` (radius 0.3 w) is larger than the one at `from` (radius 0.26 w).
    p.drawEllipse(to, half * 1.5, half * 1.5);
    p.drawEllipse(from, half * 1.3, half * 1.3);
}

// A knotty cudgel, thick end up, stretched over the box.
void drawCudgel(QPainter& p, const SignColours& c, const QRectF& box) {
    p.save();
    // w is limited by the box width and by a third of the height. The head is 0.84 w wide and
    // rounded, tapering to 0.34 w at the bottom.
    const double w = std::min(box.width(), box.height() / 3.0);
    const double cx = box.center().x();
    const double top = box.top() + w * 0.15;
    const double bottom = box.bottom();
    const double topHalf = w * 0.42;
    const double bottomHalf = w * 0.17;
    QPainterPath club;
    club.moveTo(cx - topHalf, top + topHalf);
    club.quadTo(cx - topHalf * 1.05, top - topHalf * 0.3, cx, top - topHalf * 0.15);
    club.quadTo(cx + topHalf * 1.05, top - topHalf * 0.3, cx + topHalf, top + topHalf);
    club.lineTo(cx + bottomHalf, bottom - bottomHalf);
    club.quadTo(cx, bottom + bottomHalf * 0.4, cx - bottomHalf, bottom - bottomHalf);
    club.closeSubpath();
    p.setPen(QPen(c.outline, std::max(1.0, w * 0.1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(across(cx - topHalf, cx + topHalf, c.woodDark, c.wood));
    p.drawPath(club);
    // Stubs of cut branches, alternating sides.
    const double h = bottom - top;
    // One knot for every w of length, but at least two. For example, a 30 x 120 box gives w = 30,
    // top = 4.5 and h = 115.5, so 3 knots at t = 0.15, 0.45 and 0.76.
    const int knots = std::max(2, static_cast<int>(h / (w * 1.0)));
    p.setBrush(c.wood);
    for (int k = 0; k < knots; ++k) {
        const double t = (k + 0.5) / (knots + 0.3);
        const double half = topHalf + (bottomHalf - topHalf) * t;
        // The knots start below the head and spread over 90% of the remaining length, alternating
        // left and right.
        const double y = top + topHalf + (h - topHalf) * t * 0.9;
        const double side = (k % 2 == 0) ? -1.0 : 1.0;
        QPainterPath stub;
        stub.moveTo(cx + side * half * 0.9, y - w * 0.1);
        stub.lineTo(cx + side * (half + w * 0.16), y - w * 0.16);
        stub.lineTo(cx + side * (half + w * 0.14), y + w * 0.02);
        stub.lineTo(cx + side * half * 0.9, y + w * 0.08);
        stub.closeSubpath();
        p.drawPath(stub);
    }
    p.restore();
}

// French signs, in a 100 x 100 design space.
void drawHeart(QPainter& p) {
    // Each French sign draws a single path with the pen and brush already set by drawFrenchSign.
    QPainterPath heart;
    heart.moveTo(50, 94);
    heart.cubicTo(20, 66, 2, 50, 4, 28);
    heart.cubicTo(6, 6, 38, 0, 50, 24);
    heart.cubicTo(62, 0, 94, 6, 96, 28);
    heart.cubicTo(98, 50, 80, 66, 50, 94);
    p.drawPath(heart);
}

void drawDiamond(QPainter& p) {
    QPainterPath diamond;
    diamond.moveTo(50, 2);
    diamond.quadTo(66, 30, 88, 50);
    diamond.quadTo(66, 70, 50, 98);
    diamond.quadTo(34, 70, 12, 50);
    diamond.quadTo(34, 30, 50, 2);
    p.drawPath(diamond);
}

void drawClub(QPainter& p) {
    QPainterPath club;
    club.addEllipse(QPointF(50, 26), 21, 21);
    club.addEllipse(QPointF(27, 56), 21, 21);
    club.addEllipse(QPointF(73, 56), 21, 21);
    QPainterPath stem;
    stem.moveTo(46, 50);
    stem.quadTo(44, 84, 30, 97);
    stem.lineTo(70, 97);
    stem.quadTo(56, 84, 54, 50);
    stem.closeSubpath();
    // The three lobes and the stem are united into one outline, so no inner outlines show where
    // they overlap.
    p.drawPath(club.united(stem));
}

void drawSpade(QPainter& p) {
    QPainterPath spade;
    spade.moveTo(50, 2);
    spade.cubicTo(62, 22, 96, 40, 94, 62);
    spade.cubicTo(92, 80, 66, 84, 54, 68);
    spade.quadTo(56, 86, 70, 97);
    spade.lineTo(30, 97);
    spade.quadTo(44, 86, 46, 68);
    spade.cubicTo(34, 84, 8, 80, 6, 62);
    spade.cubicTo(4, 40, 38, 22, 50, 2);
    p.drawPath(spade);
}

void drawFrenchSign(QPainter& p, const SignColours& c, int suit, const QRectF& box) {
    p.save();
    fitDesign(p, box, 100, 100);
    // Suits 1 (diamonds) and 2 (hearts) are filled with the deck's cup colour, the black suits
    // with bladeDark. Each is outlined in a darker shade of its own fill.
    const bool red = suit == 1 || suit == 2;
    const QColor colour = red ? c.cup : c.bladeDark;
    p.setPen(QPen(colour.darker(140), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    switch (suit) {
    case 0: drawClub(p); break;
    case 1: drawDiamond(p); break;
    case 2: drawHeart(p); break;
    default: drawSpade(p); break;
    }
    p.restore();
}

} // namespace

bool isLongSign(const DeckStyle& style, int suit) {
    // In the French family every suit sign is compact; elsewhere suits 0 and 3 are the tall ones.
    return style.family != SuitFamily::French && (suit == 0 || suit == 3);
}

void drawFamilySymbol(QPainter& painter, const DeckStyle& style, int suit, const QRectF& box) {
    // save/restore keeps the antialiasing hint and the transforms from reaching the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const SignColours& c = style.signs;
    const bool northern = style.family == SuitFamily::Northern;
    if (style.family == SuitFamily::French) {
        drawFrenchSign(painter, c, suit, box);
    } else if (suit == 1) {
        // CoinDesign::Family resolves to Flower for northern decks and Sun for the rest; any other
        // setting is used as it is.
        const CoinDesign family = northern ? CoinDesign::Flower : CoinDesign::Sun;
        drawCoin(painter, c, box, style.coin == CoinDesign::Family ? family : style.coin);
    } else if (suit == 2) {
        drawCup(painter, c, box, northern);
    } else if (suit == 0 && northern) {
        const double w = std::min(box.width(), box.height() / 3.0);
        // The staff runs between points 0.3 w in from the ends, and its larger cap has radius 0.3
        // w. Both caps therefore stay within the box height.
        drawStaff(painter, c, QPointF(box.center().x(), box.bottom() - w * 0.3), QPointF(box.center().x(), box.top() + w * 0.3),
                  w);
    } else if (suit == 0) {
        drawCudgel(painter, c, box);
    } else if (northern) {
        const double w = std::min(box.width(), box.height() / 3.0);
        // The hilt sits 1.6 w above the bottom and 0.1 w right of centre. A bow of -0.35 w curves
        // the blade to the screen left, bringing the middle of the blade back near the centre.
        drawCurvedSword(painter, c, QPointF(box.center().x() + w * 0.1, box.bottom() - w * 1.6),
                        QPointF(box.center().x() + w * 0.1, box.top()), -w * 0.35, w);
    } else {
        drawStraightSword(painter, c, box);
    }
    painter.restore();
}

// Interlaced northern swords: pairs bowed apart so that they cross near the hilts and the
// points, an odd one straight down the middle. Each hilt sits at its own place along the
// bottom, so the swords can be counted by their hilts as well as by their points.
void drawInterlacedSwords(QPainter& p, const SignColours& c, int count, const QRectF& area) {
    const int pairs = count / 2;
    // Several rings need thinner blades to keep paper between them.
    const double w = std::min(area.width() * 0.2, 26.0) * (pairs > 1 ? 0.75 : 1.0);
    const double cx = area.center().x();
    const double hiltY = area.bottom() - w * 1.7;
    // The pairs are drawn from the outermost (largest k) inwards, so the inner rings lie on top.
    for (int k = pairs - 1; k >= 0; --k) {
        // For example, count 5 gives two pairs. For k = 1, the hilt is at 0.10 W and the tip at
        // 0.08 W from centre, with the tip at the top and a bow of 0.35 W. For k = 0, the hilt is
        // at 0.04 W and the tip at 0.03 W, the tip 0.35 w lower, with a bow of 0.165 W. W is the
        // area width.
        const double hiltX = area.width() * (0.04 + 0.06 * k);
        const double tipX = area.width() * (0.03 + 0.05 * k);
        const double tipY = area.top() + (pairs - 1 - k) * w * 0.35;
        // How far each blade swings out from the middle line: the pairs nest as separate rings.
        const double outward = area.width() * (pairs == 1 ? 0.26 : 0.13 + 0.13 * k);
        const double bow = (hiltX + tipX) / 2 + outward;
        // The left-bowed sword has its hilt right of the middle; the right-bowed one mirrors it.
        drawCurvedSword(p, c, QPointF(cx + hiltX, hiltY), QPointF(cx + tipX, tipY), -bow, w);
        drawCurvedSword(p, c, QPointF(cx - hiltX, hiltY), QPointF(cx - tipX, tipY), bow, w);
    }
    if (count % 2 == 1) {
        // With a tiny bow, the odd sword is practically straight. Its tip stops 4% below the top.
        drawCurvedSword(p, c, QPointF(cx, hiltY), QPointF(cx, area.top() + area.height() * 0.04), 0.0001, w);
    }
}

// Northern batons: crossing diagonals, parallel in each direction, an odd one upright. Every
// baton ends at its own place along the top, so they can be counted by their capped ends.
void drawLatticeBatons(QPainter& p, const SignColours& c, int count, const QRectF& area) {
    const int pairs = count / 2;
    const double w = std::min(area.width() * 0.2, 24.0);
    const double left = area.left() + w * 0.3;
    const double right = area.right() - w * 0.3;
    // The width between the inset ends is split into 2 x pairs + 1 steps. For example, count 4
    // gives pairs = 2 and step = span / 5. Every top end then lands on a distinct step (left, left
    // + step, right - step, right), and an odd baton ends at left + 2.5 steps.
    const double step = (right - left) / (2 * pairs + 1);
    const double top = area.top() + w * 0.3;
    const double bottom = area.bottom() - w * 0.3;
    for (int k = 0; k < pairs; ++k) {
        const double near = left + step * k;
        const double far = right - step * (pairs - 1 - k);
        // For each k, one baton leans from bottom right to top left and the other from bottom left
        // to top right. Each is shifted by step * k, so batons of the same direction stay
        // parallel.
        drawStaff(p, c, QPointF(right - step * k, bottom), QPointF(near, top), w);
        drawStaff(p, c, QPointF(left + step * (pairs - 1 - k), bottom), QPointF(far, top), w);
    }
    if (count % 2 == 1) drawStaff(p, c, QPointF(area.center().x(), bottom), QPointF(area.center().x(), top), w);
}

} // namespace deckart
