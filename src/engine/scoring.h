#pragma once
// How points read on the score labels.
#include <string>

#include "engine/card.h"

namespace qel {

// The figure a score label was last written from. The flow asks for the scores at every
// throw and gather, but a label's text is built again only when its figure has changed.
class ShownFigure {
public:
    bool shows(int value, GameKind game) const { return known_ && value_ == value && game_ == game; }
    void set(int value, GameKind game) {
        known_ = true;
        value_ = value;
        game_ = game;
    }

private:
    bool known_ = false;
    int value_ = 0;
    GameKind game_{};
};

// Tressette hand scores in thirds: whole points, two blanks, the remaining thirds and "/3".
std::string thirdsText(int thirds);

} // namespace qel
