// Every fixed text of the table's controls fits its control, in every graphics mode and both
// languages, measured with the metrics of the font it is painted in.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include <memory>

#include "gui_application.h"
#include "presentation/qt/address_frames_widget.h"
#include "presentation/qt/network_front.h"
#include "presentation/qt/scene_painter.h"
#include "presentation/qt/table_app.h"
#include "presentation/table_layout.h"
#include "texts/texts.h"

namespace qel {
namespace {

struct WidthCase {
    int mode;
    int lang;  // 0 Croatian, 1 English
};

std::string caseName(const testing::TestParamInfo<WidthCase>& info) {
    return "Mode" + std::to_string(info.param.mode) + (info.param.lang == 0 ? "Croatian" : "English");
}

class TextWidth : public testing::TestWithParam<WidthCase> {
protected:
    void SetUp() override { test::ensureGuiApplication(); }
    void TearDown() override { setCurrentLanguage(Language::English); }
};

TEST_P(TextWidth, NoFixedTextIsWiderThanItsControl) {
    const WidthCase c = GetParam();
    MemorySettings store;
    store.values["Resolution"] = std::to_string(c.mode);
    store.values["Lang"] = std::to_string(c.lang);
    TableApp app(store, 1);
    app.showMessage = [](const QString&) {};
    app.screen = [] { return ScreenSize{1280, 1024}; };
    app.startTable();
    ASSERT_EQ(app.window().graphicsMode(), c.mode);
    ASSERT_EQ(isCroatian(), c.lang == 0);

    const auto placements = fixedTextPlacements(app.scene(), app.window().modeScale());
    ASSERT_GT(placements.size(), 20u);
    for (const TextPlacement& t : placements) {
        ASSERT_FALSE(t.text.isEmpty()) << t.control;
        ASSERT_GT(t.width, 0) << t.control << " has no width";
        const int needed = QFontMetrics(t.font).horizontalAdvance(t.text);
        EXPECT_LE(needed, t.width) << t.control << ": \"" << t.text.toStdString() << "\" needs " << needed
                                   << " px, has " << t.width;
    }
    // The address frames' captions sit in boxes of fixed size, whatever the mode.
    int captions = 0;
    for (const QLabel* l : app.network().addressFrames()->findChildren<QLabel*>()) {
        bool isCaption = false;
        for (Tx key : {Tx::ExternalIp, Tx::InternalIp, Tx::OtherIps, Tx::PortCaption})
            isCaption = isCaption || l->text() == QString::fromStdString(text(key));
        if (!isCaption) continue;
        ++captions;
        const int needed = QFontMetrics(l->font()).horizontalAdvance(l->text());
        EXPECT_LE(needed, l->width()) << "address frame: \"" << l->text().toStdString() << "\" needs " << needed
                                      << " px, has " << l->width();
    }
    EXPECT_EQ(captions, 4);
    app.window().hide();
}

// With two players the status line breaks into lines beside the cards: every text it shows
// fits the box the layout keeps free for it, beside each game's cards.
TEST_P(TextWidth, TheTwoPlayerStatusLineFitsTheRoomBesideTheCards) {
    const WidthCase c = GetParam();
    setCurrentLanguage(c.lang == 0 ? Language::Croatian : Language::English);
    const TableGeometry g = tableGeometryFor(c.mode);
    const QFont font = statusLineFont(g.modeScale);
    for (GameKind game : {GameKind::Briscola, GameKind::Tressette, GameKind::Madrasso}) {
        Scene scene;
        layoutTable(scene, g);
        placeCards(scene, g, game, false);
        const SceneElement& line = scene.statusText;
        const QRect box(line.x, line.y, line.width, line.height);
        for (Tx key : {Tx::WaitYourMove, Tx::WaitOpponentMove, Tx::WaitYourNext, Tx::WaitOpponentNext}) {
            const QString shown = QString::fromStdString(text(key));
            const QRect needed = QFontMetrics(font).boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
            EXPECT_TRUE(box.contains(needed)) << static_cast<int>(game) << ": \"" << shown.toStdString() << "\" needs "
                                              << needed.width() << " x " << needed.height() << ", has " << box.width()
                                              << " x " << box.height();
        }
    }
}

// With four players the status line is one line under the seat diagram, the trump label to
// its right: its longest texts (a name of twelve wide letters included) stay in its box.
TEST_P(TextWidth, TheFourPlayerStatusLineStaysInItsBoxLeftOfTheTrumpLabel) {
    const WidthCase c = GetParam();
    setCurrentLanguage(c.lang == 0 ? Language::Croatian : Language::English);
    const TableGeometry g = tableGeometryFor(c.mode);
    for (GameKind game : {GameKind::Briscola, GameKind::Tressette, GameKind::Madrasso}) {
        Scene scene;
        layoutTable(scene, g);
        placeCards(scene, g, game, true);
        SceneElement& line = scene.statusText;
        ASSERT_LE(line.x + line.width, scene.lblTrump.x);
        for (const std::string& shown : {text(Tx::WaitOthersNext), text(Tx::WaitSeatMove, {{"name", "WWWWWWWWWWWW"}}),
                                         text(Tx::WaitYourMove), text(Tx::WaitYourNext)}) {
            line.text = shown;
            const int needed = QFontMetrics(statusLineFontFor(line, g.modeScale)).horizontalAdvance(QString::fromStdString(shown));
            EXPECT_LE(needed, line.width) << static_cast<int>(game) << ": \"" << shown << "\" needs " << needed
                                          << " px, has " << line.width;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ModesAndLanguages, TextWidth,
                         testing::Values(WidthCase{0, 0}, WidthCase{0, 1}, WidthCase{1, 0}, WidthCase{1, 1},
                                         WidthCase{2, 0}, WidthCase{2, 1}, WidthCase{3, 0}, WidthCase{3, 1},
                                         WidthCase{4, 0}, WidthCase{4, 1}),
                         caseName);

} // namespace
} // namespace qel
