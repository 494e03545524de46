/*
 * Answers the table's request for a computer card on behalf of each seat, choosing by the seat's
 * kind in the run arguments: the wrapped ComputerPlayer for Ai seats, otherwise a uniformly random
 * slot among those the rule allows. Every answer is counted and then checked against
 * rules::mayPlay. An empty or illegal choice, made while some legal slot existed, goes to the
 * invariant log with the location text from where_.
 */
#include "sim_seats.h"

#include <array>

#include "engine/table_rules.h"

namespace qel::sim {

// ai_ is built on the table's own state, host and pacer, so its legality flags and choices follow
// the live table.
SeatPlayers::SeatPlayers(Table& table, const SimArgs& args, InvariantLog& log, std::function<std::string()> where)
    : table_(table), ai_(table.state(), table.host(), table.pacer()), args_(args), log_(log), where_(std::move(where)) {}

int SeatPlayers::ChooseComputerCard() {
    if (onAsked) onAsked();
    const TableState& s = table_.state();
    // Seat 0 takes args.seat0, and any other mover takes args.seat1.
    const SeatKind kind = s.moverSeat == 0 ? args_.seat0 : args_.seat1;
    int slot = EmptySlot;
    if (kind == SeatKind::Ai) {
        slot = ai_.ChooseComputerCard();
    } else {
        // The table checks a computer's slot against the player's legality flags.
        ai_.MarkLegalSlots();
        slot = randomLegalSlot();
    }
    ++decisions;
    checkChoice(slot, kind);
    return slot;
}

Card SeatPlayers::moverCard(int slot) const {
    const TableState& s = table_.state();
    // Slots outside the mover's row yield EmptySlot rather than indexing hands.
    if (slot < 0 || slot >= rules::rowSlots(s)) return EmptySlot;
    return s.hands[static_cast<std::size_t>(s.slotBase(s.moverSeat) + slot)];
}

bool SeatPlayers::legalByRule(int slot) const {
    const TableState& s = table_.state();
    return rules::mayPlay(s, s.moverSeat, slot);
}

int SeatPlayers::randomLegalSlot() {
    std::array<int, 10> legal{};
    int n = 0;
    for (int k = 0; k < rules::rowSlots(table_.state()); ++k)
        if (legalByRule(k)) legal[static_cast<std::size_t>(n++)] = k;
    // The legal slots are collected in order, and randomBelow picks an index into that list; for
    // example, legal slots 1, 4 and 7 give n = 3, and index 2 picks slot 7.
    return n == 0 ? EmptySlot : legal[static_cast<std::size_t>(randomBelow(table_.host(), n))];
}

void SeatPlayers::checkChoice(int slot, SeatKind kind) {
    const TableState& s = table_.state();
    if (s.abortFlag) return;
    // A legal card is the usual answer and needs no further look.
    if (isCard(moverCard(slot)) && legalByRule(slot)) return;
    // Reaching here means the slot is empty or illegal; the fault is logged only if some slot was
    // legal.
    bool anyLegal = false;
    for (int k = 0; k < rules::rowSlots(s) && !anyLegal; ++k) anyLegal = legalByRule(k);
    if (!anyLegal) return;  // nothing to choose from: the flow stops the turn itself
    std::string fault;
    if (!isCard(moverCard(slot))) fault = ", which holds no card";
    else if (!legalByRule(slot))
        fault = " (card " + std::to_string(moverCard(slot)) + ", card led " + std::to_string(s.trick[0]) +
                "), which the rule does not allow";
    if (fault.empty()) return;
    const std::string rule = kind == SeatKind::Ai ? " (ai, rule " + std::string(ai_.lastRule()) + ")" : " (random)";
    log_.report(where_() + ", trick " + std::to_string(s.tricksDone + 1) + ": seat " + std::to_string(s.moverSeat) +
                rule + " chose slot " + std::to_string(slot) + fault);
}

} // namespace qel::sim
