#pragma once
// Builds the card pictures of the chosen deck for the current graphics mode: once per deck and
// mode. A folder deck that cannot be read gives way to the built-in deck, with a message.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

#include "presentation/qt/card_pictures.h"

namespace qel {

class DeckMenu;
struct Scene;

// Where a deck's four pictures are and how its faces sit in the grid.
struct DeckSource {
    QString grid, blank, back, mask;
    bool builtIn = false;
};

class DeckPreparation {
public:
    explicit DeckPreparation(DeckMenu& menu, QString decksFolder = defaultDecksFolder());

    // Decks/ beside the program.
    static QString defaultDecksFolder();
    // The built-in deck's pictures inside the program.
    static DeckSource builtInSource();
    DeckSource folderSource(int deck) const;

    // Builds the pictures for deck d unless they were built for d and this mode already.
    // Returns true when it built them.
    bool prepareDeck(int deck, int graphicsMode, double modeScale);

    const CardPictures& pictures() const { return pictures_; }
    int loadedDeck() const { return loadedDeck_; }
    int loadedDeckMode() const { return loadedDeckMode_; }

    // The message box; told when a folder deck fell back to the built-in one.
    std::function<void(const std::string&)> showMessage;
    // When set, its hand and table card controls take the card size.
    Scene* scene = nullptr;

private:
    bool prepareFolderDeck(int deck, int graphicsMode, double factor);
    void prepareBuiltInDeck(int graphicsMode, double factor);
    void finishDeckPictures(std::array<QImage, CardPictures::PictureCount>& pictures, QImage mask, int graphicsMode,
                            double factor, bool builtIn);

    DeckMenu& menu_;
    QString decksFolder_;
    CardPictures pictures_;
    int loadedDeck_ = -1;
    int loadedDeckMode_ = -1;
};

// The faces of a grid, each pasted on a copy of the blank. Null parts are skipped: without a
// blank the face is the bare grid cell.
QImage composeFace(const QImage& grid, const QImage& blank, int card, bool builtIn);

} // namespace qel
