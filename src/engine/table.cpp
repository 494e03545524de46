/*
 * Builds the table over a host, scene and options model, and handles the small steps around the
 * flow. These are installing the animator and network seam, with defaults for null, refusals, card
 * sounds, flag and hand-memory resets, and the menu clicks that change the display. The click
 * handlers read the ticks back, so OptionsModel must flip them first.
 */
#include "engine/table.h"

#include "engine/table_deck.h"
#include "engine/table_rules.h"

namespace qel {

// state_ is declared before pacer_, so the abort flag whose address the pacer keeps belongs to a
// member built ahead of it.
Table::Table(Host& host, Scene& scene, OptionsModel& options)
    : host_(host), scene_(scene), options_(options), pacer_(host, state_.abortFlag) {
    setAnimator(nullptr);
}

void Table::setAnimator(TableAnimator* animator) {
    animator_ = animator ? animator : &defaultAnimator_;
    // Every animator, the default included, is attached afresh with the scene, state and pacer,
    // and with a sound callback that goes through playCardSound's checks.
    animator_->attach({&scene_, &state_, &pacer_, [this](int n) { playCardSound(n); }});
}

void Table::setNetSeam(NetSeam* net) { net_ = net ? net : &defaultNet_; }

void Table::refuse(Refusal what, int index) {
    host_.beep();
    if (onRefused) onRefused(what, index);
}

void Table::playCardSound(int number) {
    // No sound plays while no game is on or after an abort.
    if (soundOn && !state_.noGame && !state_.abortFlag) host_.playSound(number);
}

void Table::resetStartUpFlags() {
    state_.noGame = true;
    state_.matchOver = false;
    state_.trickComplete = false;
    state_.myTurn = false;
    state_.dealPending = false;
    state_.dealing = false;
    state_.throwing = false;
    state_.gameMismatch = false;
    state_.opponentSlot = EmptySlot;
    state_.viewScores = options_.options().op24.checked;
}

void Table::hideAllCards() {
    for (auto& e : scene_.Drzim) e.visible = false;
    for (auto& e : scene_.Bacam) e.visible = false;
    for (auto& e : scene_.mj) e.visible = false;
}

void Table::resetHandMemory() {
    state_.trick.fill(EmptySlot);
    state_.playedFlag.fill(false);
    for (auto& row : state_.seenInHand) row = {false, false};
    for (auto& row : state_.voidSuit) row = {false, false};
    state_.voidDrawCard = {EmptySlot, EmptySlot};
    state_.suitLastLed = {EmptySlot, EmptySlot};
}

int Table::selectedCutOption() const {
    if (scene_.Option1.selected) return CutSplit;
    if (scene_.Option2.selected) return CutDontSplit;
    if (scene_.Option3.selected) return CutTurnRound;
    // With no option selected, the cut is a split.
    return CutSplit;
}

void Table::viewScoresClicked() {
    state_.viewScores = options_.options().op24.checked;
    applyScoreView();
    net_->sendOptions();  // the server's choice holds on both tables
    scene_.changed();
}

void Table::learnModeClicked() {
    applyLearnModeLabel();
    net_->sendOptions();
    scene_.changed();
}

void Table::computerInsteadOfYouClicked() {
    applyScoreView();
    applyLearnModeLabel();
    scene_.changed();
}

void Table::refreshHandTooltips() {
    if (onHandTooltips) onHandTooltips();
}

void Table::refreshTableTooltips() {
    if (onTableTooltips) onTableTooltips();
}

} // namespace qel
