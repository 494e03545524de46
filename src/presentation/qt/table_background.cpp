/*
 * Builds the picture drawn under the table area and leaves it in image_ as RGB32. Wood textures
 * are drawn on first use, cached in two slots and tiled over the largest table area. A custom
 * picture is read from its file and size-checked from its header before it is decoded. It is then
 * either converted as it is or cut to a source area and stretched to the mode's target size.
 */
#include "presentation/qt/table_background.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "presentation/backgrounds.h"
#include "presentation/qt/picture_file.h"
#include "presentation/qt/wood_textures.h"

namespace qel {

namespace {

// Tiles start at the top-left and the last row and column are clipped at the area's edge: with a
// 256-pixel-wide tile, an area 1000 wide gets copies at x 0, 256, 512 and 768, the last showing
// only 232 pixels.
QImage tiled(const QImage& tile, PixelSize area) {
    QImage image(area.width, area.height, QImage::Format_RGB32);
    QPainter p(&image);
    for (int y = 0; y < area.height; y += tile.height())
        for (int x = 0; x < area.width; x += tile.width()) p.drawImage(x, y, tile);
    return image;
}

} // namespace

const QImage& TableBackground::wood(int index) {
    // Any index other than 1 shares the Wood 1 slot, so an unexpected index paints Wood 1.
    QImage& slot = wood_[index == 1 ? 1 : 0];
    if (slot.isNull()) slot = index == 1 ? drawWood2() : drawWood1();
    return slot;
}

void TableBackground::paintWood(int index) { image_ = tiled(wood(index), largestTableArea()); }

CustomBackgroundResult TableBackground::paintCustom(const QString& path, int graphicsMode, bool stretch) {
    QByteArray data = readPictureFile(path);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // QImageReader can report the size from the header alone, so a picture of the wrong size is
    // refused before its pixels are decoded; an invalid size means the data could not be read at
    // all.
    const QSize size = reader.size();
    if (!size.isValid()) return CustomBackgroundResult::LoadError;
    switch (checkCustomPictureSize({size.width(), size.height()})) {
    case CustomPictureFit::TooSmall: return CustomBackgroundResult::TooSmall;
    case CustomPictureFit::TooBig: return CustomBackgroundResult::TooBig;
    case CustomPictureFit::Fits: break;
    }
    QImage picture;
    // A decode that fails, gives a size other than the header's, or comes from a file
    // pictureFileComplete rejects counts as a load error; image_ is left as it was on every
    // refusal.
    if (!reader.read(&picture) || picture.size() != size || !pictureFileComplete(data)) return CustomBackgroundResult::LoadError;
    if (stretch) {
        // Only the top-left source area of the picture is kept, and it is scaled to the target
        // without keeping its aspect ratio.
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
