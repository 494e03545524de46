#pragma once
// Writes a deck in the folder layout that the program reads (deck.jpg, bd.jpg, rv.jpg, mv.gif):
// the built-in deck exported as a template for custom decks, and sample decks for tests.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace qel {

struct FolderDeckPictures {
    QImage grid;   // 10 x 4 faces, each cell (width / 10) x (height / 4)
    QImage blank;  // card size
    QImage back;   // card size
    QImage mask;   // card size; white outside the card
};

// Creates the folder if needed. Returns false when a file could not be written.
bool writeFolderDeck(const QString& folder, const FolderDeckPictures& deck);

// A two-colour GIF (white where the picture is white, black elsewhere); Qt reads GIF files but
// has no writer for them.
QByteArray encodeMaskGif(const QImage& mask);

} // namespace qel
