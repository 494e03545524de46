#pragma once
// The answer to the table's question for each seat: the rule player or a uniformly random
// legal card. Each answer is checked against the game's rule before the table's own random
// fallback could hide a fault.
#include <functional>
#include <string>

#include "engine/table.h"
#include "players/computer_player.h"
#include "sim_args.h"
#include "sim_log.h"

namespace qel::sim {

class SeatPlayers : public ComputerPlayerApi {
public:
    SeatPlayers(Table& table, const SimArgs& args, InvariantLog& log, std::function<std::string()> where);

    int ChooseComputerCard() override;
    void MarkLegalSlots() override { ai_.MarkLegalSlots(); }
    bool legalSlot(int slot) const override { return ai_.legalSlot(slot); }

    // Runs each time a seat is asked for its card, before it chooses.
    std::function<void()> onAsked;
    long long decisions = 0;

private:
    Card moverCard(int slot) const;
    bool legalByRule(int slot) const;
    int randomLegalSlot();
    void checkChoice(int slot, SeatKind kind);

    Table& table_;
    ComputerPlayer ai_;
    const SimArgs& args_;
    InvariantLog& log_;
    std::function<std::string()> where_;
};

} // namespace qel::sim
