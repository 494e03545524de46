#pragma once
// The two wood pictures of the table, drawn in code: "Wood 1" (320 x 183, light oak planks
// lying across) and "Wood 2" (147 x 168, dark walnut standing up). Both tile without seams.
// tools/skingen writes them out as PNG files to look at.
#include <QImage>

namespace qel {

QImage drawWood1();
QImage drawWood2();

} // namespace qel
