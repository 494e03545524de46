#pragma once
// The Briscola computer player: an analysis of the position, then one ordered list of rules
// (following or leading, then common), a random slot, and two final corrections.
#include <array>
#include <string_view>

#include "players/card_set.h"
#include "players/framework.h"

namespace qel {

// Facts about the position that every Briscola rule reads, all relative to the mover seat.
struct BriscolaAnalysis {
    CardSet knownCard;  // played, in the mover's hand, or the bottom card
    std::array<bool, 4> isTrump{};
    std::array<int, 4> highKind{};           // 2 ace, 1 three, 0 otherwise
    std::array<bool, 4> highCardOut{};       // a side card whose suit's ace or three is still out
    int aceThreeCount = 0;
    int trumpCount = 0;
    int sideAceThreeCount = 0;
    bool ledSuitAceThree = false;
    int topTrumpSlot = EmptySlot;
    Card highestLiveTrump = EmptySlot;
    Card secondLiveTrump = EmptySlot;
    Card highestFreeTrump = EmptySlot;
    Card secondFreeTrump = EmptySlot;
    Card answerTrump = EmptySlot;
    bool trumpOutstanding = false;
    bool finalDraw = false;  // after this trick the talon runs out
};

// Which rule chose the slot of the last decision.
struct BriscolaDecision {
    int slot = EmptySlot;
    std::string_view listRule;    // the L, F or C rule that chose; "C12" for the random slot
    std::string_view correction;  // "K1", "K2a" .. "K2e" when a final correction changed the slot
    std::string_view lastRule() const { return correction.empty() ? listRule : correction; }
};

class BriscolaPlayer {
public:
    explicit BriscolaPlayer(PlayerFramework& framework) : f(framework) {}

    void AnalyseBriscola();
    int ChooseBriscolaCard();

    const BriscolaAnalysis& analysis() const { return a; }
    const BriscolaDecision& decision() const { return d; }
    std::string_view lastRule() const { return d.lastRule(); }

private:
    PlayerFramework& f;
    BriscolaAnalysis a;
    BriscolaDecision d;
};

} // namespace qel
