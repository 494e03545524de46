#pragma once
// The Tressette computer player: an analysis of the hand and of the cards seen, then one
// ordered rule list (following F1-F11 or leading L1-L39, common C1-C9, final correction K1).
#include <array>
#include <cstdint>
#include <string_view>

#include "players/card_set.h"
#include "players/framework.h"

namespace qel {

// Working values of AnalyseTressette, recomputed at every call and kept between calls.
struct TressetteWork {
    // The mover's row as it stood at the analysis; the rules read it from here instead of the
    // table, and only slots holding a card the mover may play are playable.
    std::array<Card, 10> hand{};
    std::array<bool, 10> playable{};
    std::array<std::uint8_t, 10> candidates{};  // the playable slots, lowest first
    int candidateCount = 0;
    CardSet beating;    // cards of the hand that beat the card winning the trick
    CardSet knownCard;  // played (table included) or in the mover's hand
    std::array<int, 4> ownCount{};
    std::array<int, 4> oppCount{};
    std::array<int, 4> playedCount{};
    std::array<int, 4> strongCount{};        // the mover's twos and threes
    std::array<bool, 4> aceHeld{};
    std::array<int, 4> topSlot{};            // slot of the mover's strongest card, 255 if none
    std::array<int, 4> secondSlot{};
    std::array<Card, 4> topLive{};           // strongest unplayed card of the suit, 255 if none
    std::array<bool, 4> twoThreeOut{};
    std::array<bool, 10> highCardOut{};
    std::array<int, 10> highKind{};
    std::array<std::array<Card, 2>, 2> endCards{};  // [seat][first, second] with 18 tricks done
};

class TressettePlayer {
public:
    explicit TressettePlayer(PlayerFramework& f) : f_(f) {}

    void AnalyseTressette();
    // The slot to play, relative to the mover's hand base; 255 only when the mover holds no card.
    int ChooseTressetteCard();

    const TressetteWork& work() const { return t_; }
    PlayerFramework& framework() { return f_; }
    // The rule that made the last choice: the final correction's step ("K1a".."K1e") when it
    // chose again, else the rule of the list ("F6", "L31", "C9", ...); empty if none.
    std::string_view lastRule() const { return correction_.empty() ? listRule_ : correction_; }
    // The rule of the list that chose before the final correction, and the correction's step.
    std::string_view listRule() const { return listRule_; }
    std::string_view correction() const { return correction_; }

private:
    PlayerFramework& f_;
    TressetteWork t_;
    std::string_view listRule_;
    std::string_view correction_;
};

} // namespace qel
