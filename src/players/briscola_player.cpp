#include "players/game_players.h"

namespace qel {

// No Briscola player yet: an empty entry lets the flow's random fallback answer.
ComputerPlayer::GamePlayer makeBriscolaPlayer(PlayerFramework&) { return {}; }

} // namespace qel
