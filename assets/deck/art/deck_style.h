#pragma once
// What sets one regional deck apart from another: its family of suit signs, how its court
// cards are drawn, its rank marks, its colours, its back and its proportions. The nine decks
// that ship with the program are drawn from these descriptions by regional_faces.cpp.
#include <QColor>
#include <QImage>
#include <QSize>
#include <array>
#include <vector>

#include "figure_parts.h"

namespace deckart {

enum class SuitFamily {
    Northern,  // curved swords and straight batons, interlaced on the pip cards
    Spanish,   // straight swords and knotty cudgels, set apart on the pip cards
    French,    // hearts, diamonds, clubs and spades
};

enum class Courts {
    DoubleHeaded,  // half figures, mirrored about the middle
    FullLength,    // one standing figure, or a rider on a whole horse
};

enum class RankMarks {
    None,     // the pips and the figures speak for themselves
    Numbers,  // 1..10 in two corners, the figures counted 8, 9, 10
    French,   // A, 2..7, J, Q, K with a small suit sign, in two corners
};

// The middle of a coin.
enum class CoinDesign { Family, Flower, Sun, Rosette, Star };

enum class BackPattern { Checks, Diamonds, Stripes, Dots, Rays, Tartan, Scales };

// The colours a deck paints its suit signs with.
struct SignColours {
    QColor metal, metalDark;  // coins, cup bands, hilts
    QColor blade, bladeDark;  // swords
    QColor wood, woodDark;    // batons and cudgels
    QColor cup;               // the cup's bowl
    QColor accent;            // coin centres, baton ends
    QColor outline;
};

struct DeckStyle {
    const char* folder;
    SuitFamily family;
    Courts courts;
    RankMarks marks;
    QSize card;        // the blank, back and mask; the size of a card in the 1280x1024 mode
    QSize face;        // one cell of the face grid, centred on the blank
    double cornerRadius;
    QColor paper;
    QColor edge;       // the blank's outline
    QColor frame;      // the frame round the court figures
    SignColours signs;
    std::array<FigurePalette, 4> figures;
    BackPattern back;
    QColor backField, backLines, backAccent;
    double longSignTilt = 0;  // degrees; tilted swords and cudgels, the pairs crossing
    bool faceBorder = false;  // a ruled border round every face
    bool courtArch = false;   // court figures stand under a round-topped arch
    CoinDesign coin = CoinDesign::Family;  // the family's own: a flower up north, a sun down south
};

// The nine regional decks, in the order of the menu "Cards".
const std::vector<DeckStyle>& regionalDeckStyles();

// The deck's sign of a suit (0 bastoni, 1 danari, 2 coppe, 3 spade), filling box.
void drawFamilySymbol(QPainter& painter, const DeckStyle& style, int suit, const QRectF& box);
// The pips of a number card (count 2..7) or the ace (count 1) on a face of the given size.
void drawFamilyPips(QPainter& painter, const DeckStyle& style, int suit, int count, QSizeF face);
// The pip cards of the northern family: swords bowed in pairs that cross, batons in a lattice.
void drawInterlacedSwords(QPainter& painter, const SignColours& colours, int count, const QRectF& area);
void drawLatticeBatons(QPainter& painter, const SignColours& colours, int count, const QRectF& area);
// Signs that stand upright and narrow (swords and batons; none in the French family).
bool isLongSign(const DeckStyle& style, int suit);
FigureStyle figureStyleOf(const DeckStyle& style);

QImage drawRegionalFace(const DeckStyle& style, int card);  // style.face
QImage drawRegionalGrid(const DeckStyle& style);             // 10 x 4 faces, no overlap
QImage drawRegionalBlank(const DeckStyle& style);            // style.card
QImage drawRegionalBack(const DeckStyle& style);             // style.card
QImage drawRegionalMask(const DeckStyle& style);             // style.card, white outside

} // namespace deckart
