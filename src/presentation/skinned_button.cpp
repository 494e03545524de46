/*
 * Keeps each skinned button's look as state on the scene's SceneElements and builds faces from
 * pieces of the skin strip. hoverScene runs hitScene, maps the hit to a button through buttonFor,
 * sets the hovered item of both start lists, and ends the hover of every other button before
 * starting it on the one under the mouse. miceout records that the mouse was away, so entering or
 * leaving a button changes its look only once. Press and release are separate calls, and only the
 * release reports a click.
 */
#include "presentation/skinned_button.h"

#include <array>
#include <cmath>
#include <utility>

namespace qel {

namespace {

struct FaceOffsets {
    int left, middle, right;
};

// A pressed transparent button takes its offsets from the second face (72) of its two-face strip;
// a pressed plain button takes them from the third face (144).
FaceOffsets offsetsOf(ButtonLook look, ButtonKind kind) {
    switch (look) {
    case ButtonLook::Normal: return {0, 15, 55};
    case ButtonLook::Hovered: return {72, 83, 128};
    case ButtonLook::Pressed: break;
    }
    return kind == ButtonKind::Transparent ? FaceOffsets{72, 83, 128} : FaceOffsets{144, 159, 202};
}

// The buttons in the order their containers are searched (panels over the table first).
std::array<SceneElement*, 6> buttonsOf(Scene& s) {
    return {&s.cmdHelp, &s.cmdStart, &s.cmdSplit, &s.cmdTrump, &s.cmdCont, &s.Command3};
}

} // namespace

std::vector<FacePiece> buttonFacePieces(int faceWidth, ButtonLook look, ButtonKind kind) {
    // The transparent strip has no hovered face, so a hover draws the normal face.
    if (kind == ButtonKind::Transparent && look == ButtonLook::Hovered) look = ButtonLook::Normal;  // no hover look
    const FaceOffsets o = offsetsOf(look, kind);
    std::vector<FacePiece> pieces{{o.left, 0, 15}};
    // For a width of 72, round(4.8) gives 5 tiles at 15, 30, 45, 60 and 75, followed by the right
    // end at 56, 16 wide.
    const int tiles = static_cast<int>(std::lround(faceWidth / 15.0));
    for (int i = 1; i <= tiles; ++i) pieces.push_back({o.middle, 15 * i, 15});
    pieces.push_back({o.right, faceWidth - 16, 16});
    return pieces;
}

int captionTop(ButtonLook look) { return look == ButtonLook::Normal ? 4 : 5; }

bool buttonMouseMove(SceneElement& button) {
    // Once a move has been handled, miceout stays false, so further moves inside the button do
    // nothing until buttonEndHover sets it again. This holds even for a disabled button.
    if (!button.miceout) return false;
    button.miceout = false;
    // A pressed button keeps its pressed face while the mouse moves over it.
    if (!button.enabled || button.look == ButtonLook::Pressed) return false;
    button.look = ButtonLook::Hovered;
    return true;
}

void buttonPress(SceneElement& button) {
    if (button.enabled) button.look = ButtonLook::Pressed;
}

bool buttonRelease(SceneElement& button, bool over) {
    const bool wasPressed = button.look == ButtonLook::Pressed;
    // The release restores the normal face even off the button, so dragging away cancels the click
    // without leaving the pressed face.
    button.look = ButtonLook::Normal;
    return wasPressed && over && button.enabled;
}

bool buttonEndHover(SceneElement& button) {
    if (button.miceout) return false;
    button.miceout = true;
    // A pressed button keeps its pressed face when the mouse leaves during the press.
    if (button.look != ButtonLook::Hovered) return false;
    button.look = ButtonLook::Normal;
    return true;
}

SceneElement* buttonFor(Scene& scene, HitKind kind) {
    switch (kind) {
    case HitKind::StartOk: return &scene.cmdStart;
    case HitKind::CutOk: return &scene.cmdSplit;
    case HitKind::TrumpOk: return &scene.cmdTrump;
    case HitKind::Continue: return &scene.cmdCont;
    case HitKind::Next: return &scene.Command3;
    case HitKind::HelpOk: return &scene.cmdHelp;
    default: return nullptr;
    }
}

bool hoverScene(Scene& scene, int x, int y) {
    const SceneHit hit = hitScene(scene, x, y);
    SceneElement* over = buttonFor(scene, hit.kind);
    // The start screen's lists: the item under the mouse, none elsewhere.
    bool listsChanged = false;
    // Each list takes the hit's index only when the hit is of its kind; otherwise it gets -1,
    // which clears a stale hover.
    for (auto [list, kind] : {std::pair{&scene.Karticke, HitKind::GameListItem}, std::pair{&scene.pm, HitKind::ModeListItem}}) {
        const int hovered = hit.kind == kind ? hit.index : -1;
        if (list->hovered != hovered) listsChanged = true;
        list->hovered = hovered;
    }
    bool changed = false;
    for (SceneElement* b : buttonsOf(scene))
        if (b != over) changed = buttonEndHover(*b) || changed;
    if (over) changed = buttonMouseMove(*over) || changed;
    return changed || listsChanged;
}

} // namespace qel
