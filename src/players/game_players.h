#pragma once
// The three game players, gathered so that ComputerPlayer can dispatch by game kind.
// Each game adds its player object here and its entry in table().
#include <array>

#include "players/computer_player.h"

namespace qel {

struct GamePlayers {
    explicit GamePlayers(PlayerFramework& f) : f(f) {}
    std::array<ComputerPlayer::GamePlayer, 3> table();

    PlayerFramework& f;
};

} // namespace qel
