#pragma once
// Card-name tooltips on the hand cards, the card under the talon and the cards on the table.
namespace qel {

struct Scene;
struct TableState;

struct TooltipOptions {
    bool showCardTooltips = false;   // "Show cards tooltips"
    bool oppositeHandShown = false;  // "Learn mode" or "Computer instead of you" ticked
};

// Run after each change of a hand and when the option changes.
void refreshHandTooltips(Scene& scene, const TableState& state, const TooltipOptions& options);

// Every visible card on the table gets its name while the option is on.
void refreshTableTooltips(Scene& scene, const TooltipOptions& options);

} // namespace qel
