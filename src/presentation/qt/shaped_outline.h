#pragma once
// Shaped outlines from pictures: every pixel that is not the key colour belongs to the shape,
// gathered row by row from runs of such pixels. Gives the chat window its outline and the
// transparent-cornered buttons their corners.
#include <QColor>
#include <QImage>
#include <QRegion>

namespace qel {

QRegion regionOutsideKey(const QImage& picture, QColor key);

} // namespace qel
