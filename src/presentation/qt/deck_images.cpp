/*
 * Loads deck pictures from files with size limits checked before and after decoding, and offers
 * the shrink, quarter-turn and mask-test helpers that deck preparation uses. Every loaded picture
 * is converted to 32-bit RGB, so later steps can read its rows as QRgb.
 */
#include "presentation/qt/deck_images.h"

#include "presentation/qt/picture_file.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace qel {

QImage loadDeckImage(const QString& path, QSize maxSize) {
    QByteArray data = readPictureFile(path);
    // An empty read, or data that pictureFileComplete rejects, gives a null image before any
    // decoding starts.
    if (data.isEmpty() || !pictureFileComplete(data)) return {};
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // reader.size() reads only the header, so an oversized picture is refused before its pixels
    // are decoded; when the header gives no size, the check after read() catches it instead.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSize.width() || size.height() > maxSize.height())) return {};
    QImage image;
    if (!reader.read(&image) || image.isNull()) return {};
    if (image.width() > maxSize.width() || image.height() > maxSize.height()) return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

double cardShrinkFactor(int graphicsMode, double modeScale) {
    return graphicsMode == 4 ? 1.0 : 0.44 * modeScale;
}

QImage shrinkPicture(const QImage& source, double factor) {
    if (source.isNull()) return {};
    // Example: a 129 x 256 face at factor 0.44 becomes lround(56.76) = 57 by lround(112.64) = 113.
    const int width = std::max(1, static_cast<int>(std::lround(source.width() * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(source.height() * factor)));
    // At factor 1.0 the image is returned as it is, with no scaling pass.
    if (width == source.width() && height == source.height()) return source;
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool turnQuarter(QImage& target, const QImage& source) {
    if (source.isNull()) return false;
    // Every surface is read as plain 24-bit colour, whatever its depth or palette.
    const QImage pixels = source.convertToFormat(QImage::Format_RGB32);
    const int w = pixels.width();
    const int h = pixels.height();
    QImage turned(h, w, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Source column x becomes target row w - 1 - x, so the source's top edge becomes the
            // left edge: a counter-clockwise turn.
            reinterpret_cast<QRgb*>(turned.scanLine(w - 1 - x))[y] = row[x];
        }
    }
    target = turned;
    return true;
}

bool isMaskTransparent(QRgb pixel) {
    // A little tolerance, for masks saved through a lossy format.
    return qRed(pixel) >= 248 && qGreen(pixel) >= 248 && qBlue(pixel) >= 248;
}

} // namespace qel
