#pragma once
// A small folder deck in the program's layout, for tests: every face a flat colour of its own,
// so a test can tell which grid cell ended up on which card.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include "presentation/qt/deck_folder_writer.h"

namespace qel::testing {

inline QColor sampleFaceColour(int card) {
    return QColor::fromHsv((card % 10) * 36, 255, 120 + (card / 10) * 40);
}

struct SampleDeckSizes {
    QSize cell{40, 80};
    QSize card{60, 104};
};

inline FolderDeckPictures makeSampleDeck(SampleDeckSizes sizes = {}) {
    FolderDeckPictures deck;
    deck.grid = QImage(sizes.cell.width() * 10, sizes.cell.height() * 4, QImage::Format_RGB32);
    QPainter grid(&deck.grid);
    for (int card = 0; card < 40; ++card) {
        grid.fillRect(QRect(QPoint(sizes.cell.width() * (card % 10), sizes.cell.height() * (card / 10)), sizes.cell),
                      sampleFaceColour(card));
    }
    grid.end();
    deck.blank = QImage(sizes.card, QImage::Format_RGB32);
    deck.blank.fill(QColor(250, 250, 240));
    deck.back = QImage(sizes.card, QImage::Format_RGB32);
    deck.back.fill(QColor(20, 40, 160));
    // Black card with its four corner pixels white.
    deck.mask = QImage(sizes.card, QImage::Format_RGB32);
    deck.mask.fill(Qt::black);
    const int w = sizes.card.width() - 1;
    const int h = sizes.card.height() - 1;
    for (QPoint p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)}) deck.mask.setPixel(p, qRgb(255, 255, 255));
    return deck;
}

inline bool writeSampleDeck(const QString& folder, SampleDeckSizes sizes = {}) {
    return writeFolderDeck(folder, makeSampleDeck(sizes));
}

} // namespace qel::testing
