// The painter's animation view: a copy of the background over the table, the sprites inside
// it at the view's offset, nothing of them outside it; the frame composed off screen.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>

#include "gui_application.h"
#include "presentation/backgrounds.h"
#include "presentation/qt/placeholder_cards.h"
#include "presentation/qt/table_background.h"
#include "presentation/qt/scene_painter.h"
#include "presentation/scene_animator.h"
#include "presentation/table_layout.h"

namespace qel {
namespace {

const QRgb Green = qRgb(0, 128, 0);

class PainterFixture : public testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        g = tableGeometryFor(0);
        drawPlaceholderCards(cards, QSize(g.cardWidth, g.cardHeight));
        layoutTable(scene, g);
        placeCards(scene, g, GameKind::Briscola, false);
    }

    QImage compose() {
        return canvas.compose(scene, &cards, g.modeScale, QSize(g.width, g.height)).convertToFormat(QImage::Format_RGB32);
    }

    static SceneSprite back(int x, int y) { return sidewaysBack(x, y, 1.0); }

    TableGeometry g;
    CardPictures cards;
    Scene scene;
    SceneCanvas canvas;
};

bool isGreen(const QImage& frame, int x, int y) { return frame.pixel(x, y) == Green; }

TEST_F(PainterFixture, ViewCoversTheTableUnderItAndShowsItsSpritesInside) {
    // A played card lies where the view will be; the view's background hides it.
    scene.Bacam[0].visible = true;
    scene.Bacam[0].card = 5;
    const SceneElement& played = scene.Bacam[0];
    const QPoint underView(played.x + played.width / 2, played.y + played.height / 2);
    EXPECT_FALSE(isGreen(compose(), underView.x(), underView.y()));

    scene.animationView.visible = true;
    scene.animationSprites = {back(200, 20)};
    const QImage frame = compose();
    const SceneElement& view = scene.animationView;
    EXPECT_TRUE(isGreen(frame, underView.x(), underView.y()));
    // The sprite sits at the view's offset, sized as the sprite says.
    const SceneSprite& s = scene.animationSprites[0];
    EXPECT_FALSE(isGreen(frame, view.x + s.x + s.width / 2, view.y + s.y + s.height / 2));
    EXPECT_TRUE(isGreen(frame, view.x + s.x - 3, view.y + s.y + s.height / 2));
    EXPECT_TRUE(isGreen(frame, view.x + s.x + s.width + 3, view.y + s.y + s.height / 2));
}

TEST_F(PainterFixture, SpritesAreClippedToTheView) {
    scene.animationView.visible = true;
    const SceneElement& view = scene.animationView;
    // Hanging over the view's right and bottom edges.
    scene.animationSprites = {back(view.width - 30, view.height - 20)};
    const QImage frame = compose();
    EXPECT_FALSE(isGreen(frame, view.x + view.width - 10, view.y + view.height - 5));
    EXPECT_TRUE(isGreen(frame, view.x + view.width + 5, view.y + view.height - 5));
    EXPECT_TRUE(isGreen(frame, view.x + view.width - 10, view.y + view.height + 5));
}

TEST_F(PainterFixture, TurnedCardShowsItsFaceAndTheHiddenViewPaintsNothing) {
    scene.animationView.visible = true;
    SceneSprite turned;
    turned.x = 40;
    turned.y = 30;
    turned.width = g.cardWidth;
    turned.height = g.cardHeight;
    turned.card = 0;
    turned.faceUp = true;
    turned.sideways = false;
    scene.animationSprites = {turned};
    const SceneElement& view = scene.animationView;
    const QImage withFace = compose();
    scene.animationSprites[0].faceUp = false;
    const QImage withBack = compose();
    const QRect box(view.x + turned.x, view.y + turned.y, turned.width, turned.height);
    EXPECT_NE(withFace.copy(box), withBack.copy(box));

    // The view hidden: its sprites are not painted even though they are still listed.
    scene.animationView.visible = false;
    EXPECT_TRUE(isGreen(compose(), box.center().x(), box.center().y()));
}

// The engine leaves only the figure in a score label; the painter writes its text, in the
// label's own format (Tressette thirds read "6  2/3"), and a hidden label paints nothing.
TEST_F(PainterFixture, ScoreLabelsPaintTheTextOfTheirFigure) {
    ScoreLabel& score = scene.punti[0];
    score.visible = true;
    const QRect box(score.x, score.y, 4 * score.width, score.height);
    const auto framed = [&](int figure, std::string (*format)(int)) {
        score.show(figure, format);
        return compose().copy(box);
    };
    const QImage seven = framed(7, nullptr);
    EXPECT_NE(seven, framed(77, nullptr));
    EXPECT_EQ(seven, framed(7, nullptr));
    EXPECT_NE(seven, framed(7, [](int) { return std::string("2  1/3"); }));
    score.visible = false;
    EXPECT_EQ(framed(7, nullptr), framed(77, nullptr));
}

TEST_F(PainterFixture, ScoreHeadingsEndBeforeTheirValuesInEveryMode) {
    for (int mode = 0; mode < GraphicsModeCount; ++mode) {
        g = tableGeometryFor(mode);
        layoutTable(scene, g);
        for (SceneElement* heading : {&scene.Label1, &scene.Label2}) {
            heading->visible = true;
            heading->text = "Score:";
        }
        const QImage frame =
            canvas.compose(scene, &cards, g.modeScale, QSize(g.width, g.height)).convertToFormat(QImage::Format_RGB32);
        for (const SceneElement* heading : {&scene.Label1, &scene.Label2}) {
            const SceneElement& value = heading == &scene.Label1 ? scene.punti[1] : scene.punti[0];
            // Where the value starts, the heading has left only the table.
            for (int y = heading->y; y < std::min(heading->y + heading->height, g.height); ++y)
                for (int x = value.x; x < value.x + 6; ++x)
                    ASSERT_TRUE(isGreen(frame, x, y))
                        << "mode " << mode << " at " << x << "," << y;
        }
    }
}

// Relative luminance and the contrast ratio of two colours, as the usual legibility guides
// measure them.
double luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of a text's ink pixels (those painted in the text's own colour) that have no pixel
// beside them standing out clearly from the ink: strokes that melt into the background.
double meltingInk(const QImage& withText, const QImage& without, const QRect& box, QRgb ink) {
    int inkPixels = 0, melting = 0;
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        for (int x = box.left() + 1; x < box.right(); ++x) {
            const QRgb p = withText.pixel(x, y);
            if (p == without.pixel(x, y) || contrast(p, ink) > 1.15) continue;
            ++inkPixels;
            double best = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) best = std::max(best, contrast(ink, withText.pixel(x + dx, y + dy)));
            if (best < 4.5) ++melting;
        }
    return inkPixels == 0 ? 1.0 : static_cast<double>(melting) / inkPixels;
}

// The seat diagram's small texts, the player list and the last player's action, over every
// background with the label colours that go with it.
TEST_F(PainterFixture, TheSeatDiagramsSmallTextsStandOutOnEveryBackground) {
    QImage noise(g.width, g.height, QImage::Format_RGB32);  // a custom picture of every middle tone
    QRandomGenerator random(5);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            const int v = 60 + static_cast<int>(random.bounded(150));
            noise.setPixel(x, y, qRgb(v, v * 9 / 10, v * 7 / 10));
        }
    TableBackground wood1, wood2;
    wood1.paintWood(BackgroundWood1);
    wood2.paintWood(BackgroundWood2);
    const struct {
        const char* label;
        const QImage* background;
        int choice;
        bool bright;
    } cases[] = {
        {"Wood 1", &wood1.image(), BackgroundWood1, false},
        {"Wood 2", &wood2.image(), BackgroundWood2, false},
        {"Custom", &noise, BackgroundCustom, false},
        {"Custom, Bright", &noise, BackgroundCustom, true},
    };
    layoutSeatDiagram(scene, g);
    scene.igimena.text = "(1) Player0000\n(2) Ana >> my turn\n(3) Ivo\n(4) Eva\n";
    scene.domacin.text = "Ana has thrown the card.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        recolourLabels(scene, c.choice, c.bright);
        auto frame = [&](bool texts) {
            scene.igimena.visible = scene.domacin.visible = texts;
            return canvas.compose(scene, &cards, g.modeScale, QSize(g.width, g.height), 1.0, c.background)
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage without = frame(false);
        const QImage with = frame(true);
        const LabelColours& l = scene.labelColours;
        for (const auto& [e, colour] : {std::pair{&scene.igimena, l.announcements}, std::pair{&scene.domacin, l.action}}) {
            const QRect box(e->x, e->y, e->width, e->height);
            EXPECT_LT(meltingInk(with, without, box, qRgb(colour.red, colour.green, colour.blue)), 0.02) << e->text;
        }
    }
}

TEST_F(PainterFixture, CanvasKeepsOneFrameOfTheAreaSize) {
    const QImage& first = canvas.compose(scene, &cards, 1.0, QSize(g.width, g.height));
    EXPECT_EQ(first.size(), QSize(g.width, g.height));
    const qint64 key = first.cacheKey();
    canvas.compose(scene, &cards, 1.0, QSize(g.width, g.height));
    EXPECT_EQ(canvas.frame().cacheKey() >> 32, key >> 32);  // the same buffer, drawn again
    canvas.compose(scene, &cards, 1.0, QSize(g.width + 10, g.height));
    EXPECT_EQ(canvas.frame().size(), QSize(g.width + 10, g.height));
}

} // namespace
} // namespace qel
