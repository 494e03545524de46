/*
 * Paints a Scene, the full description of the table, with a QPainter. The anonymous Painter class
 * holds the painter, scene, card pictures, mode scale and background for one pass, and paint()
 * draws each part in a fixed order so that later parts cover earlier ones. SceneCanvas::compose
 * keeps one off-screen image sized for the device pixel ratio and repaints the whole scene into
 * it. The font and text-box helpers are shared with fixedTextPlacements, which lists each fixed
 * control text with the font and width it is drawn in, so the same measurements serve painting and
 * the width check.
 */
#include "presentation/qt/scene_painter.h"

#include <QLinearGradient>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>

#include "presentation/qt/card_pictures.h"
#include "presentation/qt/control_skins.h"
#include "presentation/scene/scene.h"
#include "presentation/scene_hit.h"
#include "presentation/table_keys.h"

namespace qel {

namespace {

const QColor TableGreen(0, 128, 0);

QRect boxOf(const SceneElement& e) { return QRect(e.x, e.y, e.width, e.height); }
QString qs(const std::string& text) { return QString::fromStdString(text); }
QColor colourOf(const SceneColour& c) { return QColor(c.red, c.green, c.blue); }

QFont fontPx(double px, bool bold = false, const char* family = "DejaVu Sans") {
    QFont f(QString::fromLatin1(family));
    // The pixel size is truncated and floored at 7: fontPx(10.9) gives 10 pixels, fontPx(3) gives
    // 7.
    f.setPixelSize(std::max(7, static_cast<int>(px)));
    f.setBold(bold);
    return f;
}

// The font made smaller until text fits in width: a heading right before its value must not
// run into it.
QFont fittedFont(QFont font, const QString& text, int width) {
    // One pixel smaller per pass, stopping at 7 even if the text is still too wide; 11-pixel text
    // 60 wide in a 50-wide box steps down to the first size that fits.
    while (font.pixelSize() > 7 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// The fonts and text boxes of the controls, shared by painting and by the width check.
// A button's face is drawn for ButtonFaceHeight and stretched to the button's height.
double buttonUnit(const SceneElement& e) { return e.height / static_cast<double>(ButtonFaceHeight); }
// Eleven bold pixels per face unit, at least 10: a button exactly ButtonFaceHeight tall gets 11
// pixels, one twice as tall gets 22.
QFont buttonFont(const SceneElement& e) { return fontPx(std::max(10.0, 11 * buttonUnit(e)), true); }
QRect buttonTextBox(const SceneElement& e, ButtonLook look) {
    const double unit = buttonUnit(e);
    // The caption's top depends on the look, scaled and truncated like the face; 3 units are kept
    // free at the bottom.
    const int top = static_cast<int>(captionTop(look) * unit);
    return QRect(e.x, e.y + top, e.width, e.height - top - static_cast<int>(3 * unit));
}
// The radio mark is 60% of the row height, at least 8: a 20-pixel row gives a 12-pixel mark.
int optionMark(const SceneElement& e) { return std::max(8, e.height * 6 / 10); }
QFont optionFont(const SceneElement& e) { return fontPx(std::max(10.0, e.height * 0.55)); }
QRect optionTextBox(const SceneElement& e) {
    const int d = optionMark(e);
    // The text starts past the mark plus an 8-pixel gap and takes the rest of the row's width.
    return QRect(e.x + d + 8, e.y, e.width - d - 8, e.height);
}
QFont listTitleFont() { return fontPx(13, true); }
QFont listItemFont() { return fontPx(13, true); }
QRect listItemTextBox(const SceneList& l, int i) {
    const ItemBox b = listItemBox(l, i);
    return QRect(b.x, b.y, b.width, b.height);
}
QFont panelTitleFont(double scale) { return fontPx(12 * scale, true); }
QFont labelFont(double scale) { return fontPx(11 * scale, true); }
QFont subtitleFont() { return fontPx(13); }

class Painter {
public:
    Painter(QPainter& p, const Scene& s, const CardPictures* cards, double scale, const QImage* background)
        : p_(p), s_(s), cards_(cards), scale_(scale), background_(background) {}

    // Order is stacking: background and talon first, cards, then labels and buttons, then the
    // panels, the start screen and the help page on top.
    void paint(int width, int height) {
        area_ = QRect(0, 0, width, height);
        backgroundIn(area_);
        talon();
        lastCardsSign();
        // Played cards above the hands: a thrown card and the sorting exchange's carriers
        // travel over the hand row.
        for (const SceneElement& e : s_.Drzim) card(e);
        for (const SceneElement& e : s_.Bacam) card(e);
        handFocus();
        animationView();
        seatDiagram();
        labels();
        ball();
        button(s_.Command3, ButtonSkin::Night);
        button(s_.cmdCont, ButtonSkin::Amber);
        // The please-wait label is drawn centred, after the buttons so it lies over them.
        label(s_.Label11, fontPx(11 * scale_, true), colourOf(s_.labelColours.pleaseWait), Qt::AlignCenter);
        splitPanel();
        trumpPanel();
        startScreen();
        label(s_.refusalText, fontPx(12 * scale_, true), QColor(255, 120, 90));
        helpPage();
    }

private:
    // The table's background under box; green where the picture does not reach (an unstretched
    // custom picture smaller than the table).
    void backgroundIn(const QRect& box) {
        // Green fills the box when there is no picture or it does not reach the box's right or
        // bottom edge; a box ending at x 799 needs a picture at least 800 wide.
        if (!background_ || background_->isNull() || background_->width() < box.right() + 1 ||
            background_->height() < box.bottom() + 1)
            p_.fillRect(box, TableGreen);
        // The same rectangle of the picture is copied, so a partial repaint lines up with the rest
        // of the table; anything beyond the picture stays green.
        if (background_ && !background_->isNull()) p_.drawImage(box.topLeft(), *background_, box);
    }

    void card(const SceneElement& e) {
        if (!e.visible || !cards_ || e.width <= 0) return;
        // A card number outside the face range shows the back, as a face-down card does.
        const bool face = e.faceUp && e.card >= 0 && e.card < CardPictures::FaceCount;
        QImage picture;
        if (e.sideways)
            picture = face ? cards_->picture(e.card).transformed(QTransform().rotate(90)) : cards_->sidewaysBack();
        else
            picture = face ? cards_->picture(e.card) : cards_->back();
        p_.drawImage(boxOf(e), picture);
        // A disabled card is dimmed with translucent black over its picture.
        if (!e.enabled) p_.fillRect(boxOf(e), QColor(0, 0, 0, 60));
    }

    // The shuffle and cut pictures: a copy of the background covering the table under the
    // view, the sprites in order on top, nothing outside the view.
    void animationView() {
        const SceneElement& view = s_.animationView;
        if (!view.visible || view.width <= 0 || view.height <= 0) return;
        const QRect box = boxOf(view);
        p_.save();
        // The clip keeps sprites inside the view; save/restore removes it for the later parts.
        p_.setClipRect(box);
        // The background is redrawn inside the view, hiding the cards already painted under it.
        backgroundIn(box);
        if (cards_)
            for (const SceneSprite& sprite : s_.animationSprites) spriteIn(box, sprite);
        p_.restore();
    }

    void spriteIn(const QRect& view, const SceneSprite& sprite) {
        if (sprite.width <= 0 || sprite.height <= 0) return;
        // Sprite positions are relative to the view's top-left corner.
        const QRect at(view.x() + sprite.x, view.y() + sprite.y, sprite.width, sprite.height);
        const bool face = sprite.faceUp && sprite.card >= 0 && sprite.card < CardPictures::FaceCount;
        if (sprite.sideways)
            p_.drawImage(at, face ? cards_->picture(sprite.card).transformed(QTransform().rotate(90))
                                  : cards_->sidewaysBack());
        else
            p_.drawImage(at, face ? cards_->picture(sprite.card) : cards_->back());
    }

    void talon() {
        // The sideways bottom card lies under the pile; the upright trump lies beside it.
        card(s_.mj[0]);
        const SceneElement& pile = s_.mj[1];
        if (!pile.visible || !cards_) return;
        // A few backs offset up and left give the pile its thickness.
        const int layers = std::clamp((s_.talonPileCards + 3) / 4, 1, 10);
        // The farthest offset goes first so the unshifted back ends up on top.
        for (int i = layers - 1; i >= 0; --i)
            p_.drawImage(QRect(pile.x - i, pile.y - i, pile.width, pile.height), cards_->back());
    }

    void lastCardsSign() {
        const SceneElement& e = s_.zadnja;
        if (!e.visible) return;
        p_.setPen(Qt::NoPen);
        p_.setBrush(QColor(200, 30, 30));
        p_.drawRoundedRect(boxOf(e), 3, 3);
        p_.setFont(fontPx(e.height * 0.65, true));
        p_.setPen(Qt::white);
        p_.drawText(boxOf(e), Qt::AlignCenter, qs(e.text));
    }

    void label(const SceneElement& e, const QFont& font, const QColor& colour, int align = Qt::AlignLeft | Qt::AlignTop,
               const QColor* edge = nullptr) {
        labelText(e, e.text, font, colour, align, edge);
    }
    // A score label's text is made from its figure here, as it is painted.
    void label(const ScoreLabel& e, const QFont& font, const QColor& colour) {
        // The figure's text is made only for a visible label.
        if (e.visible) labelText(e, e.text(), font, colour, Qt::AlignLeft | Qt::AlignTop);
    }

    void labelText(const SceneElement& e, const std::string& text, const QFont& font, const QColor& colour, int align,
                   const QColor* edge = nullptr) {
        // A hidden label, or one with no text, draws nothing.
        if (!e.visible || text.empty()) return;
        p_.setFont(font);
        QRect box = boxOf(e);
        if (e.wrap) {
            // Kept to its width; the lines it breaks into go down.
            align |= Qt::TextWordWrap;
            // A wrapped label keeps its width and grows only in height, to the wrapped text's
            // bounding height.
            box.setHeight(std::max(box.height(), QFontMetrics(font).boundingRect(box, align, qs(text)).height()));
        } else {
            // Labels grow downwards with their text, as an auto-sized label does.
            box.setHeight(std::max(box.height(), QFontMetrics(font).height() * (1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')))));
            box.setWidth(std::max(box.width(), QFontMetrics(font).horizontalAdvance(qs(text)) + 2));
        }
        if (edge) {
            // Small text: an edge all round, so that no stroke meets the background itself.
            p_.setPen(*edge);
            // The eight one-pixel offsets around the text are drawn in the edge colour before the
            // text itself.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0) p_.drawText(box.translated(dx, dy), align, qs(text));
        } else {
            // A soft shadow of the opposite brightness keeps the text readable on any background.
            p_.setPen(colour.lightness() < 128 ? QColor(255, 255, 255, 90) : QColor(0, 0, 0, 140));
            p_.drawText(box.translated(1, 1), align, qs(text));
        }
        // The text in its own colour goes last, over the edge or shadow.
        p_.setPen(colour);
        p_.drawText(box, align, qs(text));
    }

    void labels() {
        const QFont normal = labelFont(scale_);
        const LabelColours& c = s_.labelColours;
        label(s_.lblTrump, normal, colourOf(c.trump));
        label(s_.Label3, normal, colourOf(c.action));
        label(s_.Label4, normal, colourOf(c.announcements));
        label(s_.gameover, fontPx(23 * scale_, true, "Comic Neue"), colourOf(c.gameOver));
        label(s_.matchResult, fontPx(13 * scale_, true), QColor(255, 240, 160));
        label(s_.statusText, statusLineFontFor(s_.statusText, scale_), colourOf(c.pleaseWait));
        // The score headings use the same fitted fonts as fixedTextPlacements, so the check
        // measures what is painted.
        label(s_.Label1, fittedFont(normal, qs(s_.Label1.text), s_.Label1.width), colourOf(c.scores));
        label(s_.Label2, fittedFont(normal, qs(s_.Label2.text), s_.Label2.width), colourOf(c.scores));
        label(s_.punti[0], normal, colourOf(c.scores));
        label(s_.punti[1], normal, colourOf(c.scores));
        const QFont counter = fontPx(19 * scale_, true);
        label(s_.partija[0], counter, colourOf(c.gamesWon));
        label(s_.partija[1], counter, colourOf(c.gamesWon));
    }

    // Our chair pictures: a seat with a back, green, or yellow for the seat that just threw.
    void chair(const SceneElement& e, int seat) {
        if (!e.visible || e.width <= 0) return;
        // A picture name beginning with "zutistol" picks the yellow chair; rfind from position 0
        // is a starts-with test.
        const bool yellow = e.picture.rfind("zutistol", 0) == 0;
        const QRectF box(e.x, e.y, e.width, e.height);
        p_.setPen(QPen(QColor(20, 40, 20), 1));
        p_.setBrush(yellow ? QColor(250, 220, 40) : QColor(60, 200, 90));
        p_.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), e.width / 5.0, e.width / 5.0);
        p_.setFont(fontPx(e.height * 0.7, true));
        p_.setPen(QColor(20, 40, 20));
        // The chair shows its seat number counted from 1.
        p_.drawText(box, Qt::AlignCenter, QString::number(seat + 1));
    }

    void seatDiagram() {
        // Entry 4 of stolica is the table itself, drawn as a brown ellipse under the chairs.
        const SceneElement& table = s_.stolica[4];
        if (table.visible) {
            p_.setPen(QPen(QColor(70, 40, 10), 1));
            p_.setBrush(QColor(150, 95, 40));
            p_.drawEllipse(QRectF(table.x, table.y, table.width, table.height));
        }
        for (int v = 0; v < 4; ++v) {
            const SceneElement& e = s_.stolica[static_cast<std::size_t>(v)];
            const std::string& pic = e.picture;
            // The seat number comes from the last character of the picture name read as a digit; a
            // chair with no picture uses its own position v.
            const int seat = pic.empty() ? v : pic.back() - '0';
            chair(e, seat);
        }
        for (const SceneElement& bar : s_.Koga)
            if (bar.visible) p_.fillRect(boxOf(bar), QColor(192, 0, 0));
        // Small texts straight on the background: each in its table colour inside the table's edge.
        const QColor edge = colourOf(s_.labelColours.edge);
        const int topLeft = Qt::AlignLeft | Qt::AlignTop;
        label(s_.igimena, fontPx(9 * scale_), colourOf(s_.labelColours.announcements), topLeft, &edge);
        label(s_.domacin, fontPx(11 * scale_), colourOf(s_.labelColours.action), topLeft, &edge);
    }

    void ball() {
        const SceneElement& e = s_.imgBall;
        if (!e.visible) return;
        QRadialGradient g(e.x + e.width * 0.35, e.y + e.height * 0.35, e.width * 0.6);
        g.setColorAt(0, QColor(255, 255, 200));
        g.setColorAt(1, QColor(230, 150, 0));
        p_.setPen(QColor(120, 70, 0));
        p_.setBrush(g);
        p_.drawEllipse(QRectF(e.x + 1, e.y + 1, e.width - 2, e.height - 2));
    }

    // A skinned button: its face for the current look from the skin strip, stretched to the
    // button's height in the larger modes, and the caption over it.
    void button(const SceneElement& e, ButtonSkin skin, bool insidePanel = false) {
        // A button inside a panel is drawn whenever its panel is, whatever its own visible flag.
        if ((!e.visible && !insidePanel) || e.width <= 0 || e.height <= 0) return;
        const QRect box = boxOf(e);
        // A disabled button always shows the Normal face, whatever its look.
        const ButtonLook look = e.enabled ? e.look : ButtonLook::Normal;
        p_.drawImage(box, composeButtonFace(buttonSkin(skin), e.width, look));
        // The grey veil is inset one pixel so the face's outline stays visible.
        if (!e.enabled) p_.fillRect(box.adjusted(1, 1, -1, -1), QColor(128, 128, 128, 110));
        p_.setFont(buttonFont(e));
        p_.setPen(e.enabled ? buttonCaptionColour(skin) : QColor(150, 150, 150));
        p_.drawText(buttonTextBox(e, look), Qt::AlignHCenter | Qt::AlignVCenter, qs(e.text));
    }

    void option(const SceneOption& o) {
        const SceneElement& e = o.element;
        const int d = optionMark(e);
        // The mark sits 2 pixels in from the left and is centred in the row's height.
        const QRectF circle(e.x + 2, e.y + (e.height - d) / 2.0, d, d);
        p_.setPen(QColor(60, 60, 60));
        p_.setBrush(Qt::white);
        p_.drawEllipse(circle);
        if (o.selected) {
            p_.setBrush(QColor(30, 30, 30));
            // The selected dot is inset a quarter of the diameter on each side, half the mark's
            // size.
            p_.drawEllipse(circle.adjusted(d * 0.25, d * 0.25, -d * 0.25, -d * 0.25));
        }
        p_.setFont(optionFont(e));
        p_.setPen(e.enabled ? PanelInk : QColor(150, 150, 150));
        p_.drawText(optionTextBox(e), Qt::AlignVCenter | Qt::AlignLeft, qs(e.text));
    }

    // ctrl_ListObject: each item a row from the list skin (the chosen row's own look), white
    // text; the item under the mouse in its hover colour.
    void list(const SceneList& l, const QString& title) {
        const SceneElement& e = l.element;
        p_.setFont(listTitleFont());
        p_.setPen(PanelInk);
        // The title sits in a 20-pixel strip ending 2 pixels above the list.
        p_.drawText(QRect(e.x, e.y - 22, e.width, 20), Qt::AlignLeft | Qt::AlignBottom, title);
        p_.setFont(listItemFont());
        for (int i = 0; i < static_cast<int>(l.items.size()); ++i) {
            const ItemBox b = listItemBox(l, i);
            // The chosen row is drawn in its own row look; the others in the plain one.
            const QImage row = composeListRow(b.width, i == l.chosen);
            const QRect box(b.x, b.y, b.width, b.height);
            p_.drawImage(box, row);
            p_.setPen(i == l.hovered ? QColor(255, 230, 120) : QColor(Qt::white));
            p_.drawText(listItemTextBox(l, i), Qt::AlignCenter, qs(l.items[static_cast<std::size_t>(i)]));
        }
    }

    void splitPanel() {
        if (!s_.picSplit.visible) return;
        // Each panel is clipped to the painted area, so a panel reaching past the window's edge
        // draws only its visible part.
        skinnedPanel(boxOf(s_.picSplit) & area_);
        option(s_.Option1);
        option(s_.Option2);
        option(s_.Option3);
        button(s_.cmdSplit, ButtonSkin::Silver, true);
    }

    void trumpPanel() {
        if (!s_.picTrump.visible) return;
        skinnedPanel(boxOf(s_.picTrump) & area_);
        p_.setFont(fontPx(12 * scale_, true));
        p_.setPen(PanelInk);
        // The trump panel's heading sits 8 pixels down, inset 12 on each side.
        p_.drawText(boxOf(s_.picTrump).adjusted(12, 8, -12, 0), Qt::AlignTop | Qt::AlignHCenter, qs(s_.picTrump.text));
        for (const SceneOption& o : s_.cad) option(o);
        button(s_.cmdTrump, ButtonSkin::Silver, true);
    }

    void startScreen() {
        const SceneElement& island = s_.picIsland;
        if (!island.visible) return;
        skinnedPanel(boxOf(island) & area_);
        const QRect box = boxOf(island);
        p_.setFont(fontPx(30, true));
        p_.setPen(QColor(20, 90, 30));
        p_.drawText(QRect(box.x(), box.y() + 14, box.width(), 40), Qt::AlignHCenter | Qt::AlignTop,
                    QStringLiteral("QEL Pro"));
        p_.setFont(subtitleFont());
        p_.setPen(PanelInk);
        p_.drawText(QRect(box.x(), box.y() + 52, box.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                    qs(island.text));
        list(s_.Karticke, qs(s_.Karticke.element.text));
        list(s_.pm, qs(s_.pm.element.text));
        button(s_.cmdStart, ButtonSkin::Amber, true);
        const SceneElement* focused[StartFocusCount] = {&s_.Karticke.element, &s_.pm.element, &s_.cmdStart};
        // startFocus is clamped, so a value out of range frames the first or last of the three
        // elements.
        focusFrame(*focused[std::clamp(s_.startFocus, 0, StartFocusCount - 1)]);
    }

    // The keyboard's place: a dashed frame around the element.
    void focusFrame(const SceneElement& e) {
        p_.save();
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(QColor(255, 210, 0), 2, Qt::DashLine));
        // The frame is 3 pixels outside on the left and top and 2 on the right and bottom, because
        // a QRect's right and bottom are inclusive.
        p_.drawRect(boxOf(e).adjusted(-3, -3, 2, 2));
        p_.restore();
    }

    void handFocus() {
        // No hand focus while the start screen is up, or when handFocus does not index a hand
        // card.
        if (s_.picIsland.visible || s_.handFocus < 0 || s_.handFocus >= static_cast<int>(s_.Drzim.size())) return;
        const SceneElement& card = s_.Drzim[static_cast<std::size_t>(s_.handFocus)];
        // The frame is also hidden during animations.
        if (card.visible && !s_.animating) focusFrame(card);
    }

    void skinnedPanel(const QRect& box) { drawSkinnedPanel(p_, box); }

    void helpPage() {
        if (!s_.picHelp.visible) return;
        skinnedPanel(boxOf(s_.picHelp) & area_);
        const SceneElement& text = s_.lblHelp;
        QFont font = fontPx(12 * scale_);
        // Smaller until the whole text fits the page.
        QRect needed;
        // From 12 times the scale, one pixel smaller per pass until the wrapped text's height fits
        // the label's height; the loop stops at 7 pixels whatever the fit.
        for (; font.pixelSize() > 7; font.setPixelSize(font.pixelSize() - 1)) {
            needed = QFontMetrics(font).boundingRect(boxOf(text), Qt::TextWordWrap, qs(text.text));
            if (needed.height() <= text.height) break;
        }
        p_.setFont(font);
        p_.setPen(PanelInk);
        p_.drawText(boxOf(text), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, qs(text.text));
        // The help button is painted last, over the text.
        button(s_.cmdHelp, ButtonSkin::Amber, true);
    }

    QPainter& p_;
    const Scene& s_;
    const CardPictures* cards_;
    double scale_;
    const QImage* background_;
    QRect area_;
};

} // namespace

void paintScene(QPainter& p, const Scene& scene, const CardPictures* cards, double modeScale, int width, int height,
                const QImage* background) {
    // Antialiasing for the rounded shapes and text, smooth scaling for the card and button
    // pictures stretched to their boxes.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter(p, scene, cards, modeScale, background).paint(width, height);
}

const QImage& SceneCanvas::compose(const Scene& scene, const CardPictures* cards, double modeScale, QSize size,
                                   qreal pixelRatio, const QImage* background) {
    // Device pixels are the logical size times the ratio: 800×600 at 1.5 gives 1200×900.
    const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
    // The frame is reallocated only when its pixel size or ratio changes; otherwise it is reused
    // and the background pass paints over the previous frame.
    if (frame_.size() != pixels || frame_.devicePixelRatio() != pixelRatio) {
        frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(pixelRatio);
    }
    QPainter p(&frame_);
    paintScene(p, scene, cards, modeScale, size.width(), size.height(), background);
    return frame_;
}

QFont statusLineFont(double modeScale) { return fontPx(12 * modeScale, true); }

QFont statusLineFontFor(const SceneElement& line, double modeScale) {
    const QFont font = statusLineFont(modeScale);
    // A wrapped status line keeps the full font and grows downwards; a single line is shrunk to
    // fit its width.
    return line.wrap ? font : fittedFont(font, qs(line.text), line.width);
}

std::vector<TextPlacement> fixedTextPlacements(const Scene& s, double modeScale) {
    std::vector<TextPlacement> out;
    auto add = [&out](std::string control, const std::string& text, const QFont& font, int width) {
        out.push_back({std::move(control), qs(text), font, width});
    };
    // Button captions are checked against the button's full width in the font painting uses.
    for (const auto& [name, e] : {std::pair<const char*, const SceneElement*>{"Command3", &s.Command3},
                                  {"cmdCont", &s.cmdCont}, {"cmdStart", &s.cmdStart}, {"cmdSplit", &s.cmdSplit},
                                  {"cmdTrump", &s.cmdTrump}})
        add(name, e->text, buttonFont(*e), e->width);
    for (const auto& [name, o] : {std::pair<const char*, const SceneOption*>{"Option1", &s.Option1},
                                  {"Option2", &s.Option2}, {"Option3", &s.Option3}})
        add(name, o->element.text, optionFont(o->element), optionTextBox(o->element).width());
    for (std::size_t i = 0; i < s.cad.size(); ++i)
        add("cad(" + std::to_string(i) + ")", s.cad[i].element.text, optionFont(s.cad[i].element),
            optionTextBox(s.cad[i].element).width());
    for (const auto& [name, l] : {std::pair<const char*, const SceneList*>{"Karticke", &s.Karticke}, {"pm", &s.pm}}) {
        // A list's title is measured against the list's width, each item against its own row's
        // text box.
        add(std::string("frame of ") + name, l->element.text, listTitleFont(), l->element.width);
        for (int i = 0; i < static_cast<int>(l->items.size()); ++i)
            add(std::string(name) + "(" + std::to_string(i) + ")", l->items[static_cast<std::size_t>(i)], listItemFont(),
                listItemTextBox(*l, i).width());
    }
    // The trump panel's heading is checked against the panel's width less 20.
    add("fraTrump", s.picTrump.text, panelTitleFont(modeScale), s.picTrump.width - 20);
    // The start screen's subtitle is checked against the start panel's full width.
    add("picIsland subtitle", s.picIsland.text, subtitleFont(), s.picIsland.width);
    // The score headings stand right before their values: their font shrinks until they fit.
    add("Label1", s.Label1.text, fittedFont(labelFont(modeScale), qs(s.Label1.text), s.Label1.width), s.Label1.width);
    add("Label2", s.Label2.text, fittedFont(labelFont(modeScale), qs(s.Label2.text), s.Label2.width), s.Label2.width);
    return out;
}

} // namespace qel
