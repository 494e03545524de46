/*
 * Draws the skins of the table's controls in code and caches each one in a function-local static
 * built on its first call. Each button strip is three 72 x 24 faces side by side (normal, hovered,
 * pressed) whose colours come from coloursOf; the transparent strip has two faces over a magenta
 * key. composeButtonFace and composeListRow cut pieces from these strips to build faces of any
 * width, and drawSkinnedPanel tiles the panel skin's edges around a filled box. The menu and
 * scroll-bar styles are returned as style sheet strings.
 */
#include "presentation/qt/control_skins.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qel {

namespace {

// The colours of one face: the gradient's top and bottom, and the outline.
struct FaceColours {
    QColor top, bottom, edge;
};

// One 72 x 24 face: a rounded body whose middle columns (x 15..55) are all alike, so that
// tiling them makes any width.
void drawFace(QPainter& p, int x, const FaceColours& c, bool pressed) {
    // A pressed face swaps the gradient's ends, so it looks sunken.
    QLinearGradient g(0, 1, 0, 23);
    g.setColorAt(0, pressed ? c.bottom : c.top);
    g.setColorAt(1, pressed ? c.top : c.bottom);
    // Half-pixel offsets put the 1-pixel pen on pixel centres, so the outline covers whole pixels
    // from x to x + 71.
    const QRectF body(x + 0.5, 0.5, 71, 23);
    p.setPen(QPen(c.edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(body, 6, 6);
    // A thin highlight along the top gives the face its relief (at the bottom when pressed).
    p.setPen(QColor(255, 255, 255, pressed ? 40 : 110));
    p.drawLine(QPointF(x + 6, pressed ? 21.5 : 2.5), QPointF(x + 66, pressed ? 21.5 : 2.5));
}

// look 0 is normal, 1 hovered, 2 pressed; only hover changes the colours, and a pressed face
// reverses the normal ones in drawFace. Night and any unlisted value fall through to the last
// return.
FaceColours coloursOf(ButtonSkin skin, int look) {
    const bool hover = look == 1;
    switch (skin) {
    case ButtonSkin::Amber:
        return {hover ? QColor(236, 176, 92) : QColor(214, 150, 70), hover ? QColor(150, 86, 24) : QColor(128, 70, 18),
                QColor(70, 36, 8)};
    case ButtonSkin::Silver:
        return {hover ? QColor(250, 250, 250) : QColor(236, 236, 232), hover ? QColor(184, 190, 196) : QColor(164, 168, 172),
                QColor(80, 84, 90)};
    case ButtonSkin::Night:
        break;
    }
    return {hover ? QColor(70, 110, 180) : QColor(52, 86, 150), hover ? QColor(20, 40, 90) : QColor(14, 30, 74),
            QColor(6, 14, 40)};
}

QImage drawButtonSkin(ButtonSkin skin) {
    QImage image(216, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Face k is drawn at x = 72 * k: 0, 72 and 144.
    for (int look = 0; look < 3; ++look) drawFace(p, 72 * look, coloursOf(skin, look), look == 2);
    return image;
}

QImage drawTransparentSkin() {
    // No alpha channel here: the magenta key stands for transparency.
    QImage image(144, 24, QImage::Format_RGB32);
    image.fill(TransparentKey);
    QPainter p(&image);
    // No antialiasing: the corners must be exactly the key colour or exactly the face.
    const FaceColours c = coloursOf(ButtonSkin::Night, 0);
    // Normal face at x 0, pressed at x 72, both in Night's normal colours.
    drawFace(p, 0, c, false);
    drawFace(p, 72, c, true);
    return image;
}

QImage drawListSkin() {
    QImage image(67, 72, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Each 24-pixel band gets a rounded box inset 1.5 pixels from its top.
    auto row = [&](int y, const QColor& top, const QColor& bottom) {
        QLinearGradient g(0, y, 0, y + 24);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setPen(QPen(QColor(30, 18, 6, 200), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0.5, y + 1.5, 66, 21), 8, 8);
    };
    // Normal row at y 0, a second at y 24, chosen at y 48; composeListRow reads only y 0 and 48.
    row(0, QColor(96, 62, 30, 220), QColor(60, 36, 14, 220));
    row(24, QColor(120, 80, 40, 220), QColor(80, 50, 20, 220));
    row(48, QColor(236, 180, 80), QColor(170, 100, 24));
    return image;
}

QImage drawPanelSkin() {
    QImage image(73, 75, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // A diagonal gradient fills the image, then a light inner line and a dark outer edge are
    // drawn; the panel pieces are cut from this image.
    QLinearGradient g(0, 0, 73, 75);
    g.setColorAt(0, QColor(150, 100, 50));
    g.setColorAt(1, QColor(90, 54, 22));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(QColor(236, 200, 140), 2));
    p.drawRect(QRectF(4, 4, 65, 67));
    p.setPen(QPen(QColor(40, 22, 8), 1));
    p.drawRect(QRectF(0.5, 0.5, 72, 74));
    return image;
}

} // namespace

// Each strip is drawn once, on first use; any unlisted value gets the Night strip.
const QImage& buttonSkin(ButtonSkin skin) {
    static const QImage amber = drawButtonSkin(ButtonSkin::Amber);
    static const QImage silver = drawButtonSkin(ButtonSkin::Silver);
    static const QImage night = drawButtonSkin(ButtonSkin::Night);
    switch (skin) {
    case ButtonSkin::Amber: return amber;
    case ButtonSkin::Silver: return silver;
    case ButtonSkin::Night: break;
    }
    return night;
}

QColor buttonCaptionColour(ButtonSkin skin) {
    switch (skin) {
    case ButtonSkin::Amber: return Qt::white;
    case ButtonSkin::Silver: return Qt::black;
    case ButtonSkin::Night: break;
    }
    return QColor(192, 255, 255);
}

const QImage& transparentButtonSkin() {
    static const QImage skin = drawTransparentSkin();
    return skin;
}

QImage composeButtonFace(const QImage& strip, int width, ButtonLook look, ButtonKind kind) {
    // The width is at least 1, so a zero or negative width still gives a valid image; the strip's
    // format is kept, so the keyed strip's face stays RGB32.
    QImage face(std::max(width, 1), ButtonFaceHeight, strip.format());
    face.fill(Qt::transparent);
    if (strip.isNull()) return face;  // a missing skin leaves the button blank
    QPainter p(&face);
    // Source mode copies each piece's pixels, alpha and key included, instead of blending them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const FacePiece& piece : buttonFacePieces(width, look, kind))
        p.drawImage(piece.to, 0, strip, piece.from, 0, piece.width, ButtonFaceHeight);
    return face;
}

const QImage& listSkin() {
    static const QImage skin = drawListSkin();
    return skin;
}

const QImage& panelSkin() {
    static const QImage skin = drawPanelSkin();
    return skin;
}

QImage composeListRow(int width, bool chosen) {
    const QImage& skin = listSkin();
    // The chosen row is read from y 48, the normal row from y 0.
    const int skinY = chosen ? 48 : 0;
    QImage row(std::max(width, 1), 24, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    QPainter r(&row);
    // Pieces replace what lies under them: overlapping see-through pieces would darken.
    r.setCompositionMode(QPainter::CompositionMode_Source);
    // Example, width 100: left end at x 0, tiles at 20, 40 and 60 (80 is not below 77), right end
    // at 77, which overlaps the last tile by 3 pixels.
    r.drawImage(0, 0, skin, 0, skinY, 20, 24);
    for (int x = 20; x < width - 23; x += 20) r.drawImage(x, 0, skin, 20, skinY, 20, 24);
    r.drawImage(width - 23, 0, skin, 44, skinY, 23, 24);
    return row;
}

QString skinnedMenuStyle() {
    return QStringLiteral(
        "QMenu { background: #f6eeda; color: #1e1e1e; border: 1px solid #785428; padding: 2px; }"
        "QMenu::item { padding: 3px 22px 3px 24px; border-radius: 3px; }"
        "QMenu::item:selected { background: #c8822a; color: white; }"
        "QMenu::item:disabled { color: #9c9080; }"
        "QMenu::separator { height: 1px; background: #c8b490; margin: 3px 6px; }");
}

QString skinnedScrollBarStyle() {
    return QStringLiteral(
        "QScrollBar:vertical { background: #efe4c8; width: 10px; margin: 0; border: none; border-radius: 4px; }"
        "QScrollBar::handle:vertical { background: #c8822a; border-radius: 4px; min-height: 12px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");
}

void drawSkinnedPanel(QPainter& p, const QRect& box) {
    const QImage& skin = panelSkin();
    // The inside, inset 10 on each side, is filled; since right() and bottom() are the last
    // pixels, right() - 9 and bottom() - 9 place 10-pixel pieces on the outermost columns and
    // rows.
    p.fillRect(box.adjusted(10, 10, -10, -10), PanelFill);
    for (int x = box.left() + 20; x < box.right() - 20; x += 20) {
        p.drawImage(QRect(x, box.top(), 20, 10), skin, QRect(20, 0, 20, 10));
        p.drawImage(QRect(x, box.bottom() - 9, 20, 10), skin, QRect(20, 65, 20, 10));
    }
    for (int y = box.top() + 10; y < box.bottom() - 10; y += 10) {
        p.drawImage(QRect(box.left(), y, 10, 10), skin, QRect(0, 10, 10, 10));
        p.drawImage(QRect(box.right() - 9, y, 10, 10), skin, QRect(63, 10, 10, 10));
    }
    // Corners are drawn last so they cover the ends of the tiles.
    p.drawImage(QRect(box.left(), box.top(), 20, 10), skin, QRect(0, 0, 20, 10));
    p.drawImage(QRect(box.right() - 19, box.top(), 20, 10), skin, QRect(53, 0, 20, 10));
    p.drawImage(QRect(box.left(), box.bottom() - 9, 20, 10), skin, QRect(0, 65, 20, 10));
    p.drawImage(QRect(box.right() - 19, box.bottom() - 9, 20, 10), skin, QRect(53, 65, 20, 10));
}

} // namespace qel
