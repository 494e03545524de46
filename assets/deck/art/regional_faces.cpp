// The faces of the regional decks: pips laid out the way each family lays them, the rank
// marks (or none), the court figures, and the blank and mask in the deck's proportions.
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "deck_style.h"

namespace deckart {

namespace {

// Positions are fractions of the rectangle of pip centres set up in drawFamilyPips. 0 and 1 put a
// sign's centre on that rectangle's edges, which keeps the sign itself just inside the pip area.
struct Pip {
    double x, y;  // centre, as fractions of the pip area
};

// Two columns with a middle line: coins, cups, every French sign, and the Spanish long signs.
std::vector<Pip> columnLayout(int count) {
    // l and r are the two column positions. Three pips run the full height, at 0.02 and 0.98, and
    // any count above 7 gets the seven-pip layout.
    constexpr double l = 0.08;
    constexpr double r = 0.92;
    switch (count) {
    case 1: return {{0.5, 0.5}};
    case 2: return {{0.5, 0.2}, {0.5, 0.8}};
    case 3: return {{0.5, 0.02}, {0.5, 0.5}, {0.5, 0.98}};
    case 4: return {{l, 0.2}, {r, 0.2}, {l, 0.8}, {r, 0.8}};
    case 5: return {{l, 0.15}, {r, 0.15}, {0.5, 0.5}, {l, 0.85}, {r, 0.85}};
    case 6: return {{l, 0.12}, {r, 0.12}, {l, 0.5}, {r, 0.5}, {l, 0.88}, {r, 0.88}};
    default: return {{l, 0.1}, {r, 0.1}, {0.5, 0.3}, {l, 0.5}, {r, 0.5}, {l, 0.9}, {r, 0.9}};
    }
}

// Spanish-type swords and cudgels stand side by side in one or two rows.
std::vector<Pip> longSignLayout(int count) {
    // There is no case for one sign, because drawAce takes the ace before this is called. Any
    // count outside 2 to 6 falls through to two rows of three with one sign in the middle.
    switch (count) {
    case 2: return {{0.3, 0.5}, {0.7, 0.5}};
    case 3: return {{0.18, 0.5}, {0.5, 0.5}, {0.82, 0.5}};
    case 4: return {{0.3, 0.25}, {0.7, 0.25}, {0.3, 0.75}, {0.7, 0.75}};
    case 5: return {{0.22, 0.25}, {0.78, 0.25}, {0.5, 0.5}, {0.22, 0.75}, {0.78, 0.75}};
    case 6: return {{0.18, 0.25}, {0.5, 0.25}, {0.82, 0.25}, {0.18, 0.75}, {0.5, 0.75}, {0.82, 0.75}};
    default: return {{0.18, 0.25}, {0.5, 0.25}, {0.82, 0.25}, {0.5, 0.5}, {0.18, 0.75}, {0.5, 0.75}, {0.82, 0.75}};
    }
}

// Up to three signs stand in a single row and take 95 percent of the height. Four or more go in
// two rows. Counts 5 and 7, which have a sign in the middle, shrink to 0.36 so that all three
// levels fit.
QSizeF longSignSize(int count, QSizeF area) {
    if (count <= 3) return {area.width() * 0.2, area.height() * 0.95};
    return {area.width() * 0.17, area.height() * (count == 5 || count == 7 ? 0.36 : 0.46)};
}

// The side shrinks as the count grows, and by 5 percent more for French signs; the height is then
// capped so the rows fit. With an area of 100 by 200 and a count of 4, the side is 37 and the cap
// is 200 / 4.2 = 47.6, so the sign stays 37 square.
QSizeF roundSignSize(int count, QSizeF area, bool french) {
    const double side = area.width() * (count <= 3 ? 0.42 : count <= 5 ? 0.37 : 0.34) * (french ? 0.95 : 1.0);
    return {side, std::min(side, area.height() / (count <= 3 ? 3.2 : 4.2))};
}

bool hasMarks(const DeckStyle& style) { return style.marks != RankMarks::None; }

// Where the pips go: clear of the corner marks when there are any.
QRectF pipArea(const DeckStyle& style, QSizeF face) {
    // The 0.18 margin matches the 0.18 column that drawRankMark uses for the corner marks, so pips
    // do not run under them.
    const double side = hasMarks(style) ? 0.18 : 0.1;
    return QRectF(face.width() * side, face.height() * 0.07, face.width() * (1 - 2 * side), face.height() * 0.86);
}

// Rays behind an ace's sign, in the deck's accent colour.
void drawAceHalo(QPainter& p, const DeckStyle& style, QPointF c, double rx, double ry) {
    // An alpha of 70 out of 255 keeps the rays faint behind the sign.
    QColor ray = style.signs.accent;
    ray.setAlpha(70);
    p.setPen(Qt::NoPen);
    p.setBrush(ray);
    // The 24 spikes start every 15 degrees and each spans 7.5, so half of the ellipse is filled.
    // They reach rx across and ry down, which gives an oval rather than a circle.
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        const double b = a + M_PI / 24;
        QPainterPath spike;
        spike.moveTo(c);
        spike.lineTo(c + QPointF(rx * std::cos(a), ry * std::sin(a)));
        spike.lineTo(c + QPointF(rx * std::cos(b), ry * std::sin(b)));
        spike.closeSubpath();
        p.drawPath(spike);
    }
    QColor ring = style.signs.metal;
    ring.setAlpha(90);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ring, 2));
    p.drawEllipse(c, rx * 0.82, ry * 0.82);
}

// Long signs get a tall box 0.3 of the width and 0.84 of the height. The others get a square of
// 0.62 of the width (French) or 0.78. For non-French decks, suit 2 is made 1.3 times taller,
// matching the taller cups in drawFamilyPips.
void drawAce(QPainter& p, const DeckStyle& style, int suit, QSizeF face) {
    const QPointF c(face.width() / 2, face.height() / 2);
    drawAceHalo(p, style, c, face.width() * 0.46, face.height() * 0.4);
    if (isLongSign(style, suit)) {
        const double w = face.width() * 0.3;
        drawFamilySymbol(p, style, suit, QRectF(c.x() - w / 2, face.height() * 0.08, w, face.height() * 0.84));
    } else {
        const double side = face.width() * (style.family == SuitFamily::French ? 0.62 : 0.78);
        const double height = suit == 2 && style.family != SuitFamily::French ? side * 1.3 : side;
        drawFamilySymbol(p, style, suit, QRectF(c.x() - side / 2, c.y() - height / 2, side, height));
    }
}

} // namespace

// A count of 1 goes to drawAce, and the Northern suits 3 and 0 hand off to their own drawers.
// Every other case places signs from one of the two layouts.
void drawFamilyPips(QPainter& p, const DeckStyle& style, int suit, int count, QSizeF face) {
    if (count == 1) {
        drawAce(p, style, suit, face);
        return;
    }
    const QRectF area = pipArea(style, face);
    if (style.family == SuitFamily::Northern && suit == 3) {
        drawInterlacedSwords(p, style.signs, count, area);
        return;
    }
    if (style.family == SuitFamily::Northern && suit == 0) {
        // The lattice gets an area shortened by 4 percent at both top and bottom.
        drawLatticeBatons(p, style.signs, count, area.adjusted(0, area.height() * 0.04, 0, -area.height() * 0.04));
        return;
    }
    const bool longSign = isLongSign(style, suit);
    QSizeF size = longSign ? longSignSize(count, area.size())
                           : roundSignSize(count, area.size(), style.family == SuitFamily::French);
    // Cups are taller than they are wide.
    if (suit == 2 && style.family != SuitFamily::French) {
        const double taller = style.family == SuitFamily::Northern ? 1.5 : 1.3;
        // The gain in height is capped by a share of the area's height that depends on the count.
        size.setHeight(std::min(size.height() * taller, area.height() / (count <= 3 ? 3.5 : count <= 5 ? 3.6 : 4.1)));
    }
    // Keep whole signs inside the area: centres run over the area less one sign.
    const QRectF centres = area.adjusted(size.width() / 2, size.height() / 2, -size.width() / 2, -size.height() / 2);
    // Crossing pairs stay countable only while there are few of them.
    const bool crossed = longSign && style.longSignTilt > 0 && count <= 3;
    // tiltSide flips after each leaning sign, so neighbours lean opposite ways.
    int tiltSide = 1;
    for (const Pip& pip : longSign ? longSignLayout(count) : columnLayout(count)) {
        QPointF at(centres.left() + centres.width() * pip.x, centres.top() + centres.height() * pip.y);
        // Signs on the lower half are turned round, as on real cards.
        const bool turned = !longSign && pip.y > 0.55 && style.family == SuitFamily::French;
        // Each sign gets its own save and restore, so its translation and rotations do not carry
        // over to the next one.
        p.save();
        if (crossed) {
            // Neighbours lean towards each other and cross; a middle one stands upright.
            const bool middle = count % 2 == 1 && std::abs(pip.x - 0.5) < 0.01;
            // Leaning signs are pulled almost onto the centre line, their offsets scaled to 0.12
            // of the area's width. For a count of 2, pips at x 0.3 and 0.7 end up 0.024 of the
            // width either side of centre, so they overlap and cross.
            if (!middle) at.setX(area.center().x() + (pip.x - 0.5) * area.width() * 0.12);
            p.translate(at);
            if (!middle) p.rotate(style.longSignTilt * tiltSide);
            if (!middle) tiltSide = -tiltSide;
        } else {
            p.translate(at);
        }
        // The 180-degree turn comes after any tilt and is about the sign's own centre, since the
        // painter is already translated there.
        if (turned) p.rotate(180);
        drawFamilySymbol(p, style, suit, QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()));
        p.restore();
    }
}

namespace {

// Indexed by rank 0 to 9. Ranks 7 to 9 take the court letters.
const char* const frenchLabels[10] = {"A", "2", "3", "4", "5", "6", "7", "J", "Q", "K"};

// This is the ink for French labels: suits 1 and 2 use the cup colour, and the others use
// bladeDark.
QColor frenchInk(const DeckStyle& style, int suit) {
    return suit == 1 || suit == 2 ? style.signs.cup : style.signs.bladeDark;
}

// The rank mark in the top-left corner; the painter is turned round for the other corner.
void drawRankMark(QPainter& p, const DeckStyle& style, int suit, int rank, QSizeF face) {
    // The mark is drawn in face coordinates from the top-left, inside a column 0.18 of the face's
    // width. Both the type size and the boxes scale with the width only.
    QFont font("DejaVu Sans");
    font.setBold(true);
    const double column = face.width() * 0.18;
    // Numbered marks show rank plus 1, so ranks 0 to 9 read 1 to 10. Rank 9 is condensed to a
    // stretch of 75 so that its two digits fit the column.
    if (style.marks == RankMarks::Numbers) {
        font.setPixelSize(static_cast<int>(face.width() * 0.15));
        font.setStretch(rank == 9 ? 75 : 100);
        p.setFont(font);
        p.setPen(style.signs.outline);
        p.drawText(QRectF(0, 2, column, face.width() * 0.18), Qt::AlignCenter, QString::number(rank + 1));
        return;
    }
    // French marks put the letter on top and, below it, a sign 72 percent of the column's width,
    // starting at 0.21 of the face's width.
    font.setPixelSize(static_cast<int>(face.width() * 0.17));
    p.setFont(font);
    p.setPen(frenchInk(style, suit));
    p.drawText(QRectF(0, 2, column, face.width() * 0.19), Qt::AlignCenter, frenchLabels[rank]);
    const double sign = column * 0.72;
    drawFamilySymbol(p, style, suit, QRectF((column - sign) / 2, face.width() * 0.21, sign, sign));
}

// The FigureStyle made here refers to style and is used only within this call. The side margins
// are 0.19 with marks and 0.08 without. There are three cases: a full figure under an arch, a
// plain full figure, or a double-headed figure made of two halves.
void drawCourt(QPainter& p, const DeckStyle& style, int suit, int rank, QSizeF face) {
    const FigureStyle figures = figureStyleOf(style);
    const double side = hasMarks(style) ? 0.19 : 0.08;
    const QRectF frame(face.width() * side, face.height() * 0.035, face.width() * (1 - 2 * side), face.height() * 0.93);
    if (style.courts == Courts::FullLength && style.courtArch) {
        QPainterPath arch;
        // The arch's top is a half circle with a radius of half the frame's width, joined to
        // straight sides.
        const double r = frame.width() / 2;
        arch.moveTo(frame.bottomLeft());
        arch.lineTo(frame.left(), frame.top() + r);
        // arcTo with a start of 180 and a sweep of -180 runs clockwise, from the left side over
        // the top to the right.
        arch.arcTo(QRectF(frame.left(), frame.top(), frame.width(), 2 * r), 180, -180);
        arch.lineTo(frame.bottomRight());
        arch.closeSubpath();
        p.save();
        p.setClipPath(arch);
        // The arch is filled with the suit's background first, so the strip above the lowered
        // figure's own background fill is coloured too.
        p.fillPath(arch, style.figures[static_cast<std::size_t>(suit)].background);
        // Lowered a little, so that crowns and plumes clear the arch.
        drawFullFigure(p, figures, suit, rank, frame.adjusted(0, r * 0.35, 0, 0));
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(style.frame, 2.5));
        p.drawPath(arch);
        // The arch case returns here, so the square frame below is not drawn around it.
        return;
    }
    if (style.courts == Courts::FullLength) {
        drawFullFigure(p, figures, suit, rank, frame);
    } else {
        const QRectF half(0, 0, frame.width(), frame.height() / 2);
        // The half is rendered once into its own transparent image and used twice, so both halves
        // match and drawFigureHalf's clip stays on the image's own painter.
        QImage halfImage(half.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        halfImage.fill(Qt::transparent);
        {
            QPainter hp(&halfImage);
            drawFigureHalf(hp, figures, suit, rank, half);
        }
        p.drawImage(frame.topLeft(), halfImage);
        p.save();
        // After the origin moves to the far corner of the lower half, the 180-degree turn places
        // the copy just below the first, from one image height under the frame's top to two. Using
        // the image's rounded size rather than half's keeps the two halves touching.
        p.translate(frame.left() + halfImage.width(), frame.top() + 2 * halfImage.height());
        p.rotate(180);
        p.drawImage(QPointF(0, 0), halfImage);
        p.restore();
        p.setPen(QPen(style.frame, 1.5));
        // The middle line sits where the two halves meet.
        p.drawLine(QPointF(frame.left(), frame.top() + halfImage.height()),
                   QPointF(frame.left() + halfImage.width(), frame.top() + halfImage.height()));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style.frame, 2));
    p.drawRect(frame);
}

// Format_RGB32 has no alpha, so the fill colour shows wherever nothing is drawn.
QImage newImage(QSize size, QColor fill) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// The corner radius shrinks by the inset so that the inset outline stays parallel to the card's
// edge.
QPainterPath cardOutline(const DeckStyle& style, double inset) {
    QPainterPath path;
    path.addRoundedRect(QRectF(inset, inset, style.card.width() - 2 * inset, style.card.height() - 2 * inset),
                        style.cornerRadius - inset, style.cornerRadius - inset);
    return path;
}

} // namespace

// The symbol lambda keeps a reference to style, so the result must not outlive it. Suits count as
// tall wherever isLongSign says so, and French decks get a queen at rank 8.
FigureStyle figureStyleOf(const DeckStyle& style) {
    FigureStyle figures;
    figures.palettes = style.figures;
    figures.symbol = [&style](QPainter& p, int suit, const QRectF& box) { drawFamilySymbol(p, style, suit, box); };
    for (int suit = 0; suit < 4; ++suit) figures.tallSuit[static_cast<std::size_t>(suit)] = isLongSign(style, suit);
    figures.queenForCavallo = style.family == SuitFamily::French;
    return figures;
}

// card runs from 0 to 39, ten to a suit: card 27 is suit 2, rank 7, a court card. Ranks 0 to 6 are
// pip cards showing rank plus 1 signs.
QImage drawRegionalFace(const DeckStyle& style, int card) {
    const int suit = card / 10;
    const int rank = card % 10;
    QImage face = newImage(style.face, style.paper);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QSizeF size(style.face);
    if (rank <= 6) drawFamilyPips(p, style, suit, rank + 1, size);
    else drawCourt(p, style, suit, rank, size);
    if (style.faceBorder) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(style.frame, 2));
        p.drawRoundedRect(QRectF(3, 3, size.width() - 6, size.height() - 6), 6, 6);
    }
    if (hasMarks(style)) {
        drawRankMark(p, style, suit, rank, size);
        // The second mark is drawn after the painter is turned about the face's far corner, so it
        // lands upside down in the bottom-right corner.
        p.save();
        p.translate(size.width(), size.height());
        p.rotate(180);
        drawRankMark(p, style, suit, rank, size);
        p.restore();
    }
    return face;
}

// Ten columns by four rows, one row per suit, so card 27 lands in column 7, row 2. Each face is
// rendered afresh.
QImage drawRegionalGrid(const DeckStyle& style) {
    QImage grid = newImage(QSize(style.face.width() * 10, style.face.height() * 4), style.paper);
    QPainter p(&grid);
    for (int card = 0; card < 40; ++card) {
        p.drawImage(QPoint(style.face.width() * (card % 10), style.face.height() * (card / 10)), drawRegionalFace(style, card));
    }
    return grid;
}

// Uses the same outline as the back, inset 0.75 for its 1.5 pen, with white left outside the
// corners.
QImage drawRegionalBlank(const DeckStyle& style) {
    QImage blank = newImage(style.card, Qt::white);
    QPainter p(&blank);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(style.edge, 1.5));
    p.setBrush(style.paper);
    p.drawPath(cardOutline(style, 0.75));
    return blank;
}

// Black marks the card's shape and white everything outside it. The result is reduced to one bit
// per pixel by thresholding.
QImage drawRegionalMask(const DeckStyle& style) {
    QImage mask = newImage(style.card, Qt::white);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(cardOutline(style, 0));
    // The painter is ended before the image is converted, so all drawing has reached the image
    // first.
    p.end();
    return mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace deckart
