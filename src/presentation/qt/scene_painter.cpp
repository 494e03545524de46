#include "presentation/qt/scene_painter.h"

#include <QLinearGradient>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>

#include "presentation/qt/card_pictures.h"
#include "presentation/scene/scene.h"
#include "presentation/scene_hit.h"
#include "presentation/table_keys.h"

namespace qel {

namespace {

const QColor TableGreen(0, 128, 0);
const QColor LabelColour(255, 255, 255);
const QColor PanelColour(236, 228, 205);
const QColor PanelText(30, 30, 30);

QRect boxOf(const SceneElement& e) { return QRect(e.x, e.y, e.width, e.height); }
QString qs(const std::string& text) { return QString::fromStdString(text); }

QFont fontPx(double px, bool bold = false, const char* family = "DejaVu Sans") {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(std::max(7, static_cast<int>(px)));
    f.setBold(bold);
    return f;
}

// The font made smaller until text fits in width: a heading right before its value must not
// run into it.
QFont fittedFont(QFont font, const QString& text, int width) {
    while (font.pixelSize() > 7 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// The fonts and text boxes of the controls, shared by painting and by the width check.
QFont buttonFont(const SceneElement& e) { return fontPx(std::max(10.0, e.height * 0.5), true); }
int optionMark(const SceneElement& e) { return std::max(8, e.height * 6 / 10); }
QFont optionFont(const SceneElement& e) { return fontPx(std::max(10.0, e.height * 0.55)); }
QRect optionTextBox(const SceneElement& e) {
    const int d = optionMark(e);
    return QRect(e.x + d + 8, e.y, e.width - d - 8, e.height);
}
QFont listTitleFont() { return fontPx(13, true); }
QFont listItemFont() { return fontPx(13); }
QRect listItemTextBox(const SceneList& l, int i) {
    const ItemBox b = listItemBox(l, i);
    return QRect(b.x + 1, b.y + 1, b.width - 1, b.height - 1).adjusted(6, 0, -4, 0);
}
QFont panelTitleFont(double scale) { return fontPx(12 * scale, true); }
QFont labelFont(double scale) { return fontPx(11 * scale, true); }
QFont subtitleFont() { return fontPx(13); }

class Painter {
public:
    Painter(QPainter& p, const Scene& s, const CardPictures* cards, double scale)
        : p_(p), s_(s), cards_(cards), scale_(scale) {}

    void paint(int width, int height) {
        area_ = QRect(0, 0, width, height);
        p_.fillRect(area_, TableGreen);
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
        button(s_.Command3);
        button(s_.cmdCont);
        label(s_.Label11, fontPx(11 * scale_, true), Qt::yellow, Qt::AlignCenter);
        splitPanel();
        trumpPanel();
        startScreen();
        label(s_.refusalText, fontPx(12 * scale_, true), QColor(255, 120, 90));
    }

private:
    void card(const SceneElement& e) {
        if (!e.visible || !cards_ || e.width <= 0) return;
        const bool face = e.faceUp && e.card >= 0 && e.card < CardPictures::FaceCount;
        QImage picture;
        if (e.sideways)
            picture = face ? cards_->picture(e.card).transformed(QTransform().rotate(90)) : cards_->sidewaysBack();
        else
            picture = face ? cards_->picture(e.card) : cards_->back();
        p_.drawImage(boxOf(e), picture);
        if (!e.enabled) p_.fillRect(boxOf(e), QColor(0, 0, 0, 60));
    }

    // The shuffle and cut pictures: a copy of the background covering the table under the
    // view, the sprites in order on top, nothing outside the view.
    void animationView() {
        const SceneElement& view = s_.animationView;
        if (!view.visible || view.width <= 0 || view.height <= 0) return;
        const QRect box = boxOf(view);
        p_.save();
        p_.setClipRect(box);
        p_.fillRect(box, TableGreen);
        if (cards_)
            for (const SceneSprite& sprite : s_.animationSprites) spriteIn(box, sprite);
        p_.restore();
    }

    void spriteIn(const QRect& view, const SceneSprite& sprite) {
        if (sprite.width <= 0 || sprite.height <= 0) return;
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

    void label(const SceneElement& e, const QFont& font, const QColor& colour, int align = Qt::AlignLeft | Qt::AlignTop) {
        if (!e.visible || e.text.empty()) return;
        p_.setFont(font);
        QRect box = boxOf(e);
        // Labels grow downwards with their text, as an auto-sized label does.
        box.setHeight(std::max(box.height(), QFontMetrics(font).height() * (1 + static_cast<int>(std::count(e.text.begin(), e.text.end(), '\n')))));
        box.setWidth(std::max(box.width(), QFontMetrics(font).horizontalAdvance(qs(e.text)) + 2));
        p_.setPen(QColor(0, 0, 0, 140));
        p_.drawText(box.translated(1, 1), align, qs(e.text));
        p_.setPen(colour);
        p_.drawText(box, align, qs(e.text));
    }

    void labels() {
        const QFont normal = labelFont(scale_);
        label(s_.lblTrump, normal, LabelColour);
        label(s_.Label3, normal, QColor(255, 230, 60));
        label(s_.Label4, normal, LabelColour);
        label(s_.gameover, fontPx(23 * scale_, true, "Comic Neue"), QColor(220, 0, 0));
        label(s_.matchResult, fontPx(13 * scale_, true), QColor(255, 240, 160));
        label(s_.statusText, fontPx(12 * scale_, true), Qt::yellow);
        label(s_.Label1, fittedFont(normal, qs(s_.Label1.text), s_.Label1.width), LabelColour);
        label(s_.Label2, fittedFont(normal, qs(s_.Label2.text), s_.Label2.width), LabelColour);
        label(s_.punti[0], normal, LabelColour);
        label(s_.punti[1], normal, LabelColour);
        const QFont counter = fontPx(19 * scale_, true);
        label(s_.partija[0], counter, QColor(30, 60, 230));
        label(s_.partija[1], counter, QColor(30, 60, 230));
    }

    // Our chair pictures: a seat with a back, green, or yellow for the seat that just threw.
    void chair(const SceneElement& e, int seat) {
        if (!e.visible || e.width <= 0) return;
        const bool yellow = e.picture.rfind("zutistol", 0) == 0;
        const QRectF box(e.x, e.y, e.width, e.height);
        p_.setPen(QPen(QColor(20, 40, 20), 1));
        p_.setBrush(yellow ? QColor(250, 220, 40) : QColor(60, 200, 90));
        p_.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), e.width / 5.0, e.width / 5.0);
        p_.setFont(fontPx(e.height * 0.7, true));
        p_.setPen(QColor(20, 40, 20));
        p_.drawText(box, Qt::AlignCenter, QString::number(seat + 1));
    }

    void seatDiagram() {
        const SceneElement& table = s_.stolica[4];
        if (table.visible) {
            p_.setPen(QPen(QColor(70, 40, 10), 1));
            p_.setBrush(QColor(150, 95, 40));
            p_.drawEllipse(QRectF(table.x, table.y, table.width, table.height));
        }
        for (int v = 0; v < 4; ++v) {
            const SceneElement& e = s_.stolica[static_cast<std::size_t>(v)];
            const std::string& pic = e.picture;
            const int seat = pic.empty() ? v : pic.back() - '0';
            chair(e, seat);
        }
        for (const SceneElement& bar : s_.Koga)
            if (bar.visible) p_.fillRect(boxOf(bar), QColor(192, 0, 0));
        label(s_.igimena, fontPx(9 * scale_), LabelColour);
        label(s_.domacin, fontPx(11 * scale_), QColor(255, 230, 60));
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

    void button(const SceneElement& e, bool insidePanel = false) {
        if (!e.visible && !insidePanel) return;
        const QRect box = boxOf(e);
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, e.enabled ? QColor(250, 240, 200) : QColor(200, 200, 200));
        g.setColorAt(1, e.enabled ? QColor(205, 175, 100) : QColor(160, 160, 160));
        p_.setPen(QColor(70, 50, 20));
        p_.setBrush(g);
        p_.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p_.setFont(buttonFont(e));
        p_.setPen(e.enabled ? QColor(40, 25, 0) : QColor(110, 110, 110));
        p_.drawText(box, Qt::AlignCenter, qs(e.text));
    }

    void panel(const SceneElement& e, const QString& title = {}) {
        // A panel larger than the table (the start screen in the smallest mode) keeps its
        // whole frame in sight.
        const QRect box = boxOf(e) & area_;
        p_.setPen(QPen(QColor(90, 60, 20), 2));
        p_.setBrush(PanelColour);
        p_.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 8, 8);
        if (!title.isEmpty()) {
            p_.setFont(panelTitleFont(scale_));
            p_.setPen(PanelText);
            p_.drawText(box.adjusted(10, 4, -10, 0), Qt::AlignTop | Qt::AlignLeft, title);
        }
    }

    void option(const SceneOption& o) {
        const SceneElement& e = o.element;
        const int d = optionMark(e);
        const QRectF circle(e.x + 2, e.y + (e.height - d) / 2.0, d, d);
        p_.setPen(QColor(60, 60, 60));
        p_.setBrush(Qt::white);
        p_.drawEllipse(circle);
        if (o.selected) {
            p_.setBrush(QColor(30, 30, 30));
            p_.drawEllipse(circle.adjusted(d * 0.25, d * 0.25, -d * 0.25, -d * 0.25));
        }
        p_.setFont(optionFont(e));
        p_.setPen(e.enabled ? PanelText : QColor(150, 150, 150));
        p_.drawText(optionTextBox(e), Qt::AlignVCenter | Qt::AlignLeft, qs(e.text));
    }

    void list(const SceneList& l, const QString& title) {
        const SceneElement& e = l.element;
        p_.setFont(listTitleFont());
        p_.setPen(PanelText);
        p_.drawText(QRect(e.x, e.y - 22, e.width, 20), Qt::AlignLeft | Qt::AlignBottom, title);
        p_.setPen(QColor(90, 90, 90));
        p_.setBrush(Qt::white);
        p_.drawRect(boxOf(e));
        p_.setFont(listItemFont());
        for (int i = 0; i < static_cast<int>(l.items.size()); ++i) {
            const ItemBox b = listItemBox(l, i);
            const QRect r(b.x + 1, b.y + 1, b.width - 1, b.height - 1);
            if (i == l.chosen) p_.fillRect(r, QColor(40, 90, 170));
            p_.setPen(i == l.chosen ? Qt::white : PanelText);
            p_.drawText(listItemTextBox(l, i), Qt::AlignVCenter | Qt::AlignLeft, qs(l.items[static_cast<std::size_t>(i)]));
        }
    }

    void splitPanel() {
        if (!s_.picSplit.visible) return;
        panel(s_.picSplit);
        option(s_.Option1);
        option(s_.Option2);
        option(s_.Option3);
        button(s_.cmdSplit, true);
    }

    void trumpPanel() {
        if (!s_.picTrump.visible) return;
        panel(s_.picTrump, qs(s_.picTrump.text));
        for (const SceneOption& o : s_.cad) option(o);
        button(s_.cmdTrump, true);
    }

    void startScreen() {
        const SceneElement& island = s_.picIsland;
        if (!island.visible) return;
        panel(island);
        const QRect box = boxOf(island);
        p_.setFont(fontPx(30, true));
        p_.setPen(QColor(20, 90, 30));
        p_.drawText(QRect(box.x(), box.y() + 14, box.width(), 40), Qt::AlignHCenter | Qt::AlignTop,
                    QStringLiteral("QEL Pro"));
        p_.setFont(subtitleFont());
        p_.setPen(PanelText);
        p_.drawText(QRect(box.x(), box.y() + 52, box.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                    qs(island.text));
        list(s_.Karticke, qs(s_.Karticke.element.text));
        list(s_.pm, qs(s_.pm.element.text));
        button(s_.cmdStart, true);
        const SceneElement* focused[StartFocusCount] = {&s_.Karticke.element, &s_.pm.element, &s_.cmdStart};
        focusFrame(*focused[std::clamp(s_.startFocus, 0, StartFocusCount - 1)]);
    }

    // The keyboard's place: a dashed frame around the element.
    void focusFrame(const SceneElement& e) {
        p_.save();
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(QColor(255, 210, 0), 2, Qt::DashLine));
        p_.drawRect(boxOf(e).adjusted(-3, -3, 2, 2));
        p_.restore();
    }

    void handFocus() {
        if (s_.picIsland.visible || s_.handFocus < 0 || s_.handFocus >= static_cast<int>(s_.Drzim.size())) return;
        const SceneElement& card = s_.Drzim[static_cast<std::size_t>(s_.handFocus)];
        if (card.visible && !s_.animating) focusFrame(card);
    }

    QPainter& p_;
    const Scene& s_;
    const CardPictures* cards_;
    double scale_;
    QRect area_;
};

} // namespace

void paintScene(QPainter& p, const Scene& scene, const CardPictures* cards, double modeScale, int width, int height) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter(p, scene, cards, modeScale).paint(width, height);
}

const QImage& SceneCanvas::compose(const Scene& scene, const CardPictures* cards, double modeScale, QSize size,
                                   qreal pixelRatio) {
    const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
    if (frame_.size() != pixels || frame_.devicePixelRatio() != pixelRatio) {
        frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(pixelRatio);
    }
    QPainter p(&frame_);
    paintScene(p, scene, cards, modeScale, size.width(), size.height());
    return frame_;
}

std::vector<TextPlacement> fixedTextPlacements(const Scene& s, double modeScale) {
    std::vector<TextPlacement> out;
    auto add = [&out](std::string control, const std::string& text, const QFont& font, int width) {
        out.push_back({std::move(control), qs(text), font, width});
    };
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
        add(std::string("frame of ") + name, l->element.text, listTitleFont(), l->element.width);
        for (int i = 0; i < static_cast<int>(l->items.size()); ++i)
            add(std::string(name) + "(" + std::to_string(i) + ")", l->items[static_cast<std::size_t>(i)], listItemFont(),
                listItemTextBox(*l, i).width());
    }
    add("fraTrump", s.picTrump.text, panelTitleFont(modeScale), s.picTrump.width - 20);
    add("picIsland subtitle", s.picIsland.text, subtitleFont(), s.picIsland.width);
    // The score headings stand right before their values: their font shrinks until they fit.
    add("Label1", s.Label1.text, fittedFont(labelFont(modeScale), qs(s.Label1.text), s.Label1.width), s.Label1.width);
    add("Label2", s.Label2.text, fittedFont(labelFont(modeScale), qs(s.Label2.text), s.Label2.width), s.Label2.width);
    return out;
}

} // namespace qel
