#pragma once
// The 42 prepared card pictures of one deck and graphics mode, and the card's outline mask.
//
// For the table window: paint a card with picture(card) (a face 0..39; anything else, such as
// EmptySlot, gives the back), a face-down card with back(), the talon's sideways card with
// sidewaysBack(). These come already cut to the card's outline (transparent corners), sized
// like the mask: cardSize() is the size of every hand and table card control in this mode,
// sidewaysSize() that of the turned card. The unmasked pictures and the masks themselves are
// there for drawing that needs them (the shuffle sprites).
#include <QImage>
#include <QSize>
#include <array>

namespace qel {

class CardPictures {
public:
    static constexpr int FaceCount = 40;
    static constexpr int BackIndex = 40;
    static constexpr int SidewaysBackIndex = 41;
    static constexpr int PictureCount = 42;

    bool isReady() const { return ready_; }

    const QImage& picture(int card) const;
    const QImage& back() const { return masked_[BackIndex]; }
    const QImage& sidewaysBack() const { return masked_[SidewaysBackIndex]; }
    // A face lying turned like the sideways back (the card under the talon); made on first use.
    const QImage& sidewaysPicture(int card) const;

    // cardPictures[index] as prepared, without the mask; index 0..41.
    const QImage& cardPicture(int index) const;
    // White pixels let the table show through.
    const QImage& mask() const { return mask_; }
    const QImage& sidewaysMask() const { return sidewaysMask_; }

    QSize cardSize() const { return mask_.size(); }
    QSize sidewaysSize() const { return sidewaysMask_.size(); }

    // Takes the prepared pictures and cuts each to the outline.
    void set(std::array<QImage, PictureCount> pictures, QImage mask, QImage sidewaysMask);

private:
    std::array<QImage, PictureCount> cardPictures_{};
    std::array<QImage, PictureCount> masked_{};
    mutable std::array<QImage, FaceCount> sidewaysFaces_{};
    QImage mask_;
    QImage sidewaysMask_;
    bool ready_ = false;
};

// The picture inside the mask's outline, sized like the mask, transparent outside.
QImage applyCardMask(const QImage& picture, const QImage& mask);

} // namespace qel
