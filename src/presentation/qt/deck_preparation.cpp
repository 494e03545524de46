/*
 * Turns a deck's face grid, blank, back and mask into the card picture set for one graphics mode
 * and hands it to CardPictures. prepareDeck decides whether a build is needed and picks the
 * built-in or the folder path. Both paths compose and shrink the faces and end in
 * finishDeckPictures, which adds the sideways back and masks and gives the card size to the scene.
 * A folder deck that fails any check is replaced by the built-in deck and reported through
 * showMessage.
 */
#include "presentation/qt/deck_preparation.h"

#include <QCoreApplication>
#include <QPainter>

#include "presentation/deck_menu.h"
#include "presentation/table_layout.h"
#include "presentation/qt/deck_images.h"

// The built-in deck lives in a static library; this makes sure its resources are linked in.
static void initDeckResources() { Q_INIT_RESOURCE(resources_deck); }

namespace qel {

namespace {

// The built-in grid: faces of 129 x 256 every 128 x 255 pixels, pasted at (13, 12).
constexpr QSize builtInFace(129, 256);
constexpr QPoint builtInStep(128, 255);
constexpr QPoint builtInPaste(13, 12);

const QSize cardLimit(MaxCardSide, MaxCardSide);
const QSize gridLimit(MaxGridWidth, MaxGridHeight);

// A back or mask far from the blank's size belongs to some other deck or is no card at all.
bool sizeNear(QSize size, QSize reference) {
    // Each side must lie between half and twice the reference: for a 71-wide blank, widths 36 to
    // 142 pass.
    return size.width() * 2 >= reference.width() && size.width() <= reference.width() * 2 &&
           size.height() * 2 >= reference.height() && size.height() <= reference.height() * 2;
}

// Rounds off the right-hand corners of the built-in mask at the size of mode 2.
void curveBuiltInCorners(QImage& mask) {
    const int w = mask.width();
    const int h = mask.height();
    // This guard keeps every point set below, including y = 6, inside the mask.
    if (w < 7 || h < 7) return;
    const QPoint top[6] = {{w - 1, 5}, {w - 1, 6}, {w - 4, 2}, {w - 5, 1}, {w - 6, 1}, {w - 2, 4}};
    for (const QPoint& p : top) {
        mask.setPixel(p, qRgb(255, 255, 255));
        // Each point is mirrored to the bottom corner as row h - y; white makes it transparent by
        // isMaskTransparent.
        mask.setPixel(p.x(), h - p.y(), qRgb(255, 255, 255));
    }
}

} // namespace

QImage composeFace(const QImage& grid, const QImage& blank, int card, bool builtIn) {
    QSize cell;
    QPoint origin;
    if (builtIn) {
        cell = builtInFace;
        // Built-in faces overlap by one pixel: card 13 starts at (3*128, 1*255) = (384, 255) and
        // is 129 x 256.
        origin = QPoint(builtInStep.x() * (card % 10), builtInStep.y() * (card / 10));
    } else {
        cell = QSize(grid.width() / 10, grid.height() / 4);
        // Folder grids are split evenly: a 710 x 1000 grid gives 71 x 250 cells, and card 13
        // starts at (213, 250).
        origin = QPoint(cell.width() * (card % 10), cell.height() * (card / 10));
    }
    const QImage face = grid.isNull() ? QImage() : grid.copy(QRect(origin, cell));
    if (blank.isNull()) return face;
    QImage picture = blank.copy();
    if (face.isNull()) return picture;
    const QPoint at = builtIn ? builtInPaste
                              : QPoint((blank.width() - cell.width()) / 2, (blank.height() - cell.height()) / 2);
    QPainter painter(&picture);
    painter.drawImage(at, face);
    return picture;
}

DeckPreparation::DeckPreparation(DeckMenu& menu, QString decksFolder)
    : menu_(menu), decksFolder_(std::move(decksFolder)) {
    // Registers the built-in resources before any ":/deck/" path is read.
    initDeckResources();
}

QString DeckPreparation::defaultDecksFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Decks");
}

DeckSource DeckPreparation::builtInSource() {
    return {":/deck/deck.png", ":/deck/bd.png", ":/deck/rv.png", ":/deck/mv.png", true};
}

DeckSource DeckPreparation::folderSource(int deck) const {
    const QString folder = decksFolder_ + '/' + QString::fromStdString(menu_.folderName(deck)) + '/';
    return {folder + "deck.jpg", folder + "bd.jpg", folder + "rv.jpg", folder + "mv.gif", false};
}

bool DeckPreparation::prepareDeck(int deck, int graphicsMode, double modeScale) {
    // An invalid deck number is treated as the built-in deck.
    if (!DeckMenu::isDeck(deck)) deck = DeckMenu::BuiltInDeck;
    menu_.tickOnly(deck);
    if (deck == loadedDeck_ && graphicsMode == loadedDeckMode_ && pictures_.isReady()) return false;
    // The mode is recorded now; loadedDeck_ is set only at the end, after the fallback has settled
    // which deck loaded.
    loadedDeckMode_ = graphicsMode;
    const double factor = cardShrinkFactor(graphicsMode, modeScale);
    if (deck == DeckMenu::BuiltInDeck) {
        prepareBuiltInDeck(graphicsMode, factor);
    } else if (!prepareFolderDeck(deck, graphicsMode, factor)) {
        // The message is taken before the built-in build and shown only after the built-in
        // pictures are in place.
        const std::string message = menu_.fallBackToBuiltIn(deck);
        prepareBuiltInDeck(graphicsMode, factor);
        deck = DeckMenu::BuiltInDeck;
        if (showMessage) showMessage(message);
    }
    // The deck that actually loaded is stored, so a failed folder deck is saved as the built-in
    // one.
    menu_.storeDeck(deck);
    loadedDeck_ = deck;
    return true;
}

bool DeckPreparation::prepareFolderDeck(int deck, int graphicsMode, double factor) {
    const DeckSource source = folderSource(deck);
    const QImage grid = loadDeckImage(source.grid, gridLimit);
    // A grid under 10 x 4 pixels would give empty cells; a null grid also fails here, because its
    // size is 0 x 0.
    if (grid.width() < 10 || grid.height() < 4) return false;
    const QImage blank = loadDeckImage(source.blank, cardLimit);
    // The blank sets the card size, so back and mask are judged against it.
    if (blank.isNull() || !cardSizeShowable(blank.width(), blank.height())) return false;
    const QImage back = loadDeckImage(source.back, cardLimit);
    if (back.isNull() || !sizeNear(back.size(), blank.size())) return false;
    const QImage mask = loadDeckImage(source.mask, cardLimit);
    if (mask.isNull() || !sizeNear(mask.size(), blank.size())) return false;

    std::array<QImage, CardPictures::PictureCount> pictures;
    // Faces take indices 0 to FaceCount - 1; the back and the sideways back have their own
    // indices.
    for (int card = 0; card < CardPictures::FaceCount; ++card) {
        pictures[static_cast<std::size_t>(card)] = shrinkPicture(composeFace(grid, blank, card, false), factor);
    }
    pictures[CardPictures::BackIndex] = shrinkPicture(back, factor);
    finishDeckPictures(pictures, mask, graphicsMode, factor, false);
    return true;
}

// Inside the program nothing should fail; if a picture does, that step is skipped.
void DeckPreparation::prepareBuiltInDeck(int graphicsMode, double factor) {
    // Nothing is checked here: composeFace returns whatever parts exist, and a null back leaves
    // the sideways back null.
    const DeckSource source = builtInSource();
    const QImage grid = loadDeckImage(source.grid, gridLimit);
    const QImage blank = loadDeckImage(source.blank, cardLimit);
    std::array<QImage, CardPictures::PictureCount> pictures;
    for (int card = 0; card < CardPictures::FaceCount; ++card) {
        pictures[static_cast<std::size_t>(card)] = shrinkPicture(composeFace(grid, blank, card, true), factor);
    }
    pictures[CardPictures::BackIndex] = shrinkPicture(loadDeckImage(source.back, cardLimit), factor);
    finishDeckPictures(pictures, loadDeckImage(source.mask, cardLimit), graphicsMode, factor, true);
}

void DeckPreparation::finishDeckPictures(std::array<QImage, CardPictures::PictureCount>& pictures, QImage mask,
                                         int graphicsMode, double factor, bool builtIn) {
    QImage sideways;
    // The sideways back is turned from the already shrunk back and framed with a one-pixel grey
    // border.
    if (turnQuarter(sideways, pictures[CardPictures::BackIndex])) {
        QPainter painter(&sideways);
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, sideways.width() - 1, sideways.height() - 1);
    }
    pictures[CardPictures::SidewaysBackIndex] = sideways;

    // In mode 4 the mask keeps its file size, like the unshrunk faces; otherwise it shrinks by the
    // same factor as the cards.
    if (graphicsMode != 4) mask = shrinkPicture(mask, factor);
    if (builtIn && graphicsMode == 2) curveBuiltInCorners(mask);
    QImage sidewaysMask;
    // A null mask leaves sidewaysMask null, because turnQuarter refuses empty sources.
    turnQuarter(sidewaysMask, mask);

    pictures_.set(std::move(pictures), mask, sidewaysMask);
    // Card controls get the new size only when a scene is attached.
    if (scene) applyCardSize(*scene, pictures_.cardSize().width(), pictures_.cardSize().height());
}

} // namespace qel
