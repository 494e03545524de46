#include "players/game_players.h"

namespace qel {

// No Madrasso player yet: an empty entry lets the flow's random fallback answer.
ComputerPlayer::GamePlayer makeMadrassoPlayer(PlayerFramework&) { return {}; }

} // namespace qel
