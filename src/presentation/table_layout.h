#pragma once
// Places every element of the table area (Forma) for a graphics mode. Positions are base
// pixels (those of mode 0) times modeScale, except the few that hang from the bottom edge or
// stay fixed.
#include "engine/card.h"
#include "presentation/graphics_modes.h"
#include "presentation/scene/scene.h"

namespace qel {

struct TableGeometry {
    int graphicsMode = 0;
    double modeScale = 1.0;
    int width = 495;    // Forma, pixels
    int height = 400;
    int cardWidth = 68;  // card pictures of the mode
    int cardHeight = 123;
};

// Card size of the built-in deck in mode 4, where pictures are used unscaled; every other mode
// shrinks it by 0.44 x modeScale.
inline constexpr int BuiltInCardWidth = 155;
inline constexpr int BuiltInCardHeight = 280;
PixelSize cardSizeFor(int mode, int mode4Width = BuiltInCardWidth, int mode4Height = BuiltInCardHeight);
// Whether a deck's card size (its blank at mode 4, where files are used as they are) can be
// laid out on the table: a card far smaller than the built-in one vanishes in mode 0, and one
// far larger covers the other cards and the buttons. From a quarter to twice the built-in card
// in each direction.
bool cardSizeShowable(int mode4Width, int mode4Height);

// The geometry of a mode with the built-in card size.
TableGeometry tableGeometryFor(int mode);

// base x s, rounded to whole pixels.
int scaled(double base, double modeScale);

// Places the labels, buttons and panels of the table area (the element table of the layout).
void layoutTable(Scene& scene, const TableGeometry& g);
// The four-seat diagram: chairs, the table, the turn bars and the two status labels.
void layoutSeatDiagram(Scene& scene, const TableGeometry& g);

// Card places, in table pixels. seat 0 is the user's (bottom) row, seat 1 the opposite one.
// slot is 0-based inside the seat's row.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};
Point handCardPlace(const TableGeometry& g, GameKind game, int seat, int slot);
Point playedCardPlace(const TableGeometry& g, GameKind game, int position, bool fourPlayers);
Point talonPlace(const TableGeometry& g, GameKind game);
// The bottom card of the talon: lying sideways it is centred under the pile; standing upright
// (the Briscola trump) it peeks out to the right of the pile.
Point bottomCardPlace(const TableGeometry& g, GameKind game);
Point uprightBottomCardPlace(const TableGeometry& g, GameKind game);
Point lastCardsSignPlace(const TableGeometry& g, GameKind game);

// The network status line ("Your move", "Waiting for ..."), clear of the trick in every mode.
// Four players lay their trick where two players have it, so it stands under the seat
// diagram's labels; two players have it beside the cards, breaking into lines at its width.
void placeStatusText(Scene& scene, const TableGeometry& g, GameKind game, bool fourPlayers);

// Gives every card element its size and, for two-player games, its resting place by index:
// Drzim(i) shows hands[i], Bacam(n) the n-th card of the trick.
void placeCards(Scene& scene, const TableGeometry& g, GameKind game, bool fourPlayers);

} // namespace qel
