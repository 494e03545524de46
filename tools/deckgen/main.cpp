// deckgen: draws the built-in "Default Triestine" deck and the nine regional decks, and renders
// contact sheets.
//
//   deckgen --built-in DIR        deck.png, bd.png, rv.png, mv.png for the program's resources
//   deckgen --folder-deck DIR     the same deck as deck.jpg, bd.jpg, rv.jpg, mv.gif (a template
//                                 for a custom deck under Decks/)
//   deckgen --regional DIR        the nine regional decks, each in DIR/<its folder>/
//   deckgen --contact-sheet FILE [--mode M] [--decks DIR --deck D]
//                                 the 42 prepared pictures of a deck in graphics mode M; fails
//                                 when the deck could not be read and the built-in one stood in
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "deck_art.h"
#include "deck_style.h"
#include "engine/settings_store.h"
#include "presentation/deck_menu.h"
#include "presentation/qt/deck_folder_writer.h"
#include "presentation/qt/deck_preparation.h"

namespace {

// modeScale of graphics modes 0..4.
constexpr double modeScales[5] = {1.0, 1.22, 1.68, 1.91, 2.2727273};

int fail(const char* what) {
    std::fprintf(stderr, "deckgen: %s\n", what);
    return 1;
}

int writeBuiltIn(const QString& dir) {
    if (!QDir().mkpath(dir)) return fail("cannot create the output folder");
    const bool ok = deckart::drawFaceGrid().save(dir + "/deck.png") && deckart::drawBlank().save(dir + "/bd.png") &&
                    deckart::drawBack().save(dir + "/rv.png") && deckart::drawMask().save(dir + "/mv.png");
    return ok ? 0 : fail("cannot write the pictures");
}

// The folder layout has no overlap between cells: each cell is exactly one face.
int writeFolder(const QString& dir) {
    QImage grid(deckart::FaceWidth * 10, deckart::FaceHeight * 4, QImage::Format_RGB32);
    grid.fill(deckart::paperColour());
    {
        QPainter p(&grid);
        for (int card = 0; card < 40; ++card)
            p.drawImage(QPoint(deckart::FaceWidth * (card % 10), deckart::FaceHeight * (card / 10)), deckart::drawFace(card));
    }
    const qel::FolderDeckPictures deck{grid, deckart::drawBlank(), deckart::drawBack(), deckart::drawMask()};
    return qel::writeFolderDeck(dir, deck) ? 0 : fail("cannot write the folder deck");
}

int writeRegional(const QString& dir) {
    for (const deckart::DeckStyle& style : deckart::regionalDeckStyles()) {
        const qel::FolderDeckPictures deck{deckart::drawRegionalGrid(style), deckart::drawRegionalBlank(style),
                                           deckart::drawRegionalBack(style), deckart::drawRegionalMask(style)};
        if (!qel::writeFolderDeck(dir + '/' + QString::fromLatin1(style.folder), deck)) {
            return fail("cannot write a regional deck");
        }
    }
    return 0;
}

int writeContactSheet(const QString& file, int mode, const QString& decks, int deckIndex) {
    qel::MemorySettings settings;
    qel::DeckMenu menu(&settings);
    menu.loadCustomDeckNames(decks.toStdString());
    qel::DeckPreparation preparation(menu, decks);
    bool fellBack = false;
    preparation.showMessage = [&fellBack](const std::string& m) {
        std::fprintf(stderr, "message: %s\n", m.c_str());
        fellBack = true;
    };
    if (mode < 0 || mode > 4) mode = 4;
    preparation.prepareDeck(deckIndex, mode, modeScales[mode]);
    if (fellBack) return fail("the deck could not be read");
    const qel::CardPictures& pictures = preparation.pictures();
    const QSize card = pictures.cardSize();
    const QSize side = pictures.sidewaysSize();
    const int gap = 6;
    const int width = 10 * (card.width() + gap) + gap;
    const int height = 5 * (card.height() + gap) + gap;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0, 128, 0));
    QPainter p(&sheet);
    for (int i = 0; i < 40; ++i)
        p.drawImage(QPoint(gap + (card.width() + gap) * (i % 10), gap + (card.height() + gap) * (i / 10)), pictures.picture(i));
    const int y = gap + (card.height() + gap) * 4;
    p.drawImage(QPoint(gap, y), pictures.back());
    p.drawImage(QPoint(2 * gap + card.width(), y), pictures.sidewaysBack());
    p.drawImage(QPoint(3 * gap + card.width() + side.width(), y), pictures.mask());
    p.end();
    QDir().mkpath(QFileInfo(file).absolutePath());
    return sheet.save(file) ? 0 : fail("cannot write the contact sheet");
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto valueOf = [&](const QString& name, const QString& fallback) {
        const int at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
    };
    if (args.contains("--built-in")) return writeBuiltIn(valueOf("--built-in", "."));
    if (args.contains("--folder-deck")) return writeFolder(valueOf("--folder-deck", "."));
    if (args.contains("--regional")) return writeRegional(valueOf("--regional", "."));
    if (args.contains("--contact-sheet")) {
        return writeContactSheet(valueOf("--contact-sheet", "contact.png"), valueOf("--mode", "4").toInt(),
                                 valueOf("--decks", QDir::currentPath()), valueOf("--deck", "0").toInt());
    }
    std::fprintf(stderr, "usage: deckgen --built-in DIR | --folder-deck DIR | --regional DIR | --contact-sheet FILE [--mode M] "
                         "[--decks DIR --deck D]\n");
    return 2;
}
