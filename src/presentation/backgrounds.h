#pragma once
// The table's backgrounds as rules: which label colours go with which background, which
// custom pictures are accepted, and which part of one is painted at which size.
#include "presentation/app_settings.h"
#include "presentation/graphics_modes.h"
#include "presentation/scene/scene.h"

namespace qel {

inline constexpr int BackgroundWood1 = 0;
inline constexpr int BackgroundWood2 = 1;

// Normal colours over wood (and over a custom picture without "Bright"), bright ones over a
// custom picture with "Bright".
LabelColours labelColoursFor(int background, bool bright);
// recolourLabels: puts the colours of the background into the scene.
void recolourLabels(Scene& scene, int background, bool bright);

enum class CustomPictureFit { Fits, TooSmall, TooBig };
// Custom pictures from 640 x 480 up to 1280 x 1024 are accepted.
CustomPictureFit checkCustomPictureSize(PixelSize picture);

// The largest of 1280 x 1024, 1152 x 864, 1024 x 768, 800 x 600, 640 x 480 that fits inside
// the picture: the top-left part of it that is stretched. 640 x 480 when none fits.
PixelSize customSourceArea(PixelSize picture);
// The screen size a graphics mode is meant for; the stretched picture covers it.
PixelSize customTargetArea(int graphicsMode);

// The table area of the largest mode, which a tiled wood picture covers once for all modes.
PixelSize largestTableArea();

} // namespace qel
