#pragma once
// The table's short texts beside the cards: who won a finished match with its final score,
// and in a network game whose move or whose Next the table waits for. Composed from the
// table's state in the current language each time the scene changes, so they follow a
// change of language at once.
#include <string>

#include "engine/table.h"

namespace qel {

struct Scene;
struct TableState;

// Empty while no match is over.
std::string matchResultText(const TableState& state);
// Empty outside a connected network game or when the table waits for nothing of a player.
std::string waitingText(const TableState& state, const Scene& scene, bool connected, bool peerNextPending);

// Shows scene.refusalText near the place of the refused action: above the card, beside the
// button. The caller hides it again after a moment.
void showRefusal(Scene& scene, Refusal what, int index);

// Shows or hides scene.matchResult: from "Game over" until the start screen comes back.
void refreshMatchResult(Scene& scene, const TableState& state);

} // namespace qel
