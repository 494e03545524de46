#include "players/game_players.h"

namespace qel {

// No Tressette player yet: an empty entry lets the flow's random fallback answer.
ComputerPlayer::GamePlayer makeTressettePlayer(PlayerFramework&) { return {}; }

} // namespace qel
