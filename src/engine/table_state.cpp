/*
 * Builds the table state with every card array set to EmptySlot and keeps the variant-derived
 * sizes in step with variantChecked. Each path that changes variantChecked ends in applyVariant.
 */
#include "engine/table_state.h"

#include "engine/options.h"

namespace qel {

TableState::TableState() {
    hands.fill(EmptySlot);
    for (auto& row : seatHands) row.fill(EmptySlot);
    deck.fill(EmptySlot);
    shuffleScratch.fill(EmptySlot);
    trick.fill(EmptySlot);
    applyVariant();
}

void TableState::applyVariant() {
    const bool first = variantChecked[0];
    // The first variant gives Briscola trick size 2, last slot 2 and a target of 93. Otherwise
    // these are 4, 3 and 123.
    briscolaTrickSize = first ? 2 : 4;
    briscolaLastSlot = first ? 2 : 3;
    tressetteTarget = first ? 93 : 123;
}

void TableState::setVariantFromPeer(int index) {
    // An index other than 0 or 1 is ignored, and the variant stays as it was.
    if (index < 0 || index > 1) return;
    variantChecked[index] = true;
    variantChecked[1 - index] = false;
    applyVariant();
}

int TableState::handLength() const {
    if (playerMode == PlayerMode::Network4) return 10;
    // Two-player Briscola plays DeckSize divided by the trick size.
    return game == GameKind::Briscola ? DeckSize / briscolaTrickSize : 20;
}

void loadVariantOptions(TableState& state, const Options& options, GameKind game) {
    state.onVictoryBreak = options.op23.checked;
    if (game == GameKind::Tressette) {
        state.variantChecked = {options.op222[0].checked, options.op222[1].checked};
    } else {
        state.variantChecked = {options.op111[0].checked, options.op111[1].checked};
    }
    state.applyVariant();
}

} // namespace qel
