// The backs of the regional decks: a white margin round a field with the deck's own pattern
// and colours, and an oval medallion in the middle.
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "deck_style.h"

namespace deckart {

namespace {

// w and h are the whole card's size. The diamond, stripe and ray patterns are laid out over the
// card rather than the field and rely on the clip drawRegionalBack sets to trim them. Checks,
// dots, tartan and scales work from the field's edges.
void drawPattern(QPainter& p, const DeckStyle& style, const QRectF& field) {
    const QColor lines = style.backLines;
    const QColor accent = style.backAccent;
    const double w = style.card.width();
    const double h = style.card.height();
    switch (style.back) {
    case BackPattern::Checks:
        p.setPen(Qt::NoPen);
        p.setBrush(lines);
        // Rows of 10 alternate their starting offset between 0 and 10, with squares every 20, so
        // the squares form a checkerboard.
        for (double y = field.top(); y < field.bottom(); y += 10)
            for (double x = field.left() + (static_cast<int>((y - field.top()) / 10) % 2) * 10; x < field.right(); x += 20)
                p.drawRect(QRectF(x, y, 10, 10));
        break;
    case BackPattern::Diamonds:
        p.setPen(QPen(lines, 1.6));
        // The lines start at -h so that every 45-degree line crossing the card is drawn. The two
        // directions together make the diamond grid, and the accent dots are set over it.
        for (double d = -h; d < w + h; d += 14) {
            p.drawLine(QPointF(d, 0), QPointF(d + h, h));
            p.drawLine(QPointF(d, h), QPointF(d + h, 0));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        for (double y = 0; y < h; y += 14)
            for (double x = 7 * (static_cast<int>(y / 7) % 2); x < w; x += 14) p.drawEllipse(QPointF(x, y), 1.6, 1.6);
        break;
    case BackPattern::Stripes:
        p.setPen(QPen(lines, 3));
        for (double d = -h; d < w; d += 9) p.drawLine(QPointF(d, h), QPointF(d + h, 0));
        break;
    case BackPattern::Dots:
        p.setPen(Qt::NoPen);
        for (double y = field.top() + 6; y < field.bottom(); y += 12) {
            for (double x = field.left() + 6 + (static_cast<int>(y / 12) % 2) * 6; x < field.right(); x += 12) {
                p.setBrush(lines);
                p.drawEllipse(QPointF(x, y), 3.4, 3.4);
                p.setBrush(accent);
                p.drawEllipse(QPointF(x, y), 1.3, 1.3);
            }
        }
        break;
    case BackPattern::Rays: {
        const QPointF c = field.center();
        p.setPen(Qt::NoPen);
        p.setBrush(lines);
        // Each ray is a 10-degree wedge (pi/18), and only even i are drawn, so 18 coloured wedges
        // alternate with 18 gaps of the field colour. The rays are as long as the card is high,
        // and the clip trims them.
        for (int i = 0; i < 36; i += 2) {
            const double a = i * M_PI / 18;
            const double b = a + M_PI / 18;
            QPainterPath ray;
            ray.moveTo(c);
            ray.lineTo(c + QPointF(h * std::cos(a), h * std::sin(a)));
            ray.lineTo(c + QPointF(h * std::cos(b), h * std::sin(b)));
            ray.closeSubpath();
            p.drawPath(ray);
        }
        break;
    }
    case BackPattern::Tartan:
        // Bands 10 wide repeat every 24, leaving gaps 14 wide. The accent lines, 17 in (10 plus
        // 7), run down the middle of each gap.
        for (double x = field.left(); x < field.right(); x += 24) p.fillRect(QRectF(x, field.top(), 10, field.height()), lines);
        for (double y = field.top(); y < field.bottom(); y += 24) p.fillRect(QRectF(field.left(), y, field.width(), 10), lines);
        p.setPen(QPen(accent, 1.2));
        for (double x = field.left() + 17; x < field.right(); x += 24) p.drawLine(QPointF(x, field.top()), QPointF(x, field.bottom()));
        for (double y = field.top() + 17; y < field.bottom(); y += 24) p.drawLine(QPointF(field.left(), y), QPointF(field.right(), y));
        break;
    case BackPattern::Scales:
        p.setPen(QPen(lines, 1.6));
        p.setBrush(Qt::NoBrush);
        // Each scale is the lower half of a circle 14 across, because Qt arcs start here at 180
        // degrees and sweep 180 more counter-clockwise. Rows 8 apart shift by 7 on alternate rows.
        // The loops run past the field's bottom and right edges, so the scales at those edges are
        // drawn in part.
        for (double y = field.top(); y < field.bottom() + 10; y += 8)
            for (double x = field.left() + (static_cast<int>(y / 8) % 2) * 7; x < field.right() + 7; x += 14)
                p.drawArc(QRectF(x - 7, y - 7, 14, 14), 180 * 16, 180 * 16);
        break;
    }
}

} // namespace

// The image starts white, so the corners outside the rounded outline stay white. The outline is
// inset 0.75, half its 1.5 pen, so the stroke lies just inside the image.
QImage drawRegionalBack(const DeckStyle& style) {
    QImage back(style.card, QImage::Format_RGB32);
    back.fill(Qt::white);
    QPainter p(&back);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0.75, 0.75, style.card.width() - 1.5, style.card.height() - 1.5), style.cornerRadius,
                           style.cornerRadius);
    p.setPen(QPen(style.edge, 1.5));
    p.setBrush(style.paper);
    p.drawPath(outline);
    const QRectF field(8, 8, style.card.width() - 16, style.card.height() - 16);
    QPainterPath fieldPath;
    fieldPath.addRoundedRect(field, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(style.backField);
    p.drawPath(fieldPath);
    // The clip is saved and restored so that only the pattern is limited to the field. The frame
    // and the medallion drawn afterwards are not clipped.
    p.save();
    p.setClipPath(fieldPath);
    drawPattern(p, style, field);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style.backAccent, 2.5));
    p.drawRoundedRect(field.adjusted(4, 4, -4, -4), 4, 4);
    // The medallion carries the deck's coin.
    const QPointF c = field.center();
    // The oval's height is 1.3 times its width, and the sign box is 1.1 times its half-width. A
    // field 100 wide gives an oval 60 by 78 and a sign 33 square.
    const double rx = field.width() * 0.3;
    p.setPen(QPen(style.backAccent, 3));
    p.setBrush(style.paper);
    p.drawEllipse(c, rx, rx * 1.3);
    p.setPen(QPen(style.backField, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rx - 5, rx * 1.3 - 5);
    const double sign = rx * 1.1;
    drawFamilySymbol(p, style, 1, QRectF(c.x() - sign / 2, c.y() - sign / 2, sign, sign));
    return back;
}

} // namespace deckart
