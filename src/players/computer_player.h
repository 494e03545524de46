#pragma once
// ChooseComputerCard: dispatches to the game's player and holds the one-second think time.
#include <functional>
#include <string_view>

#include "engine/computer_player_api.h"
#include "engine/pacer.h"
#include "players/framework.h"

namespace qel {

class ComputerPlayer : public ComputerPlayerApi {
public:
    ComputerPlayer(TableState& state, Host& host, Pacer& pacer);

    int ChooseComputerCard() override;
    void MarkLegalSlots() override;
    bool legalSlot(int slot) const override;

    // The game's working values (per-suit counts, the trump flags of the mover's slots) and
    // the counts they give, without a choice: every choice analyses the position itself.
    void AnalyseForPlayer();
    // Cards of a suit held by a seat, as far as the mover can know.
    int suitCount(int suit, int seat) const;

    // The game's choice without the think time (simulator, benchmarks).
    int chooseNow();

    PlayerFramework& framework() { return f_; }

    // The rule that decided the last choice of the current game's player ("" if none).
    std::string_view lastRule();

    // Each game registers its player here: analyse, choose, and name the deciding rule.
    struct GamePlayer {
        std::function<void()> analyse;
        std::function<int()> choose;
        std::function<std::string_view()> lastRule;
    };

private:
    GamePlayer& playerFor(GameKind game);

    PlayerFramework f_;
    Pacer& pacer_;
    std::array<GamePlayer, 3> players_;
};

} // namespace qel
