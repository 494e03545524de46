#pragma once
// Madrasso's own rules for the two-player table, as plain functions over the table state.
// The game flow calls them at its rule points and shows what they report; nothing here
// draws, waits, sends a message or touches the scene.
#include <array>
#include <string>
#include <vector>

#include "engine/table_state.h"
#include "texts/texts.h"

namespace qel {

// The language texts the rules put into labels (English until the language is applied).
struct MadrassoTexts {
    std::string trumpPrefix = textIn(Language::English, Tx::WordTrump);
    std::string noTrump = textIn(Language::English, Tx::WordNoTrump);
    std::string you = textIn(Language::English, Tx::WordYou);
    std::string second = textIn(Language::English, Tx::WordSecond) + std::string(" ");
    std::string lineBreak = "\n";
};

// The English texts, built once: the rules are asked at every turn.
const MadrassoTexts& englishMadrassoTexts();

// ---- The deal -------------------------------------------------------------------------

// How the hands are dealt for the cut that was made.
struct MadrassoDealPlan {
    bool showBottom = false;     // dealTressetteMadrasso's showBottom
    bool revealLater = false;    // ... and revealLater
    bool bottomUpright = false;  // mj(0) stands upright instead of lying sideways
};
// deckCut false: not split; turnedRound: the uppermost card was turned round.
MadrassoDealPlan madrassoDealPlan(bool deckCut, bool turnedRound);

// trumpSuit from the bottom card when the deck was cut, else none until chosen.
void setMadrassoTrumpAtDeal(TableState& s);

// "TRUMP:", a line break and the suit name, or the no-trump word.
std::string madrassoTrumpLabel(const TableState& s, const MadrassoTexts& texts = englishMadrassoTexts());

// ---- Playing a card -------------------------------------------------------------------

// May the mover (hands[handBase + slot]) play this slot? Follow suit, else trump, else
// anything. Refreshes isTrump for the mover's ten slots on the way.
bool mayPlayMadrasso(TableState& s, int slot);

// Refreshes isTrump for the mover's ten slots (hands[handBase .. handBase + 9]).
void markMoverTrumps(TableState& s);

// Does card c beat card best (same suit and stronger, or a trump over a side card)?
bool madrassoBeats(const TableState& s, Card c, Card best);

// Seat that wins the two-card trick trick[0..1] led by leaderSeat.
int madrassoTrickWinner(const TableState& s);

// collectTrick's rule step: leaderSeat becomes the winner, whose handPoints get the trick's
// points. Returns the winner.
int collectMadrassoTrick(TableState& s);

// ---- Marriages and the trump choice ---------------------------------------------------

struct MarriageReport {
    std::array<bool, 4> declared{};  // suits declared by this call
    int points = 0;                  // added to the seat's matchScore by this call
    std::string label4Lines;         // append to Label4 and show it, when not empty
    bool refreshScores = false;      // a marriage stands declared in this hand: run the score refresh
    bool chooseTrump = false;        // no marriage yet and some trumpCandidate: the seat chooses the trump
};

// Declares the seat's undeclared marriages (20, 40 in trump) while a trump is set or the
// deck was cut, else marks them in trumpCandidate.
MarriageReport examineMarriages(TableState& s, int seat, const MadrassoTexts& texts = englishMadrassoTexts());

// The step both table sizes share: `held` says in which suits the examined seat holds re and
// cavallo; declared points go to matchScore[side] (the seat itself with two players, its side
// with four; 0 is the own one).
MarriageReport settleMarriages(TableState& s, int side, const std::array<bool, 4>& held,
                               const MadrassoTexts& texts = englishMadrassoTexts());

// The computer's choice among trumpCandidate: the last candidate suit of which the seat
// holds a card; EmptySlot when there is none.
Suit computerTrumpChoice(const TableState& s, int seat);

// cmdTrump: the first selected cad button, or EmptySlot when none is selected or the
// first selected one is disabled.
Suit trumpFromDialog(const std::array<bool, 4>& selected, const std::array<bool, 4>& enabled);

// Sets trumpSuit (chosen here, in the dialog or received from the peer) and examines the
// seat's marriages again. A suit outside 0..3 changes nothing.
MarriageReport applyChosenTrump(TableState& s, int seat, Suit suit, const MadrassoTexts& texts = englishMadrassoTexts());

// ---- The exchanges of the two and the seven ------------------------------------------

struct MadrassoExchange {
    int seat = 0;
    int handIndex = 0;    // index in hands (and Drzim) of the slot that changed
    Card given = EmptySlot;  // the seat's card, now the bottom card deck[0]
    Card taken = EmptySlot;  // the old bottom card, now in hands[handIndex]
};

// Run right after a card left the talon (deal or draw). While the bottom card is face up
// (bottomVisible), the deck was cut and the talon held more than two cards before this draw,
// checks seat 0 and seat 1 twice in that order for the two (bottom four..seven) or the seven
// (bottom fante and above) of the bottom suit, and swaps it with the bottom card. Returns
// the swaps in order, for the 500 ms pictures.
std::vector<MadrassoExchange> exchangeTwoAndSeven(TableState& s, bool bottomVisible);

// After the deal (talon below 21) an exchanging seat's hand is sorted again.
bool madrassoResortAfterExchange(const TableState& s);

// ---- Scores and the match -------------------------------------------------------------

struct MadrassoScoreReport {
    bool writeHandScores = false;  // write handPoints into punti (not once the match is over)
    bool matchEnded = false;       // the match-end rule fired: hide imgBall, show the hand score
                                   // labels, clear the network flags of the cut and deal
    bool showGameOver = false;     // show "Game over" now
};

// showScores for Madrasso: a side whose handPoints + matchScore exceed 400 ends the match at
// once. "Game over" waits while a marriage (label4Visible) ended it outside a throw.
MadrassoScoreReport refreshMadrassoScores(TableState& s, bool label4Visible);

// collectTrick step 5: a matchScore above 400 ends the hand (tricksDone 20, talonCount 0).
bool endMadrassoHandEarly(TableState& s);

struct MadrassoHandEnd {
    bool scored = false;        // false when the match was already over: nothing more happens
    int lastTrickSeat = 0;      // gained the 10 points
    bool gameOver = false;      // show "Game over" (matchOver is set); else offer "Continue"
};

// End of the hand: 10 points for the last trick, matchScore grows by handPoints, and the
// match is over at 401.
MadrassoHandEnd endMadrassoHand(TableState& s);

inline constexpr int MadrassoLastTrickBonus = 10;
inline constexpr int MadrassoMatchLimit = 400;

} // namespace qel
