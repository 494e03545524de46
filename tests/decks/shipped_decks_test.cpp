// The nine regional decks the program ships. This test program is built beside the program, so
// it finds them where the program does (Decks/ beside it) and reads them through the same
// loader as a user's folder deck: 42 pictures and the mask at the right size in every graphics
// mode, forty different faces, and each deck chosen from the menu "Cards" and dealt in a game.
#include <gtest/gtest.h>

#include <QAction>
#include <QImageReader>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "../gui/gui_application.h"
#include "engine/settings_store.h"
#include "presentation/deck_menu.h"
#include "presentation/qt/deck_images.h"
#include "presentation/qt/deck_preparation.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/table_area.h"

namespace qel {
namespace {

constexpr double modeScales[5] = {1.0, 1.22, 1.68, 1.91, 2.2727273};

struct ShippedDeck {
    int index;
    const char* folder;
};

const ShippedDeck shippedDecks[] = {{2, "Bergamasche"}, {3, "Bolognese"}, {4, "Napoletane"},
                                    {5, "Piacentine"},  {6, "Romagnole"}, {7, "Sarde"},
                                    {8, "Siciliane"},   {9, "Trentine"},  {10, "Trevisane"}};

void PrintTo(const ShippedDeck& deck, std::ostream* out) { *out << deck.folder; }

QSize cardSizeInMode(QSize blank, int mode) {
    if (mode == 4) return blank;
    const double factor = cardShrinkFactor(mode, modeScales[mode]);
    return {static_cast<int>(std::lround(blank.width() * factor)), static_cast<int>(std::lround(blank.height() * factor))};
}

class ShippedDeckTest : public testing::TestWithParam<ShippedDeck> {
protected:
    void SetUp() override { test::ensureGuiApplication(); }
    QString folder() const { return DeckPreparation::defaultDecksFolder() + '/' + GetParam().folder; }
    // The card's size in mode 4 is that of the blank.
    QSize blankSize() const { return QImageReader(folder() + "/bd.jpg").size(); }

    std::vector<std::string> messages;
};

TEST_P(ShippedDeckTest, LoadsInEveryModeAsFortyTwoPicturesAndTheMask) {
    const ShippedDeck deck = GetParam();
    ASSERT_EQ(QString::fromStdString(DeckMenu(nullptr).folderName(deck.index)), deck.folder);
    const QSize blank = blankSize();
    ASSERT_TRUE(blank.isValid()) << "no bd.jpg in " << folder().toStdString();
    MemorySettings settings;
    DeckMenu menu(&settings);
    DeckPreparation preparation(menu);
    preparation.showMessage = [this](const std::string& m) { messages.push_back(m); };
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(preparation.prepareDeck(deck.index, mode, modeScales[mode]));
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(preparation.loadedDeck(), deck.index);
        EXPECT_EQ(settings.values["Deck"], std::to_string(deck.index));
        const CardPictures& pictures = preparation.pictures();
        const QSize card = cardSizeInMode(blank, mode);
        const QSize turned = card.transposed();
        for (int i = 0; i <= CardPictures::BackIndex; ++i) EXPECT_EQ(pictures.cardPicture(i).size(), card) << i;
        EXPECT_EQ(pictures.cardPicture(CardPictures::SidewaysBackIndex).size(), turned);
        EXPECT_EQ(pictures.mask().size(), card);
        EXPECT_EQ(pictures.sidewaysMask().size(), turned);
        // The outline: the corners let the table through, the middle does not.
        EXPECT_TRUE(isMaskTransparent(pictures.mask().pixel(0, 0)));
        EXPECT_TRUE(isMaskTransparent(pictures.mask().pixel(card.width() - 1, card.height() - 1)));
        EXPECT_FALSE(isMaskTransparent(pictures.mask().pixel(card.width() / 2, card.height() / 2)));
    }
}

// Every card has a face of its own: a grid whose cells were cut wrongly, or a card drawn twice,
// shows up as two equal pictures, even at the smallest size.
TEST_P(ShippedDeckTest, FortyDifferentFacesAtTheSmallestSize) {
    DeckMenu menu(nullptr);
    DeckPreparation preparation(menu);
    preparation.showMessage = [this](const std::string& m) { messages.push_back(m); };
    preparation.prepareDeck(GetParam().index, 0, modeScales[0]);
    ASSERT_TRUE(messages.empty());
    const CardPictures& pictures = preparation.pictures();
    for (int a = 0; a <= CardPictures::BackIndex; ++a) {
        for (int b = a + 1; b <= CardPictures::BackIndex; ++b) {
            EXPECT_NE(pictures.cardPicture(a), pictures.cardPicture(b)) << a << " and " << b;
        }
    }
}

TEST_P(ShippedDeckTest, ChosenFromTheCardsMenuIsDealtInTheNextGame) {
    const ShippedDeck deck = GetParam();
    MemorySettings store;
    TableApp app(store, 4242);
    app.showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
    app.screen = [] { return ScreenSize{1280, 1024}; };  // Adaptable: mode 3
    app.startTable();
    Scene& scene = app.scene();
    auto click = [&app](const SceneElement& e) {
        QTest::mouseClick(app.window().tableArea(), Qt::LeftButton, {}, QPoint(e.x + e.width / 2, e.y + e.height / 2));
    };
    app.window().menuAction("mimi")->trigger();     // no shuffle animation
    app.window().menuAction("op22(0)")->trigger();  // the user cuts and leads
    QAction* choice = app.window().menuAction("kare(" + std::to_string(deck.index) + ")");
    ASSERT_NE(choice, nullptr);
    choice->trigger();
    EXPECT_TRUE(choice->isChecked());

    click(scene.cmdStart);
    ASSERT_TRUE(app.cards().isReady());
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(store.values["Deck"], std::to_string(deck.index));
    EXPECT_TRUE(app.window().menuAction("kare(" + std::to_string(deck.index) + ")")->isChecked());
    const QSize card = cardSizeInMode(blankSize(), 3);
    EXPECT_EQ(app.cards().cardSize(), card);

    click(scene.cmdCont);
    if (scene.picSplit.visible) {
        click(scene.Option2.element);
        click(scene.cmdSplit);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.table().state().myTurn; }, 10000));
    for (int i = 0; i < 3; ++i) {
        const SceneElement& hand = scene.Drzim[static_cast<std::size_t>(i)];
        EXPECT_TRUE(hand.visible && hand.faceUp) << i;
        EXPECT_EQ(QSize(hand.width, hand.height), card) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Regional, ShippedDeckTest, testing::ValuesIn(shippedDecks),
                         [](const testing::TestParamInfo<ShippedDeck>& info) { return std::string(info.param.folder); });

} // namespace
} // namespace qel
