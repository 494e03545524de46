#include "presentation/qt/placeholder_cards.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

namespace qel {

namespace {

// Ten codes per suit, wrapping every 40: card 23 is suit 2 (coppe), card 47 is suit 0.
int suitOf(int card) { return (card / 10) % 4; }

// The mark fits the box, with r half its shorter side; the pen is left off afterwards, and the
// rotated marks run inside save/restore so the painter's transform comes back unchanged.
void drawSuitMark(QPainter& p, int card, const QRectF& box) {
    p.setPen(Qt::NoPen);
    p.setBrush(placeholderSuitColour(card));
    const QPointF c = box.center();
    const double r = std::min(box.width(), box.height()) / 2;
    switch (suitOf(card)) {
    case 0:  // bastoni: a club
        p.save();
        p.translate(c);
        p.rotate(-35);
        p.drawRoundedRect(QRectF(-r * 0.18, -r, r * 0.36, 2 * r), r * 0.15, r * 0.15);
        p.drawEllipse(QPointF(0, -r * 0.8), r * 0.28, r * 0.28);
        p.restore();
        break;
    case 1:  // danari: a coin
        p.drawEllipse(c, r * 0.8, r * 0.8);
        // A lighter disc over the coin turns it into a ring.
        p.setBrush(QColor(255, 240, 170));
        p.drawEllipse(c, r * 0.45, r * 0.45);
        break;
    case 2: {  // coppe: a cup
        // A symmetric outline: the rim across the top, a curved bowl down to the stem, the foot,
        // then back up the other side.
        QPainterPath cup;
        cup.moveTo(c.x() - r * 0.7, c.y() - r * 0.7);
        cup.lineTo(c.x() + r * 0.7, c.y() - r * 0.7);
        cup.quadTo(c.x() + r * 0.6, c.y() + r * 0.1, c.x() + r * 0.12, c.y() + r * 0.2);
        cup.lineTo(c.x() + r * 0.12, c.y() + r * 0.6);
        cup.lineTo(c.x() + r * 0.5, c.y() + r * 0.85);
        cup.lineTo(c.x() - r * 0.5, c.y() + r * 0.85);
        cup.lineTo(c.x() - r * 0.12, c.y() + r * 0.6);
        cup.lineTo(c.x() - r * 0.12, c.y() + r * 0.2);
        cup.quadTo(c.x() - r * 0.6, c.y() + r * 0.1, c.x() - r * 0.7, c.y() - r * 0.7);
        p.drawPath(cup);
        break;
    }
    default: {  // spade: a sword
        p.save();
        p.translate(c);
        p.rotate(35);
        QPainterPath blade;
        blade.moveTo(0, -r);
        blade.lineTo(r * 0.14, -r * 0.75);
        blade.lineTo(r * 0.14, r * 0.45);
        blade.lineTo(-r * 0.14, r * 0.45);
        blade.lineTo(-r * 0.14, -r * 0.75);
        blade.closeSubpath();
        p.drawPath(blade);
        p.drawRect(QRectF(-r * 0.45, r * 0.45, r * 0.9, r * 0.14));
        p.drawRect(QRectF(-r * 0.09, r * 0.59, r * 0.18, r * 0.4));
        p.restore();
        break;
    }
    }
}

// White fill first keeps the corners outside the rounded shape white; the half-pixel inset keeps
// the 1 px edge inside the image; the corner radius is 8% of the width, 5.6 px for a 70 px card.
QImage blankCard(QSize size, const QColor& fill, const QColor& edge) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(edge);
    p.setBrush(fill);
    const double radius = size.width() * 0.08;
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), radius, radius);
    return image;
}

QImage drawFace(int card, QSize size) {
    QImage image = blankCard(size, QColor(252, 250, 240), QColor(90, 90, 90));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = placeholderSuitColour(card);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A 60 px wide card gets a 15 px rank font (at least 9 px), and the suit letter below it gets
    // 11 px (3/4, at least 8 px).
    font.setPixelSize(std::max(9, size.width() / 4));
    const int corner = std::max(3, size.width() / 12);
    const QRect rankBox(corner, corner, size.width() / 2, font.pixelSize() + 2);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rankBox, Qt::AlignLeft | Qt::AlignTop, placeholderRankText(card));
    QFont small(font);
    small.setPixelSize(std::max(8, font.pixelSize() * 3 / 4));
    p.setFont(small);
    p.drawText(QRect(corner, rankBox.bottom() + 1, size.width() / 2, small.pixelSize() + 2), Qt::AlignLeft | Qt::AlignTop,
               QString(placeholderSuitLetter(card)));
    const double mark = size.width() * 0.55;
    // The mark is 55% of the width, centred vertically and pushed right by 6% of the width: on a
    // 60 px card, a 33 px square whose left edge is at 17.1.
    drawSuitMark(p, card, QRectF((size.width() - mark) / 2 + size.width() * 0.06, (size.height() - mark) / 2, mark, mark));
    // The rank again, upside down in the far corner, as on real cards.
    p.setFont(font);
    p.setPen(colour);  // the suit mark left the pen off
    // Moving the origin to the far corner and turning by 180 degrees maps rankBox to the bottom
    // right, upside down; the painter is never restored, so this must stay the last drawing step.
    p.translate(size.width(), size.height());
    p.rotate(180);
    p.drawText(rankBox, Qt::AlignLeft | Qt::AlignTop, placeholderRankText(card));
    return image;
}

QImage drawBack(QSize size) {
    QImage image = blankCard(size, QColor(140, 25, 35), QColor(60, 20, 20));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int inset = std::max(3, size.width() / 12);
    const QRect inner(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset);
    p.setClipRect(inner);
    p.setPen(QPen(QColor(200, 160, 90), 1));
    // Lines in both diagonals, every width/8 px (at least 4), start at minus the height so the
    // lattice covers the whole inner area; the clip keeps them inside it.
    const int step = std::max(4, size.width() / 8);
    for (int d = -size.height(); d < size.width() + size.height(); d += step) {
        p.drawLine(d, 0, d + size.height(), size.height());
        p.drawLine(d + size.height(), 0, d, size.height());
    }
    // Clipping is turned off so the frame's stroke on the inner rectangle's edges is not cut.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 200, 120), 1.5));
    p.drawRect(inner);
    return image;
}

// The same rounded card shape, black on white.
QImage drawMask(QSize size) { return blankCard(size, Qt::black, Qt::black); }

} // namespace

QString placeholderRankText(int card) {
    static const char* const ranks[10] = {"A", "2", "3", "4", "5", "6", "7", "F", "C", "R"};
    // Negative codes wrap to a valid rank: -3 gives index 7, "F".
    return QString::fromLatin1(ranks[((card % 10) + 10) % 10]);
}

QChar placeholderSuitLetter(int card) {
    static const char letters[4] = {'B', 'D', 'C', 'S'};
    return QChar::fromLatin1(letters[suitOf(card)]);
}

QColor placeholderSuitColour(int card) {
    switch (suitOf(card)) {
    case 0: return QColor(40, 110, 30);   // bastoni green
    case 1: return QColor(200, 140, 0);   // danari gold
    case 2: return QColor(190, 20, 30);   // coppe red
    default: return QColor(20, 50, 150);  // spade blue
    }
}

void drawPlaceholderCards(CardPictures& pictures, QSize cardSize) {
    // Sizes below 8 px in either direction grow to 8 so the drawing has room.
    const QSize size = cardSize.expandedTo(QSize(8, 8));
    std::array<QImage, CardPictures::PictureCount> images;
    for (int c = 0; c < CardPictures::FaceCount; ++c) images[static_cast<std::size_t>(c)] = drawFace(c, size);
    images[CardPictures::BackIndex] = drawBack(size);
    // The sideways back is the back turned 90 degrees with a grey 1 px frame; its painter lives in
    // its own scope so it ends before the image is stored, and the mask is turned the same way.
    QImage sideways = images[CardPictures::BackIndex].transformed(QTransform().rotate(90));
    {
        QPainter p(&sideways);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(0, 0, sideways.width() - 1, sideways.height() - 1);
    }
    images[CardPictures::SidewaysBackIndex] = sideways;
    const QImage mask = drawMask(size);
    pictures.set(std::move(images), mask, mask.transformed(QTransform().rotate(90)));
}

} // namespace qel
