#pragma once
// Readable stand-in card pictures drawn from the card code: the rank letter and the suit letter
// in the suit's colour over a simple suit mark. Used until a deck's pictures are prepared.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include "presentation/qt/card_pictures.h"

namespace qel {

// Fills a picture set of the given card size with stand-in faces, a back and the mask.
void drawPlaceholderCards(CardPictures& pictures, QSize cardSize);

QString placeholderRankText(int card);  // "A", "2" .. "7", "F", "C", "R"
QChar placeholderSuitLetter(int card);  // 'B', 'D', 'C', 'S'
QColor placeholderSuitColour(int card);

} // namespace qel
