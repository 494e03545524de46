#pragma once
// The table window's flow without widgets: start screen, shuffle, cut, deal, turns, tricks,
// the end of a hand and of a match. It changes the table state and the scene; the window
// calls the entry points below for clicks and menu choices and paints the scene.
//
// Every step is straight-line code that waits through the Pacer, so clicks arrive nested
// inside those waits. The flags of the table state make most of that harmless; the one gap
// they leave (a new game started while an abandoned one is still unwinding) is closed by
// refusing the start screen's OK until the old steps have returned (flowRunning()).
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/computer_player_api.h"
#include "engine/engine_words.h"
#include "engine/host.h"
#include "engine/net_seam.h"
#include "engine/options.h"
#include "engine/pacer.h"
#include "engine/scoring.h"
#include "engine/table_animator.h"
#include "engine/table_state.h"
#include "presentation/scene/scene.h"

namespace qel {

// An action the table refused (it beeps too): what it was, for a visible sign near its place.
enum class Refusal { Card, Next, Continue, Start };

class Table {
public:
    Table(Host& host, Scene& scene, OptionsModel& options);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // --- What the window calls ---------------------------------------------------------
    void startUp();                    // state at start-up, then kreni
    void clickStart();                 // cmdStart: game from Karticke, mode from pm
    void selectGame(int index);        // Karticke
    void selectPlayerMode(int index);  // pm
    void clickContinue();              // cmdCont
    void selectCutOption(int k);       // 0 split, 1 don't split, 2 turn round
    void clickSplit();                 // cmdSplit
    void clickHandCard(int i);         // Drzim(i)
    void clickPlayedCard(int i);       // Bacam(i): acts as Next
    void clickNext();                  // Command3
    void selectTrump(int suit);        // cad(suit)
    void clickTrump();                 // cmdTrump
    void trumpChosenByPeer(int suit);  // a network peer's trump choice (Madrasso)
    void newGame();                    // menu New game

    // --- Four players: what the network calls ----------------------------------------
    bool fourPlayers() const { return state_.playerMode == PlayerMode::Network4; }
    // Another seat's card arrived; false when it cannot be that seat's card now.
    bool cardFromSeat(int card);
    // Three arrivals since the last card: the next seat's turn, or Next after four cards.
    void cardsAcknowledged();
    // A seat's Madrasso trump choice.
    void trumpChosenBySeat(int suit, int seat);
    // The chairs, the red bar of the seat to play and the player list.
    void showTurnMarker(int seat);
    // Hides the seat diagram and the status labels (a player left, the end of a hand).
    void clearSeatDisplay();
    // Screen position of a seat (0 top, 1 right, 2 bottom, 3 left).
    int viewOf(int seat) const;

    // Menu items whose click changes what the table shows.
    void viewScoresClicked();             // after OptionsModel::clickViewScores
    void learnModeClicked();              // after OptionsModel::clickLearnMode
    void computerInsteadOfYouClicked();   // after OptionsModel::clickComputerInsteadOfYou

    void setComputerPlayer(ComputerPlayerApi* player) { player_ = player; }
    void setAnimator(TableAnimator* animator);  // nullptr: the pacing default
    void setNetSeam(NetSeam* net);              // nullptr: single player

    TableState& state() { return state_; }
    const TableState& state() const { return state_; }
    Scene& scene() { return scene_; }
    Pacer& pacer() { return pacer_; }
    OptionsModel& options() { return options_; }
    Host& host() { return host_; }
    TableAnimator& animator() { return *animator_; }
    NetSeam& net() { return *net_; }

    // "Sound": the card sounds play only while it is on.
    bool soundOn = true;
    // "Sort the cards (for Tressette and Madrasso, 2 players)"; the window keeps it current.
    bool sortCards = true;
    // The card-name tooltips belong to the presentation; the flow says when to refresh them.
    std::function<void()> onHandTooltips;
    std::function<void()> onTableTooltips;
    // After every hand has ended and been scored (matchOver tells whether the match ended too).
    std::function<void()> onHandEnded;
    // After the beep of a refused action; index: the hand card (Refusal::Card).
    std::function<void(Refusal, int index)> onRefused;

    // The words the flow composes into its labels; a language switch sets them and then calls
    // wordsChanged, which rebuilds the Madrasso trump label, the declarations shown and the
    // title's game name.
    EngineWords words;
    void wordsChanged();

    // True while a step of the flow is still on the call stack (inside one of its waits).
    bool flowRunning() const { return flowDepth_ > 0; }
    // Called when the last step of the flow on the stack has returned.
    std::function<void()> onFlowReturned;
    // The beep of a refused action and its report.
    void refuse(Refusal what, int index = 0);

    // --- The steps of the flow -------------------------------------------------------
    void kreni();
    void clearTable();
    void startHand();
    void randomizeDeck();
    void applyCut();
    void dealBriscola(bool turned);
    void dealTressetteMadrasso(bool showBottom, bool revealLater);
    void drawCard(int seat, int slot);  // slot 1-based
    void revealTrumpCard();
    void chooseTrump(int seat);  // Madrasso, two players
    void ownTurn();
    void opponentTurn();
    void throwCard(int seat, int slot);  // slot relative to the seat's base
    void collectTrick();
    void afterTrick();
    void endHand();
    void showScores();
    void applyScoreView();
    void applyLearnModeLabel();
    void playCardSound(int number);
    void refreshHandTooltips();
    void refreshTableTooltips();

    // The cut kind chosen in the dialog (the first selected option).
    int selectedCutOption() const;

private:
    // Counts the flow's frames on the stack.
    struct FlowFrame {
        explicit FlowFrame(Table& t) : t(t) { ++t.flowDepth_; }
        ~FlowFrame() {
            if (--t.flowDepth_ == 0 && t.onFlowReturned) t.onFlowReturned();
        }
        Table& t;
    };

    bool isBriscola() const { return state_.game == GameKind::Briscola; }
    bool computerForMe() const { return options_.options().op26.checked; }
    bool opponentShown() const { return options_.options().op27.checked || computerForMe(); }
    bool trickFull() const { return state_.trickCount >= state_.fullTrickSize(); }
    int rowSize() const { return isBriscola() ? 4 : 10; }

    void resetStartUpFlags();
    void hideAllCards();
    // The start of every hand, two seats or four: no cards, no trump, no buttons, no scores but
    // the games won.
    void clearTableForHand();
    // After the gather: the trick's cards and the first trick's announcements leave the table,
    // the scores show the trick.
    void clearGatheredTrick();
    // The trick's points, counted once it is gathered.
    int trickPoints(int cards) const;
    // The hand's length, after a hand that the rules end here has been made to end.
    int handLengthAfterTrick();
    // Madrasso: the person picks the trump among the suits of the held marriages.
    void openTrumpDialog();
    void resetHandMemory();
    void armNext();
    // Plays the mover's slot (relative): records the trick card, throws it, empties the slot.
    void playSlot(int seat, int slot, bool twoDigits);
    // Asks the computer player for the mover, with the random fallback; 255 when none.
    int chooseComputerSlot();
    void drawAfterBriscolaTrick(int winner);
    void drawAfterTenCardTrick(int winner);
    void setTrumpLabel();
    // The start of both deals: hand memory cleared, the talon shown, mj(0) holding deck[0].
    SceneElement& layTalonForDeal();
    // The trump is the suit of the bottom card; its label shows at once after a turn round.
    void trumpFromBottomCard();
    // Scores refreshed, a full talon, no trick done yet, the deal under way.
    void startDealCounts();
    void finishShowingCut(int kind, int point);

    // The four-seat table (flow_four.cpp).
    void startHandFour();
    void dealFour(int kind);
    void drawFour(int seat, int slot);
    void exchangeFour();
    void afterDealFour();
    void ownTurnFour();
    void playOwnCardFour(int slot);
    int chooseOwnSlotFour();
    void throwCardFour(int seat, Card card, int handIndex);
    void collectTrickFour();
    void drawAfterTrickFour();
    void afterTrickFour();
    void examineSeatMarriagesFour(int seat);
    void chooseTrumpFour();
    void creditSeatDeclarations(int seat);
    void paintChairs(int yellowSeat);

    // Call points of the rules that only Tressette and Madrasso have.
    void examineMarriages(int seat);
    void recordThrowMemory(int seat, Card card);
    void creditDeclarationsOnThrow(int seat);
    void afterTenCardDeal(int first);
    std::string declarationLines() const;
    void sortHand(int seat, int newSlot);
    void checkMatchEndInHand();
    void checkExchange(int seat, int index);
    void showExchange(int seat, Card given, Card taken);
    void writeHandScoreTexts();
    void writeMatchScoreTexts();

    Host& host_;
    Scene& scene_;
    OptionsModel& options_;
    TableState state_;
    Pacer pacer_;
    ComputerPlayerApi* player_ = nullptr;
    PacingAnimator defaultAnimator_;
    TableAnimator* animator_ = &defaultAnimator_;
    NetSeam defaultNet_;
    NetSeam* net_ = &defaultNet_;
    int flowDepth_ = 0;
    // The declaring hands as dealt, each with its side (0: this table's, 1: the others'), in the
    // order their declarations stand in Label4, so that a new language can word them again after
    // cards have left the hands.
    std::vector<std::pair<int, std::array<Card, 10>>> declaredHands_;
    std::string declaredLabel_;  // Label4 as they made it; any other text there is left alone
    bool uprightBottom_ = false;  // Madrasso: the bottom card stands upright during the deal
};

} // namespace qel
