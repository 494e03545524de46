#pragma once
// The table played from the keyboard. A key becomes the same hit a click would be (so a
// refused key is answered exactly as a refused click), or moves only the keyboard focus the
// table shows: the focused start-screen list and the focused card of the own hand.
#include "presentation/scene_hit.h"

namespace qel {

enum class TableKey { Enter, Space, Left, Right, Up, Down, Tab, BackTab, Digit };

// The start screen's focus order: game list, player-mode list, OK.
inline constexpr int StartFocusCount = 3;

// digit: 1..9, 0 for the tenth card (with TableKey::Digit). ownRow: how many slots the own
// hand row has (Drzim 0..ownRow-1). May change scene.startFocus and scene.handFocus.
SceneHit keyHit(Scene& scene, int ownRow, TableKey key, int digit = 0);

} // namespace qel
