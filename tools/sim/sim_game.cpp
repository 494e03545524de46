#include "sim_game.h"

namespace qel::sim {

const std::vector<GameSpec>& knownGames() {
    static const std::vector<GameSpec> games = {
        {"briscola", GameKind::Briscola, 0, 120, 0, "points"},
        {"briscola-double", GameKind::Briscola, 1, 120, 0, "points"},
        // 32 thirds of cards and 3 for the last trick; the two remainders always make 2 thirds.
        {"tressette31", GameKind::Tressette, 0, 35, 11, "thirds"},
        {"tressette41", GameKind::Tressette, 1, 35, 11, "thirds"},
        // 120 of cards and 10 for the last trick; marriages go to the match score, not here.
        {"madrasso", GameKind::Madrasso, 0, 130, 0, "points"},
    };
    return games;
}

const GameSpec* findGame(const std::string& name) {
    for (const auto& g : knownGames())
        if (g.name == name) return &g;
    return nullptr;
}

std::string gameNames() {
    std::string out;
    for (const auto& g : knownGames()) out += (out.empty() ? "" : "|") + g.name;
    return out;
}

bool matchEndsInsideHand(const TableState& s) {
    if (s.matchOver) return true;
    for (std::size_t seat = 0; seat < 2; ++seat) {
        if (s.game == GameKind::Tressette && s.handPoints[seat] + 3 * s.matchScore[seat] >= s.tressetteTarget) return true;
        if (s.game == GameKind::Madrasso && s.handPoints[seat] + s.matchScore[seat] > 400) return true;
    }
    return false;
}

} // namespace qel::sim
