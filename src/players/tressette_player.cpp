#include "players/tressette_player.h"

#include <memory>

#include "players/game_players.h"
#include "players/tressette_terms.h"

namespace qel {
namespace {

// The first rule of the list that picks a slot, and its name.
int firstRuleThatPicks(std::span<const TressetteRule> list, TressetteTerms& x, std::string_view& rule) {
    for (const auto& r : list) {
        const int k = r.pick(x);
        if (k != NoSlot) {
            rule = r.name;
            return k;
        }
    }
    return NoSlot;
}

} // namespace

int TressettePlayer::ChooseTressetteCard() {
    listRule_ = {};
    correction_ = {};
    AnalyseTressette();
    TressetteTerms x(f_, t_);
    int slot = NoSlot;
    if (x.pos() == 1) slot = firstRuleThatPicks(followingRules(), x, listRule_);
    else if (x.pos() == 0) slot = firstRuleThatPicks(leadingRules(), x, listRule_);
    if (slot == NoSlot) slot = firstRuleThatPicks(commonRules(), x, listRule_);

    // The rules draw random numbers but change nothing of the position: the correction reads
    // the same analysis.
    slot = finalCorrection(x, slot, correction_);
    // Every rule picks among legal slots; this guards the promise to the flow all the same.
    if (slot != NoSlot && !x.legal(slot)) {
        listRule_ = {};
        correction_ = {};
        slot = NoSlot;
    }
    return slot;
}

ComputerPlayer::GamePlayer makeTressettePlayer(PlayerFramework& f) {
    auto player = std::make_shared<TressettePlayer>(f);
    ComputerPlayer::GamePlayer g;
    g.analyse = [player] { player->AnalyseTressette(); };
    g.choose = [player] { return player->ChooseTressetteCard(); };
    g.lastRule = [player] { return player->lastRule(); };
    return g;
}

} // namespace qel
