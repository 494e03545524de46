#include "presentation/deck_tooltips.h"

#include "engine/table_state.h"
#include "presentation/deck_names.h"
#include "presentation/scene/scene.h"

namespace qel {

namespace {

// The card under the talon is named in Briscola, and in Madrasso after a real cut, because
// only then does it lie face up.
bool talonBottomShown(const TableState& state) {
    if (state.game == GameKind::Briscola) return true;
    return state.game == GameKind::Madrasso && state.deckCut;
}

// How many hand slots, from 0, carry names.
int namedSlots(const TableState& state, bool oppositeHandShown) {
    const bool briscola = state.game == GameKind::Briscola;
    if (state.playerMode == PlayerMode::Network4) return briscola ? 3 : 10;
    if (briscola) {
        if (oppositeHandShown) return 8;
        return state.variantChecked[0] ? 3 : 4;
    }
    return oppositeHandShown ? 20 : 10;
}

} // namespace

void refreshHandTooltips(Scene& scene, const TableState& state, const TooltipOptions& options) {
    const Card bottom = state.deck[0];
    scene.mj[0].tooltip = talonBottomShown(state) ? cardName(bottom) : std::string();

    for (auto& card : scene.Drzim) card.tooltip.clear();
    if (!options.showCardTooltips) return;

    const int slots = namedSlots(state, options.oppositeHandShown);
    for (int slot = 0; slot < slots && slot < static_cast<int>(scene.Drzim.size()); ++slot) {
        const Card card = state.hands[static_cast<std::size_t>(slot)];
        if (card != EmptySlot) scene.Drzim[static_cast<std::size_t>(slot)].tooltip = cardName(card);
    }
}

void refreshTableTooltips(Scene& scene, const TooltipOptions& options) {
    for (auto& card : scene.Bacam) {
        card.tooltip = options.showCardTooltips && card.visible ? cardName(card.card) : std::string();
    }
}

} // namespace qel
