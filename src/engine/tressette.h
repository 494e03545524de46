#pragma once
// Tressette's own rules as plain functions over the table state: who may play what, who takes
// a trick, the declarations of "Up to 41", the hand score text, the match end and the card
// memory that the computer players read. The game flow calls them at its rule points.
#include <array>
#include <string>

#include "engine/card.h"
#include "engine/table_state.h"
#include "texts/texts.h"

namespace qel {

// ---- Playing a card ---------------------------------------------------------------------

// May the card at hands[base + slot] be played now? Follow the led suit when able.
bool mayPlayTressette(const TableState& s, int slot, int base = 0);

// The seat whose card takes the trick on the table (trick[0] led by leaderSeat): the highest
// card of the led suit. Two players read trick[0..1], four players trick[0..3]; trickCount is
// not read, since the flow zeroes it before it resolves the trick.
int tressetteTrickWinner(const TableState& s);

// Resolves the trick: leaderSeat becomes the winner and the trick's thirds go to the winner's
// handPoints (by seat, or by side with four players, where lastTrickSide is set too).
// Returns the winning seat.
int collectTressetteTrick(TableState& s);

// ---- Declarations ("Up to 41") ----------------------------------------------------------

// The words of the declaration lines in the interface language; English until the language
// is applied, "2nd: " then carrying a trailing blank.
struct DeclarationWords {
    std::string aces = textIn(Language::English, Tx::WordAces);
    std::string twos = textIn(Language::English, Tx::WordTwos);
    std::string threes = textIn(Language::English, Tx::WordThrees);
    std::string without = textIn(Language::English, Tx::WordWithout);
    std::string napoletana = "Napoletana,";  // the Italian name, the same in both languages
    std::string ownPrefix = textIn(Language::English, Tx::WordYou);
    std::string otherPrefix = textIn(Language::English, Tx::WordSecond) + std::string(" ");
    std::array<std::string, 4> suits = suitNames;  // each with its leading blank
};

struct Declarations {
    int points = 0;     // whole points
    std::string lines;  // one line per declaration, each ended by a line break
};

// The declarations in a set of ten hand cards (EmptySlot entries are skipped), each line
// starting with prefix.
Declarations declarationsOf(const std::array<Card, 10>& cards, const std::string& prefix,
                            const DeclarationWords& words = {});

// The ten cards a seat declares from (two players: its hands row; four players: its seatHands
// column), as they lie at the moment.
std::array<Card, 10> declarationCards(const TableState& s, int seat);

// True in Tressette "Up to 41", the only variant with declarations.
bool declarationsInPlay(const TableState& s);

// computeDeclarations: examines a seat's ten cards (two players: its hands row; four players:
// its seatHands column), sets declarationPoints of the seat (side) to what they are worth and
// returns the lines to append to Label4. Outside "Up to 41" it declares nothing.
std::string computeDeclarations(TableState& s, int seat, const DeclarationWords& words = {});

struct DeclarationCredit {
    bool showLabel = false;  // show Label4 (the throw falls in the first trick of "Up to 41")
    int credited = 0;        // points moved from declarationPoints into matchScore
};

// At a throw during the first trick of "Up to 41": the throwing seat's (side's) declarations
// count from its first card, so they move into matchScore now. The flow then refreshes the
// scores with showTressetteScores, which may end the match.
DeclarationCredit creditDeclarationsAtThrow(TableState& s, int seat);

// ---- Scores and the match ---------------------------------------------------------------

// Thirds as whole points, two blanks, remaining thirds and "/3": 20 -> "6  2/3".
std::string tressetteScoreText(int thirds);

struct TressetteScoreView {
    bool textsWritten = false;           // write texts into punti(0), punti(1)
    std::array<int, 2> thirds{};         // the hand points those texts show
    // Built on demand: the flow writes the labels itself, and only when their figure changed.
    std::string text(std::size_t side) const { return tressetteScoreText(thirds[side]); }
    bool matchEnds = false;  // hide imgBall, show the hand score labels, clear the network's
                             // cut and deal flags, show "Game over"
};

// showScores for Tressette. Ends the match at once when a side's handPoints + 3 x matchScore
// reaches tressetteTarget: clears myTurn, adds each side's whole points of the hand to its
// matchScore (once), sets tricksDone to 20, talonCount to 0 and matchOver.
TressetteScoreView showTressetteScores(TableState& s);

// collectTrick step 5: a matchScore already at the target ends the hand early.
bool tressetteHandEndsEarly(const TableState& s);

// The seat (two players) or side (four players) that took the last trick.
int lastTrickIndex(const TableState& s);

struct TressetteHandEnd {
    bool scored = false;                // false when the match was already over
    int bonusIndex = 0;                 // seat or side that gained the last trick's 3 thirds
    std::string bonusText;              // its rewritten hand score text
    bool matchOver = false;             // show "Game over"; otherwise offer "Continue"
};

// End of a hand: 3 thirds to the last trick's winner, each side's whole points into
// matchScore (the remaining thirds are lost), and the match-end test on matchScore alone.
TressetteHandEnd endTressetteHand(TableState& s);

// ---- Card memory (two players) ----------------------------------------------------------

// dealTressetteMadrasso step 1: forget the led suits and the played cards of the last hand.
void clearCardMemoryBeforeDeal(TableState& s);
// dealTressetteMadrasso step 5: forget the marks that the deal's own draws made.
void clearDrawMarksAfterDeal(TableState& s);

// drawCard step 3, with the card about to enter the seat's hand.
void recordDrawnCard(TableState& s, int seat, Card card);

// throwCard step 3, with the card still in hands[10 * seat + slot] and trickCount its trick
// position. The "one card of that suit" test counts the seat's hand row exactly (the thrown
// card included) rather than the player's last counts, which may be stale for this seat.
void recordThrownCard(TableState& s, int seat, int slot);

// collectTrick step 7, once the talon is empty: mark every suit a seat holds no card of as
// void, clearing the others.
void markVoidsFromCounts(TableState& s);

} // namespace qel
