#pragma once
// The Madrasso player's rule lists in the order they are tried.
#include <array>

#include "players/madrasso_player.h"

namespace qel {

struct MadrassoRuleTables {
    static const std::array<MadrassoPlayer::Rule, 17> following;  // F1..F17
    static const std::array<MadrassoPlayer::Rule, 23> leading;    // L1..L23
    static const std::array<MadrassoPlayer::Rule, 12> common;     // C1..C12
};

} // namespace qel
