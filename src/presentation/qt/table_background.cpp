#include "presentation/qt/table_background.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "presentation/backgrounds.h"
#include "presentation/qt/wood_textures.h"

namespace qel {

namespace {

QImage tiled(const QImage& tile, PixelSize area) {
    QImage image(area.width, area.height, QImage::Format_RGB32);
    QPainter p(&image);
    for (int y = 0; y < area.height; y += tile.height())
        for (int x = 0; x < area.width; x += tile.width()) p.drawImage(x, y, tile);
    return image;
}

// A JPEG cut short still decodes (the missing rows come out grey); a picture that does not
// end with its end marker is refused as unreadable instead of being shown half grey.
bool jpegComplete(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 4) return false;
    const QByteArray head = file.read(2);
    if (head != QByteArray("\xFF\xD8", 2)) return true;  // not a JPEG
    // Some writers pad after the end marker; look for it near the end.
    const qint64 tail = std::min<qint64>(file.size(), 4096);
    file.seek(file.size() - tail);
    return file.read(tail).contains(QByteArray("\xFF\xD9", 2));
}

} // namespace

const QImage& TableBackground::wood(int index) {
    QImage& slot = wood_[index == 1 ? 1 : 0];
    if (slot.isNull()) slot = index == 1 ? drawWood2() : drawWood1();
    return slot;
}

void TableBackground::paintWood(int index) { image_ = tiled(wood(index), largestTableArea()); }

CustomBackgroundResult TableBackground::paintCustom(const QString& path, int graphicsMode, bool stretch) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid()) return CustomBackgroundResult::LoadError;
    switch (checkCustomPictureSize({size.width(), size.height()})) {
    case CustomPictureFit::TooSmall: return CustomBackgroundResult::TooSmall;
    case CustomPictureFit::TooBig: return CustomBackgroundResult::TooBig;
    case CustomPictureFit::Fits: break;
    }
    QImage picture;
    if (!reader.read(&picture) || picture.size() != size || !jpegComplete(path)) return CustomBackgroundResult::LoadError;
    if (stretch) {
        const PixelSize source = customSourceArea({size.width(), size.height()});
        const PixelSize target = customTargetArea(graphicsMode);
        image_ = picture.copy(0, 0, source.width, source.height)
                     .scaled(target.width, target.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    } else {
        image_ = picture.convertToFormat(QImage::Format_RGB32);
    }
    return CustomBackgroundResult::Painted;
}

} // namespace qel
