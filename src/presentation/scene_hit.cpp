/*
 * Resolves a click at table pixels to a SceneHit by testing layers from the top down: the help
 * page, the start screen, the cut and trump panels, the two command buttons, then the played and
 * hand cards. Top-level elements must be both visible and enabled. Controls inside a panel are
 * tested only for bounds and enabled, because their panel's visibility has already been checked.
 * List items are found by slicing the list's height evenly with listItemBox.
 */
#include "presentation/scene_hit.h"

#include <algorithm>

namespace qel {

namespace {

// Bounds are half-open, so a pixel at x + width is outside and two adjacent elements never both
// claim the same point.
bool inside(const SceneElement& e, int x, int y) {
    return e.visible && x >= e.x && x < e.x + e.width && y >= e.y && y < e.y + e.height;
}

bool clickable(const SceneElement& e, int x, int y) { return e.enabled && inside(e, x, y); }

// Controls inside a panel show whenever their panel shows.
bool insideChild(const SceneElement& e, int x, int y) {
    return x >= e.x && x < e.x + e.width && y >= e.y && y < e.y + e.height;
}
bool clickableChild(const SceneElement& e, int x, int y) { return e.enabled && insideChild(e, x, y); }

// Returns -1 outside the list or when the list is disabled. Because listItemBox divides the height
// with integer division, the few pixels below the last band answer -1: a height of 50 with 3 items
// gives bands of 16 that end at 48.
int listItemAt(const SceneList& list, int x, int y) {
    if (!insideChild(list.element, x, y) || !list.element.enabled) return -1;
    for (int i = 0; i < static_cast<int>(list.items.size()); ++i) {
        const ItemBox b = listItemBox(list, i);
        if (y >= b.y && y < b.y + b.height) return i;
    }
    return -1;
}

// The game list is tested before the mode list and the start button, so a point where they overlap
// goes to the game list.
SceneHit hitStartScreen(const Scene& s, int x, int y) {
    if (int i = listItemAt(s.Karticke, x, y); i >= 0) return {HitKind::GameListItem, i};
    if (int i = listItemAt(s.pm, x, y); i >= 0) return {HitKind::ModeListItem, i};
    if (clickableChild(s.cmdStart, x, y)) return {HitKind::StartOk, 0};
    return {};
}

SceneHit hitSplitPanel(const Scene& s, int x, int y) {
    // Index k 0..2 in the hit stands for Option1..Option3.
    const SceneOption* options[3] = {&s.Option1, &s.Option2, &s.Option3};
    for (int k = 0; k < 3; ++k)
        if (clickableChild(options[k]->element, x, y)) return {HitKind::CutOption, k};
    if (clickableChild(s.cmdSplit, x, y)) return {HitKind::CutOk, 0};
    return {};
}

SceneHit hitTrumpPanel(const Scene& s, int x, int y) {
    for (int k = 0; k < 4; ++k)
        if (clickableChild(s.cad[static_cast<std::size_t>(k)].element, x, y)) return {HitKind::TrumpOption, k};
    if (clickableChild(s.cmdTrump, x, y)) return {HitKind::TrumpOk, 0};
    return {};
}

} // namespace

// An empty list counts as one item, so the division never divides by zero. Item 2 of a 60-high
// list of 3 items at y 100 gets y 140 and height 20.
ItemBox listItemBox(const SceneList& list, int item) {
    const int count = std::max<int>(1, static_cast<int>(list.items.size()));
    const int h = list.element.height / count;
    return {list.element.x, list.element.y + item * h, list.element.width, h};
}

SceneHit hitScene(const Scene& s, int x, int y) {
    // The help page lies over everything else; only its "OK" answers on it.
    if (inside(s.picHelp, x, y)) return clickableChild(s.cmdHelp, x, y) ? SceneHit{HitKind::HelpOk, 0} : SceneHit{};
    // The start screen covers the table while it shows.
    if (s.picIsland.visible) return inside(s.picIsland, x, y) ? hitStartScreen(s, x, y) : SceneHit{};
    // A shown cut or trump panel keeps every click inside it, even one that misses all its
    // controls, so the cards beneath never receive it.
    if (inside(s.picSplit, x, y)) return hitSplitPanel(s, x, y);
    if (inside(s.picTrump, x, y)) return hitTrumpPanel(s, x, y);
    if (clickable(s.cmdCont, x, y)) return {HitKind::Continue, 0};
    if (clickable(s.Command3, x, y)) return {HitKind::Next, 0};
    // Cards are scanned from the last index down, since a later card is painted over earlier ones
    // and takes the overlapping click.
    for (int n = static_cast<int>(s.Bacam.size()) - 1; n >= 0; --n)
        if (clickable(s.Bacam[static_cast<std::size_t>(n)], x, y)) return {HitKind::PlayedCard, n};
    for (int i = static_cast<int>(s.Drzim.size()) - 1; i >= 0; --i)
        if (clickable(s.Drzim[static_cast<std::size_t>(i)], x, y)) return {HitKind::HandCard, i};
    return {};
}

} // namespace qel
