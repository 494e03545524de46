#include "players/game_players.h"

namespace qel {

std::array<ComputerPlayer::GamePlayer, 3> GamePlayers::table() {
    return {};  // no game player yet: the flow's random fallback answers
}

} // namespace qel
