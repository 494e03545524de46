// ChooseBriscolaCard: analysis, the rule list, the random slot and the final corrections.
#include "players/briscola_player.h"

#include <memory>

#include "players/briscola_rules.h"
#include "players/game_players.h"

namespace qel {
namespace {

bool holdsAnyCard(const PlayerFramework& f) {
    for (int k = 0; k < f.handSlots(); ++k)
        if (f.moverCard(k) != EmptySlot) return true;
    return false;
}

} // namespace

int BriscolaPlayer::ChooseBriscolaCard() {
    d = BriscolaDecision{};
    AnalyseBriscola();
    // An empty hand has nothing to choose; the random slot below would never find a card.
    if (!holdsAnyCard(f)) return EmptySlot;

    BriscolaTerms x(f, a);
    int slot = f.s.trickCount > 0 ? firstFollowingRule(x, d.listRule) : firstLeadingRule(x, d.listRule);
    if (slot == EmptySlot) slot = firstCommonRule(x, d.listRule);
    if (slot == EmptySlot) {
        d.listRule = "C12";
        do {
            slot = f.randomBelow(f.handSlots());
        } while (f.moverCard(slot) == EmptySlot);
    }

    // The corrections read the same analysis and the same row: the rules draw random numbers
    // but change nothing of the position, so reading it again would find the same facts. Only
    // the rules' draws start afresh.
    x.draw = BriscolaDraws{};
    // A correction is named in the decision only when it changes the slot.
    std::string_view name;
    if (const int k1 = briscolaCorrectionK1(x, name); k1 != EmptySlot && k1 != slot) {
        slot = k1;
        d.correction = name;
    }
    if (const int k2 = briscolaCorrectionK2(x, slot, name); k2 != EmptySlot && k2 != slot) {
        slot = k2;
        d.correction = name;
    }

    d.slot = slot;
    return slot;
}

ComputerPlayer::GamePlayer makeBriscolaPlayer(PlayerFramework& f) {
    auto player = std::make_shared<BriscolaPlayer>(f);
    return {[player] { player->AnalyseBriscola(); }, [player] { return player->ChooseBriscolaCard(); },
            [player] { return player->lastRule(); }};
}

} // namespace qel
