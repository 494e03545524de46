/*
 * Holds the card pictures, their masked versions and a cache of faces turned sideways. set
 * replaces all pictures and masks at once. It masks each picture against the regular outline, or
 * against the sideways outline for the sideways back, and drops any faces turned earlier. picture
 * and sidewaysPicture answer out-of-range card numbers with the back images. applyCardMask draws a
 * picture onto a transparent canvas the size of the mask and clears every pixel the mask marks
 * transparent.
 */
#include "presentation/qt/card_pictures.h"

#include <QPainter>

#include "presentation/qt/deck_images.h"

namespace qel {

const QImage& CardPictures::picture(int card) const {
    if (card < 0 || card >= FaceCount) return back();
    return masked_[static_cast<std::size_t>(card)];
}

const QImage& CardPictures::sidewaysPicture(int card) const {
    if (card < 0 || card >= FaceCount) return sidewaysBack();
    // A face is turned only on first request. If turnQuarter fails, or the face has no picture,
    // the cache stays null and the next call tries again.
    QImage& turned = sidewaysFaces_[static_cast<std::size_t>(card)];
    if (turned.isNull() && !masked_[static_cast<std::size_t>(card)].isNull()) {
        QImage rgb;
        if (turnQuarter(rgb, cardPictures_[static_cast<std::size_t>(card)])) turned = applyCardMask(rgb, sidewaysMask_);
    }
    return turned;
}

const QImage& CardPictures::cardPicture(int index) const {
    // A static empty image lets a bad index still return a reference.
    static const QImage none;
    if (index < 0 || index >= PictureCount) return none;
    return cardPictures_[static_cast<std::size_t>(index)];
}

void CardPictures::set(std::array<QImage, PictureCount> pictures, QImage mask, QImage sidewaysMask) {
    cardPictures_ = std::move(pictures);
    // Faces turned from the previous pictures must not be reused.
    sidewaysFaces_ = {};
    mask_ = mask.convertToFormat(QImage::Format_RGB32);
    sidewaysMask_ = sidewaysMask.convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < PictureCount; ++i) {
        const QImage& outline = i == SidewaysBackIndex ? sidewaysMask_ : mask_;
        masked_[static_cast<std::size_t>(i)] = applyCardMask(cardPictures_[static_cast<std::size_t>(i)], outline);
    }
    ready_ = true;
}

QImage applyCardMask(const QImage& picture, const QImage& mask) {
    // With no mask, the whole picture shows and is only converted.
    if (mask.isNull()) return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The result takes the mask's size. A larger picture is cropped, and a smaller one leaves a
    // transparent border.
    QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (!picture.isNull()) {
        QPainter painter(&out);
        painter.drawImage(QPoint(0, 0), picture);
    }
    const QImage outline = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(outline.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Zero is fully transparent in premultiplied ARGB.
            if (isMaskTransparent(m[x])) row[x] = 0;
        }
    }
    return out;
}

} // namespace qel
