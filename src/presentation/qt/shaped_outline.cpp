/*
 * Builds a shape from a picture. Each row is scanned for runs of pixels whose colour differs from
 * the key, each run becomes a rectangle one pixel high, and all the runs are handed to the region
 * in one call.
 */
#include "presentation/qt/shaped_outline.h"

#include <QVector>

namespace qel {

QRegion regionOutsideKey(const QImage& picture, QColor key) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // The alpha byte is forced to full on both sides, so only the colour channels decide whether a
    // pixel is the key.
    const QRgb keyRgb = key.rgb() | 0xff000000u;
    QVector<QRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int start = -1;
        for (int x = 0; x < image.width(); ++x) {
            const bool keyPixel = (line[x] | 0xff000000u) == keyRgb;
            if (!keyPixel && start < 0) start = x;
            // A run ends at a key pixel or at the last column.
            if (start >= 0 && (keyPixel || x == image.width() - 1)) {
                // A run stops before the key pixel, or takes in the last column. For example,
                // non-key pixels at x 2 to 4 followed by a key pixel at x 5 give start 2, end 5
                // and width 3.
                const int end = keyPixel ? x : x + 1;
                runs.push_back(QRect(start, y, end - start, 1));
                start = -1;
            }
        }
    }
    QRegion region;
    region.setRects(runs.constData(), static_cast<int>(runs.size()));
    return region;
}

} // namespace qel
