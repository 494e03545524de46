#include "presentation/qt/wood_textures.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qel {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Value noise on a lattice that wraps at the picture's edges, so the tiles meet seamlessly.
class TileNoise {
public:
    TileNoise(int cellsX, int cellsY, std::uint32_t seed) : cx_(cellsX), cy_(cellsY), values_(static_cast<std::size_t>(cellsX * cellsY)) {
        std::uint32_t s = seed;
        for (double& v : values_) {
            s = s * 1664525u + 1013904223u;
            v = static_cast<double>(s >> 8) / static_cast<double>(1u << 24);
        }
    }

    // u, v in [0, 1) across the picture.
    double at(double u, double v) const {
        const double x = u * cx_, y = v * cy_;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = smooth(x - x0), fy = smooth(y - y0);
        const double a = cell(x0, y0), b = cell(x0 + 1, y0), c = cell(x0, y0 + 1), d = cell(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double cell(int x, int y) const {
        x = ((x % cx_) + cx_) % cx_;
        y = ((y % cy_) + cy_) % cy_;
        return values_[static_cast<std::size_t>(y * cx_ + x)];
    }
    int cx_, cy_;
    std::vector<double> values_;
};

struct WoodLook {
    int width, height;
    bool across;          // grain runs along x (planks lying across) or along y
    int planks;           // planks side by side across the grain
    double rings;         // grain lines per plank
    QColor light, dark;
    std::uint32_t seed;
};

QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QImage drawWood(const WoodLook& w) {
    QImage image(w.width, w.height, QImage::Format_RGB32);
    // Along the grain the noise changes slowly, across it quickly: long fibres.
    const TileNoise warp(w.across ? 3 : 24, w.across ? 24 : 3, w.seed);
    const TileNoise fibre(w.across ? 6 : 90, w.across ? 90 : 6, w.seed * 7 + 1);
    const TileNoise shade(2, 2, w.seed * 13 + 5);
    for (int y = 0; y < w.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w.width; ++x) {
            const double u = static_cast<double>(x) / w.width, v = static_cast<double>(y) / w.height;
            const double along = w.across ? u : v, acrossGrain = w.across ? v : u;
            const double plankPos = acrossGrain * w.planks;
            const int plank = static_cast<int>(plankPos);
            const double inPlank = plankPos - plank;
            // Each plank has its own ring pattern, bent by the slow noise.
            const double bend = warp.at(u, v) * 2.2 + 0.35 * std::sin(2 * Pi * (along + plank * 0.37));
            const double ring = 0.5 + 0.5 * std::sin(2 * Pi * (inPlank * w.rings + bend + plank * 0.61));
            const double grain = std::pow(ring, 3.0) * 0.55 + fibre.at(u, v) * 0.3 + shade.at(u, v) * 0.15;
            QColor c = mix(w.light, w.dark, grain);
            // A dark seam between planks, a little lighter just beside it.
            const double edge = std::min(inPlank, 1 - inPlank) * (w.across ? w.height : w.width) / w.planks;
            if (edge < 1.0) c = c.darker(185);
            else if (edge < 2.2) c = c.lighter(108);
            line[x] = c.rgb();
        }
    }
    return image;
}

} // namespace

QImage drawWood1() {
    return drawWood({320, 183, true, 3, 2.5, QColor(214, 168, 112), QColor(150, 98, 50), 1234567u});
}

QImage drawWood2() {
    return drawWood({147, 168, false, 3, 3.0, QColor(184, 124, 72), QColor(118, 70, 36), 7654321u});
}

} // namespace qel
