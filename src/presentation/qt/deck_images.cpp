#include "presentation/qt/deck_images.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace qel {

namespace {

// The most a deck picture file may weigh; the pixel limits keep real ones far below it.
constexpr qint64 MaxPictureFileBytes = 64 << 20;

// A file cut short still decodes, its missing part grey, with no error from the decoder: the
// format's own end mark tells whether all of it is there.
bool pictureFileComplete(const QByteArray& data) {
    const QByteArrayView bytes(data);
    if (bytes.startsWith("\xFF\xD8")) {
        // JPEG: the end-of-image marker, possibly followed by a little padding.
        const qsizetype tail = std::max<qsizetype>(0, bytes.size() - 1024);
        return bytes.sliced(tail).indexOf(QByteArrayView("\xFF\xD9", 2)) >= 0;
    }
    if (bytes.startsWith("\x89PNG")) return bytes.sliced(std::max<qsizetype>(0, bytes.size() - 64)).indexOf("IEND") >= 0;
    if (bytes.startsWith("GIF8")) return bytes.sliced(std::max<qsizetype>(0, bytes.size() - 16)).indexOf(';') >= 0;
    if (bytes.startsWith("BM") && bytes.size() >= 6) {
        const auto b = [&](int i) { return static_cast<quint32>(static_cast<unsigned char>(bytes[i])); };
        const quint32 declared = b(2) | (b(3) << 8) | (b(4) << 16) | (b(5) << 24);
        return declared == 0 || declared <= static_cast<quint32>(bytes.size());
    }
    return true;
}

QByteArray readPictureFile(const QString& path) {
    // A FIFO or device in a deck folder would block or never end.
    if (!path.startsWith(QLatin1Char(':')) && !QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxPictureFileBytes) return {};
    return file.read(MaxPictureFileBytes);
}

} // namespace

QImage loadDeckImage(const QString& path, QSize maxSize) {
    QByteArray data = readPictureFile(path);
    if (data.isEmpty() || !pictureFileComplete(data)) return {};
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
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
    const int width = std::max(1, static_cast<int>(std::lround(source.width() * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(source.height() * factor)));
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
