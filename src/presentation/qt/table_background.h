#pragma once
// The picture under the table area: a wood picture tiled over the table of the largest mode
// (so a change of mode needs no repaint), or the custom picture painted for the current mode.
#include <QImage>
#include <QString>
#include <array>

namespace qel {

enum class CustomBackgroundResult { Painted, TooSmall, TooBig, LoadError };

class TableBackground {
public:
    // index 0 "Wood 1", 1 "Wood 2".
    void paintWood(int index);
    // The picture's size is checked before it is decoded; a refused picture changes nothing.
    // stretch: the top-left part of the largest standard size is stretched over the mode's
    // screen size; otherwise the whole picture is painted as it is.
    CustomBackgroundResult paintCustom(const QString& path, int graphicsMode, bool stretch);

    const QImage& image() const { return image_; }

private:
    const QImage& wood(int index);

    QImage image_;
    std::array<QImage, 2> wood_;  // drawn on first use
};

} // namespace qel
