// Preparing the card pictures: folder decks, the built-in deck, sizes per graphics mode,
// rebuilding only when the deck or the mode changes, and the fallback for broken decks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "deck_sample_deck.h"
#include "engine/settings_store.h"
#include "presentation/deck_menu.h"
#include "presentation/qt/deck_folder_writer.h"
#include "presentation/qt/deck_images.h"
#include "presentation/qt/deck_preparation.h"
#include "presentation/qt/sound_player.h"
#include "presentation/scene/scene.h"

namespace qel {
namespace {

// Indexed by graphics mode 0 to 4 and passed as prepareDeck's scale. The expected sizes multiply
// 0.44 by the entry for modes 0 to 3 and use 1.0 for mode 4.
constexpr double modeScales[5] = {1.0, 1.22, 1.68, 1.91, 2.2727273};
// Deck numbers as DeckMenu counts them. The messages below name 2 Bergamasche, 12 "Custom deck 1"
// and 12 + 4 "Custom deck 5".
constexpr int Bergamasche = 2;
constexpr int CustomDeck1 = 12;

// Creates one QApplication for the whole binary if none exists yet, and never deletes it. argc and
// argv are static because Qt needs them valid for the application's whole lifetime.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "deck_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// Compares each colour channel within 24 levels, so JPEG loss on the sample deck's flat colours
// still matches. Alpha is ignored.
bool near(QRgb a, QColor b, int tolerance = 24) {
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

class DeckPreparationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        ASSERT_TRUE(decks.isValid());
        // Only the first custom deck gets a name suffix. That is why a message reads "Custom deck
        // 1 - Mine" but plain "Custom deck 5".
        menu.setCustomDeckNames({" - Mine", "", "", "", ""});
        preparation.showMessage = [this](const std::string& m) { messages.push_back(m); };
        // preparation writes card sizes into this scene; the first test reads them back from Drzim
        // and Bacam.
        preparation.scene = &scene;
    }
    // A deck's folder is the temporary path plus the folder name DeckMenu gives for that deck
    // number.
    QString folderOf(int deck) const { return decks.path() + '/' + QString::fromStdString(menu.folderName(deck)); }
    // The tests read prepareDeck's result as true when the pictures were rebuilt and false when
    // the loaded ones were kept.
    bool prepare(int deck, int mode) { return preparation.prepareDeck(deck, mode, modeScales[mode]); }

    QTemporaryDir decks;
    MemorySettings settings;
    // Member order matters: settings comes before menu, which points at it, and menu and decks
    // come before preparation, which is built from both.
    DeckMenu menu{&settings};
    DeckPreparation preparation{menu, decks.path()};
    Scene scene;
    std::vector<std::string> messages;
};

TEST_F(DeckPreparationTest, FolderDeckInModeFourKeepsTheFileSizes) {
    ASSERT_TRUE(testing::writeSampleDeck(folderOf(Bergamasche)));
    menu.chooseDeck(Bergamasche);
    EXPECT_TRUE(prepare(Bergamasche, 4));
    const CardPictures& pictures = preparation.pictures();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(preparation.loadedDeck(), Bergamasche);
    EXPECT_EQ(settings.values["Deck"], "2");
    // With the sample deck's 40x80 cells and 60x104 cards, mode 4 keeps 60x104 for every picture
    // index from 0 to 40.
    for (int i = 0; i < 41; ++i) EXPECT_EQ(pictures.cardPicture(i).size(), QSize(60, 104)) << i;
    EXPECT_EQ(pictures.mask().size(), QSize(60, 104));
    // The sideways back is the card turned a quarter, so its 60x104 becomes 104x60.
    EXPECT_EQ(pictures.cardPicture(CardPictures::SidewaysBackIndex).size(), QSize(104, 60));
    EXPECT_EQ(pictures.sidewaysMask().size(), QSize(104, 60));
    EXPECT_EQ(scene.Drzim[7].width, 60);
    EXPECT_EQ(scene.Bacam[3].height, 104);
    // Each face is its own grid cell, centred on the blank: blank at the edge, face inside.
    for (int card : {0, 9, 13, 27, 39}) {
        const QImage& face = pictures.cardPicture(card);
        EXPECT_TRUE(near(face.pixel(30, 52), testing::sampleFaceColour(card))) << card;
        // A 40-pixel cell centred on the 60-pixel blank leaves 10 pixels on each side. So x=3
        // shows the blank's colour and x=30 the face's.
        EXPECT_TRUE(near(face.pixel(3, 52), QColor(250, 250, 240))) << card;
    }
    // The mask's white corners are transparent; inside is opaque.
    EXPECT_EQ(qAlpha(pictures.picture(5).pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(pictures.picture(5).pixel(30, 52)), 255);
    // Index 255 gives the back itself, the same image by cacheKey rather than an equal copy.
    EXPECT_EQ(pictures.picture(255).cacheKey(), pictures.back().cacheKey());
    // A face lying sideways is turned like the back and cut to the sideways outline.
    const QImage& lying = pictures.sidewaysPicture(27);
    EXPECT_EQ(lying.size(), QSize(104, 60));
    EXPECT_TRUE(near(lying.pixel(52, 30), testing::sampleFaceColour(27)));
    EXPECT_EQ(qAlpha(lying.pixel(0, 0)), 0);
}

TEST_F(DeckPreparationTest, OtherModesShrinkByTheirFactor) {
    // The cells are 80x160 and the blanks 100x200, so the card size follows the blank, not the
    // cell.
    ASSERT_TRUE(testing::writeSampleDeck(folderOf(Bergamasche), {{80, 160}, {100, 200}}));
    for (int mode : {0, 1, 2, 3}) {
        ASSERT_TRUE(prepare(Bergamasche, mode));
        // For example, mode 2 gives 0.44*1.68 = 0.7392, so 100x200 becomes qRound(73.92)=74 by
        // qRound(147.84)=148. Mode 0 gives 44x88.
        const double f = 0.44 * modeScales[mode];
        const QSize expected(qRound(100 * f), qRound(200 * f));
        EXPECT_EQ(preparation.pictures().cardPicture(17).size(), expected) << mode;
        EXPECT_EQ(preparation.pictures().cardSize(), expected) << mode;
        EXPECT_EQ(preparation.pictures().sidewaysSize(), expected.transposed()) << mode;
    }
}

TEST_F(DeckPreparationTest, RebuildsOnlyWhenDeckOrModeChanges) {
    ASSERT_TRUE(testing::writeSampleDeck(folderOf(Bergamasche)));
    EXPECT_TRUE(prepare(Bergamasche, 2));
    // cacheKey identifies the QImage object, so an unchanged key shows the picture was kept rather
    // than rebuilt with equal pixels.
    const qint64 first = preparation.pictures().cardPicture(0).cacheKey();
    EXPECT_FALSE(prepare(Bergamasche, 2));
    EXPECT_EQ(preparation.pictures().cardPicture(0).cacheKey(), first);
    EXPECT_TRUE(prepare(Bergamasche, 3));
    EXPECT_EQ(preparation.loadedDeckMode(), 3);
    // Changing only the deck, with the mode unchanged, also rebuilds.
    EXPECT_TRUE(prepare(0, 3));
    EXPECT_FALSE(prepare(0, 3));
    EXPECT_EQ(preparation.loadedDeck(), 0);
}

TEST_F(DeckPreparationTest, ChoosingADeckWaitsForTheNextGame) {
    ASSERT_TRUE(testing::writeSampleDeck(folderOf(Bergamasche)));
    ASSERT_TRUE(prepare(0, 4));
    const qint64 before = preparation.pictures().cardPicture(3).cacheKey();
    // chooseDeck only records the selection; the loaded pictures stay until prepareDeck is called
    // with selectedDeck().
    menu.chooseDeck(Bergamasche);
    EXPECT_EQ(preparation.loadedDeck(), 0);
    EXPECT_EQ(preparation.pictures().cardPicture(3).cacheKey(), before);
    EXPECT_TRUE(prepare(menu.selectedDeck(), 4));
    EXPECT_EQ(preparation.loadedDeck(), Bergamasche);
}

TEST_F(DeckPreparationTest, BuiltInDeckHasFortyTwoPicturesAtEveryMode) {
    for (int mode = 0; mode < 5; ++mode) {
        // Deck 0 needs no folder, so nothing is written first.
        ASSERT_TRUE(prepare(0, mode));
        const CardPictures& pictures = preparation.pictures();
        for (int i = 0; i < CardPictures::PictureCount; ++i) EXPECT_FALSE(pictures.cardPicture(i).isNull()) << i;
        // For example, mode 1 gives 0.44*1.22 = 0.5368, so 155x280 becomes qRound(83.2)=83 by
        // qRound(150.3)=150.
        const double f = mode == 4 ? 1.0 : 0.44 * modeScales[mode];
        EXPECT_EQ(pictures.cardSize(), QSize(qRound(155 * f), qRound(280 * f))) << mode;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(DeckPreparationTest, BuiltInMaskCornersAreCurvedInModeTwo) {
    ASSERT_TRUE(prepare(0, 2));
    const QImage& mask = preparation.pictures().mask();
    const int w = mask.width();
    const int h = mask.height();
    // Only points near the two right-hand corners are checked for transparency, and the centre for
    // opacity.
    for (QPoint p : {QPoint(w - 1, 5), QPoint(w - 4, 2), QPoint(w - 6, 1), QPoint(w - 1, h - 6), QPoint(w - 5, h - 1)})
        EXPECT_TRUE(isMaskTransparent(mask.pixel(p))) << p.x() << "," << p.y();
    EXPECT_FALSE(isMaskTransparent(mask.pixel(w / 2, h / 2)));
}

enum class Damage {
    Missing,
    Empty,
    Truncated,
    NotAPicture,
    TinyGrid,
    HugeBlank,
    WrongSizedMask,
    TruncatedGrid,
    TinyCards,
    CardsLargerThanTheTable
};

struct BrokenDeckCase {
    const char* label;
    int deck;
    const char* file;
    Damage damage;
    const char* message;
};

// Damages one file of a deck already written. Whole-deck kinds rewrite the entire folder that
// holds path.
void damage(const QString& path, Damage kind) {
    QFile file(path);
    switch (kind) {
    // Nothing is opened; the file is only removed.
    case Damage::Missing: QFile::remove(path); break;
    // Opening with Truncate alone leaves zero bytes.
    case Damage::Empty: file.open(QIODevice::WriteOnly | QIODevice::Truncate); break;
    case Damage::Truncated: {
        file.open(QIODevice::ReadOnly);
        // Only the first 20 bytes of the original file stay.
        const QByteArray head = file.read(20);
        file.close();
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(head);
        break;
    }
    case Damage::NotAPicture:
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // 5000 copies of one byte, which are expected not to decode as a picture.
        file.write(QByteArray(5000, '\x5A'));
        break;
    // The file is replaced with an 8x3 JPEG; its pixels are never set, since only its size is
    // under test.
    case Damage::TinyGrid: QImage(8, 3, QImage::Format_RGB32).save(path, "JPEG"); break;
    case Damage::HugeBlank: {
        // One pixel wider than MaxCardSide.
        QImage huge(MaxCardSide + 1, 20, QImage::Format_RGB32);
        huge.fill(Qt::white);
        huge.save(path, "JPEG");
        break;
    }
    case Damage::TruncatedGrid: {
        // Cut half way: the decoder still gives a picture, its lower half grey.
        file.open(QIODevice::ReadOnly);
        const QByteArray head = file.read(file.size() / 2);
        file.close();
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(head);
        break;
    }
    case Damage::TinyCards:
        // The whole deck is rewritten with 1x1 cells and cards; the file named in the case serves
        // only to locate the folder.
        testing::writeSampleDeck(QFileInfo(path).path(), {QSize(1, 1), QSize(1, 1)});
        break;
    case Damage::CardsLargerThanTheTable:
        // The whole deck is rewritten with 600x1000 cards on 500x900 cells.
        testing::writeSampleDeck(QFileInfo(path).path(), {QSize(500, 900), QSize(600, 1000)});
        break;
    case Damage::WrongSizedMask: file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The mask is 600x900, unlike the deck's 60x104 cards.
        file.write(encodeMaskGif(QImage(600, 900, QImage::Format_RGB32)));
        break;
    }
}

class BrokenDeck : public DeckPreparationTest, public ::testing::WithParamInterface<BrokenDeckCase> {};

TEST_P(BrokenDeck, FallsBackToTheBuiltInDeckWithAMessage) {
    const BrokenDeckCase& c = GetParam();
    // A whole good deck is written first, so each case breaks exactly one thing.
    ASSERT_TRUE(testing::writeSampleDeck(folderOf(c.deck)));
    damage(folderOf(c.deck) + '/' + c.file, c.damage);
    menu.chooseDeck(c.deck);

    // prepareDeck still returns true, since the built-in deck was prepared in place of the broken
    // one.
    EXPECT_TRUE(prepare(c.deck, 4));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], c.message);
    EXPECT_EQ(preparation.loadedDeck(), 0);
    EXPECT_EQ(menu.selectedDeck(), 0);
    EXPECT_EQ(settings.values["Deck"], "0");
    // The fallback also moves the menu tick to deck 0 and stores "0" under Deck.
    EXPECT_TRUE(menu.kare()[0].checked);
    EXPECT_FALSE(menu.kare()[c.deck].checked);
    EXPECT_EQ(preparation.pictures().cardSize(), QSize(155, 280));  // the built-in deck
    // The built-in deck is now in place for this mode.
    EXPECT_FALSE(prepare(0, 4));
}

// By these messages, custom decks report "was not defined!" and the others "was not installed!";
// deck 9 is named Trentine.
const BrokenDeckCase brokenDecks[] = {
    {"missing_mask", CustomDeck1, "mv.gif", Damage::Missing, "Deck 'Custom deck 1 - Mine' was not defined!"},
    {"missing_grid", Bergamasche, "deck.jpg", Damage::Missing, "Deck 'Bergamasche' was not installed!"},
    {"empty_blank", Bergamasche, "bd.jpg", Damage::Empty, "Deck 'Bergamasche' was not installed!"},
    {"truncated_back", 9, "rv.jpg", Damage::Truncated, "Deck 'Trentine' was not installed!"},
    {"grid_not_a_picture", CustomDeck1 + 4, "deck.jpg", Damage::NotAPicture, "Deck 'Custom deck 5' was not defined!"},
    {"tiny_grid", Bergamasche, "deck.jpg", Damage::TinyGrid, "Deck 'Bergamasche' was not installed!"},
    {"huge_blank", Bergamasche, "bd.jpg", Damage::HugeBlank, "Deck 'Bergamasche' was not installed!"},
    {"mask_of_another_size", Bergamasche, "mv.gif", Damage::WrongSizedMask, "Deck 'Bergamasche' was not installed!"},
    {"grid_cut_half_way", Bergamasche, "deck.jpg", Damage::TruncatedGrid, "Deck 'Bergamasche' was not installed!"},
    {"cards_of_one_pixel", CustomDeck1, "bd.jpg", Damage::TinyCards, "Deck 'Custom deck 1 - Mine' was not defined!"},
    {"cards_larger_than_the_table", Bergamasche, "bd.jpg", Damage::CardsLargerThanTheTable,
     "Deck 'Bergamasche' was not installed!"},
};

// Each instance is named after its label, so a failure names the damage directly.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenDeck, ::testing::ValuesIn(brokenDecks),
                         [](const ::testing::TestParamInfo<BrokenDeckCase>& info) { return std::string(info.param.label); });

TEST_F(DeckPreparationTest, MissingFolderFallsBack) {
    // No folder was written for deck 4, so preparing it in mode 0 falls back with one message.
    EXPECT_TRUE(prepare(4, 0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Deck 'Napoletane' was not installed!");
}

TEST(TurnQuarter, MovesEveryPixelAndSwapsTheSides) {
    QImage source(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) source.setPixel(x, y, qRgb(x * 50, y * 50, 7));
    QImage target;
    ASSERT_TRUE(turnQuarter(target, source));
    EXPECT_EQ(target.size(), QSize(2, 3));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(target.pixel(y, 3 - 1 - x), source.pixel(x, y)) << x << "," << y;

    QImage indexed = source.convertToFormat(QImage::Format_Indexed8);
    QImage fromIndexed;
    ASSERT_TRUE(turnQuarter(fromIndexed, indexed));
    // An indexed source follows the same mapping: source (0,1) goes to (1,2).
    EXPECT_EQ(fromIndexed.pixel(1, 2), source.pixel(0, 1));

    QImage untouched(5, 5, QImage::Format_RGB32);
    // A null source returns false and leaves the target's size as it was.
    EXPECT_FALSE(turnQuarter(untouched, QImage()));
    EXPECT_EQ(untouched.size(), QSize(5, 5));
}

TEST(MaskGif, ReadsBackAsWritten) {
    ensureApplication();
    QImage mask(37, 21, QImage::Format_RGB32);
    mask.fill(Qt::black);
    // Sparse white pixels on black, at odd sizes of 37x21.
    for (int x = 0; x < 37; x += 3) mask.setPixel(x, x % 21, qRgb(255, 255, 255));
    QImage read;
    ASSERT_TRUE(read.loadFromData(encodeMaskGif(mask), "GIF"));
    ASSERT_EQ(read.size(), mask.size());
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37; ++x) EXPECT_EQ(read.pixel(x, y) | 0xFF000000u, mask.pixel(x, y)) << x << "," << y;
}

TEST(SoundPlayer, PlaysByNumberAndIgnoresOthers) {
    ensureApplication();
    SoundPlayer player;
    for (int n = 0; n < SoundPlayer::ClipCount; ++n) {
        // Every clip number below ClipCount has a resource that exists.
        EXPECT_TRUE(QFile::exists(SoundPlayer::clipResource(n))) << n;
        player.play(n);  // never waits, device or not
    }
    // -1 and 5 are passed only to show that the calls return; the test then checks that 5 has no
    // resource path.
    player.play(-1);
    player.play(5);
    player.stopAll();
    EXPECT_TRUE(SoundPlayer::clipResource(5).isEmpty());
}

} // namespace
} // namespace qel
