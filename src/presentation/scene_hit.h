#pragma once
// Which element of the scene a click at table pixels (x, y) lands on. Panels shown over the
// table take the click first; among cards the one painted last (on top) wins.
#include "presentation/scene/scene.h"

namespace qel {

enum class HitKind {
    None,
    GameListItem,    // Karticke, index = item
    ModeListItem,    // pm, index = item
    StartOk,         // cmdStart
    CutOption,       // Option1..3, index 0..2
    CutOk,           // cmdSplit
    TrumpOption,     // cad, index = suit
    TrumpOk,         // cmdTrump
    Continue,        // cmdCont
    Next,            // Command3
    PlayedCard,      // Bacam, index
    HandCard,        // Drzim, index
    HelpOk,          // cmdHelp
};

struct SceneHit {
    HitKind kind = HitKind::None;
    int index = 0;
    bool operator==(const SceneHit&) const = default;
};

SceneHit hitScene(const Scene& scene, int x, int y);

// The rectangle of item i of a list, items stacked from the list's top.
struct ItemBox {
    int x, y, width, height;
};
ItemBox listItemBox(const SceneList& list, int item);

} // namespace qel
