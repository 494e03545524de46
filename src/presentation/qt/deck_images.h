#pragma once
// Reading deck pictures (from a deck folder or the program's resources) and the two picture
// operations of the deck preparation: shrinking and turning a quarter turn.
#include <QImage>
#include <QSize>
#include <QString>

namespace qel {

// Deck pictures come from outside; anything larger is refused rather than decoded.
inline constexpr int MaxCardSide = 1024;
inline constexpr int MaxGridWidth = 10 * MaxCardSide;
inline constexpr int MaxGridHeight = 4 * MaxCardSide;

// Decodes a picture file by its content (a JPEG named .gif still loads). A missing, empty,
// unreadable or oversized file gives a null image.
QImage loadDeckImage(const QString& path, QSize maxSize);

// The shrink factor of the card pictures: none in mode 4, where the files are used as they are.
double cardShrinkFactor(int graphicsMode, double modeScale);
// Width and height times factor, to the nearest whole pixel (at least 1), averaged.
QImage shrinkPicture(const QImage& source, double factor);

// The target gets the source's height as width and width as height and receives the source
// turned a quarter turn: source pixel (x, y) goes to (y, w - 1 - x). Returns false, leaving the
// target as it was, when the source is empty.
bool turnQuarter(QImage& target, const QImage& source);

// True for the pixels of a mask that let the table show through.
bool isMaskTransparent(QRgb pixel);

} // namespace qel
