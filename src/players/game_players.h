#pragma once
// Each game's player, made for one framework. ComputerPlayer dispatches to them by game kind.
#include "players/computer_player.h"

namespace qel {

ComputerPlayer::GamePlayer makeBriscolaPlayer(PlayerFramework& f);
ComputerPlayer::GamePlayer makeTressettePlayer(PlayerFramework& f);
ComputerPlayer::GamePlayer makeMadrassoPlayer(PlayerFramework& f);

} // namespace qel
