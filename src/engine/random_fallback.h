#pragma once
// What the flow does when no computer player answers: the one-second think time on timer 18,
// then random usable slots.
#include "engine/computer_player_api.h"
#include "engine/host.h"
#include "engine/pacer.h"
#include "engine/table_state.h"

namespace qel {

// Without a computer player: waits 1000 ms on timer 18 from now and answers "no choice" (255).
int thinkWithoutPlayer(Pacer& pacer);

// A random slot of the mover (relative to its base) that holds a card and, in Tressette and
// Madrasso, may be played; 255 when the mover holds no usable card.
int randomUsableSlot(const TableState& state, Host& host, const ComputerPlayerApi* player);

// A slot answer the flow can play: in range, holding a card, legal.
bool usableSlot(const TableState& state, const ComputerPlayerApi* player, int slot);

} // namespace qel
