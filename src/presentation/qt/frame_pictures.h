#pragma once
// The pictures of the window's own frame: title bar ends and middle, minimise and close.
#include <QPixmap>

namespace qel {

struct FramePictures {
    QPixmap ul;    // left end of the title bar (71 x 26); the right end is it mirrored
    QPixmap um;    // middle piece (6 x 26), stretched
    QPixmap min;   // 20 x 19
    QPixmap clos;  // 19 x 19
    QPixmap ball;  // 20 x 20 turn marker

    static FramePictures draw();
};

} // namespace qel
