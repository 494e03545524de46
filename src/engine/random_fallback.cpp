/*
 * Stands in for a missing computer player: a one-second think on the think timer, then random
 * slots drawn again and again until one is usable.
 */
#include "engine/random_fallback.h"

#include "engine/table_rules.h"

namespace qel {

int thinkWithoutPlayer(Pacer& pacer) {
    pacer.timer(ThinkTimer).StartTimer();
    pacer.waitTimer(1000, ThinkTimer);
    return EmptySlot;
}

bool usableSlot(const TableState& s, const ComputerPlayerApi* player, int slot) {
    const int mover = s.moverSeat;
    if (slot < 0 || slot >= rules::rowSlots(s)) return false;
    if (!isCard(s.hands[static_cast<std::size_t>(s.slotBase(mover) + slot)])) return false;
    if (s.game == GameKind::Briscola) return true;
    // Briscola accepts any held card. The other games ask the player's legalSlot, or the rules
    // when no player is given.
    return player ? player->legalSlot(slot) : rules::mayPlay(s, mover, slot);
}

int randomUsableSlot(const TableState& s, Host& host, const ComputerPlayerApi* player) {
    // Briscola draws below the hand size (3 or 4), the others below 10.
    const int range = s.game == GameKind::Briscola ? s.briscolaTrickSize + 2 / s.briscolaTrickSize : 10;
    bool any = false;
    for (int k = 0; k < range && !any; ++k) any = usableSlot(s, player, k);
    if (!any) return EmptySlot;  // drawing on would never end
    for (;;) {
        // Nothing stops a rejected slot from being drawn again; the loop ends only on a draw that
        // passes usableSlot.
        const int slot = randomBelow(host, range);
        if (usableSlot(s, player, slot)) return slot;
    }
}

} // namespace qel
