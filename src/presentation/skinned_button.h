#pragma once
// Skinned push buttons as plain state: the hover, press and release looks of a button in the
// scene, ending the hover look when the mouse moves elsewhere, and which pieces of the skin
// strip make a face of a given width.
#include <vector>

#include "presentation/scene/scene.h"
#include "presentation/scene_hit.h"

namespace qel {

// The skin strip: three faces side by side, each 72 x 24: normal at x 0, hovered at 72,
// pressed at 144. The transparent kind has only normal (x 0) and pressed (x 72).
inline constexpr int ButtonFaceWidth = 72;
inline constexpr int ButtonFaceHeight = 24;

enum class ButtonKind { Plain, Transparent };

// One piece of a face: copied from x `from` of the strip to x `to` of the face, `width` wide.
struct FacePiece {
    int from, to, width;
    bool operator==(const FacePiece&) const = default;
};

// The left end (15 wide), middle tiles (15 wide, every 15 pixels) and right end (16 wide, at
// the face's right edge) of a face as wide as the button.
std::vector<FacePiece> buttonFacePieces(int faceWidth, ButtonLook look, ButtonKind kind = ButtonKind::Plain);
// The caption sits 4 pixels from the top of a normal face and 5 of a hovered or pressed one.
int captionTop(ButtonLook look);

// Mouse over the button: the first move shows the hovered face (when enabled). True when the
// look changed.
bool buttonMouseMove(SceneElement& button);
// Left button pressed on it: the pressed face.
void buttonPress(SceneElement& button);
// Left button released: the normal face again; true when it was released over the button that
// was pressed, that is, a click.
bool buttonRelease(SceneElement& button, bool over);
// The mouse moved elsewhere: a hovered button shows its normal face again.
bool buttonEndHover(SceneElement& button);

// The table's skinned buttons by the hit they answer to; none for other hits.
SceneElement* buttonFor(Scene& scene, HitKind kind);
// Mouse moved to (x, y) on the table: the button under it (if any) is hovered, every other one
// that was hovered returns to normal. True when any look changed.
bool hoverScene(Scene& scene, int x, int y);

} // namespace qel
