/*
 * Checks the texts shown at the table: the match result line, its visibility during refresh, and
 * the network waiting line. Texts follow the process-wide current language, which the tests switch
 * with `setCurrentLanguage`. A guard puts the language back when each test ends. Each case builds
 * a fresh `TableState` and `Scene` so that cases cannot affect each other.
 */
#include <gtest/gtest.h>

#include "engine/table_state.h"
#include "presentation/scene/scene.h"
#include "presentation/table_status.h"
#include "texts/language.h"

namespace qel {
namespace {

// Saves the language at construction and restores it on destruction, so a switch made in one test,
// even a failing one, does not leak into later tests.
struct LanguageGuard {
    Language saved = currentLanguage();
    ~LanguageGuard() { setCurrentLanguage(saved); }
};

// `matchScore` lists this side's points first.
TableState finished(PlayerMode mode, int mine, int theirs) {
    TableState s;
    s.playerMode = mode;
    s.matchScore = {mine, theirs};
    s.matchOver = true;
    return s;
}

// The wording depends on the player mode and on which side scored more. Equal scores give the draw
// text, and a match still running gives an empty string.
TEST(MatchResultText, NamesTheWinnerAndTheFinalScoreInTheCurrentLanguage) {
    LanguageGuard guard;
    struct Case {
        TableState state;
        Language language;
        const char* expected;
    };
    const Case cases[] = {
        {finished(PlayerMode::Single, 4, 2), Language::English, "You won the match 4 : 2."},
        {finished(PlayerMode::Single, 1, 4), Language::English, "The computer won the match 1 : 4."},
        {finished(PlayerMode::Single, 1, 4), Language::Croatian, "Računalo je pobijedilo u partiji 1 : 4."},
        {finished(PlayerMode::Network2, 20, 31), Language::English, "Your opponent won the match 20 : 31."},
        {finished(PlayerMode::Network2, 33, 12), Language::Croatian, "Pobijedili ste u partiji 33 : 12."},
        {finished(PlayerMode::Network4, 520, 480), Language::English, "Your pair won the match 520 : 480."},
        {finished(PlayerMode::Network4, 300, 510), Language::English, "The other pair won the match 300 : 510."},
        {finished(PlayerMode::Single, 31, 31), Language::English, "The match ended in a draw 31 : 31."},
    };
    for (const Case& c : cases) {
        setCurrentLanguage(c.language);
        EXPECT_EQ(matchResultText(c.state), c.expected);
    }
    TableState running = finished(PlayerMode::Single, 3, 1);
    running.matchOver = false;
    EXPECT_EQ(matchResultText(running), "");
}

// The result shows only once "Game over" is visible and hides again when the start screen appears.
// Its text is rebuilt at each refresh, which is why the language change shows up.
TEST(MatchResult, ShownFromGameOverUntilTheStartScreen) {
    LanguageGuard guard;
    setCurrentLanguage(Language::English);
    Scene scene;
    TableState s = finished(PlayerMode::Single, 4, 0);
    refreshMatchResult(scene, s);
    EXPECT_FALSE(scene.matchResult.visible);  // "Game over" not yet shown
    scene.gameover.visible = true;
    refreshMatchResult(scene, s);
    EXPECT_TRUE(scene.matchResult.visible);
    EXPECT_EQ(scene.matchResult.text, "You won the match 4 : 0.");
    setCurrentLanguage(Language::Croatian);  // a change of language shows at the next refresh
    refreshMatchResult(scene, s);
    EXPECT_EQ(scene.matchResult.text, "Pobijedili ste u partiji 4 : 0.");
    scene.picIsland.visible = true;
    refreshMatchResult(scene, s);
    EXPECT_FALSE(scene.matchResult.visible);
}

// Any open dialog, the Continue button, single play, a lost connection, a finished match or the
// start screen gives an empty line.
TEST(WaitingText, SaysWhoseMoveOrNextTheNetworkTableWaitsFor) {
    LanguageGuard guard;
    setCurrentLanguage(Language::English);
    struct Case {
        const char* name;
        PlayerMode mode;
        bool connected;
        bool peerNext;
        std::function<void(TableState&, Scene&)> set;
        const char* expected;
    };
    // Clears `noGame`, which every non-empty case has cleared.
    const auto inPlay = [](TableState& s, Scene&) { s.noGame = false; };
    // Four seats: this computer sits at 2; the others are named in the lobby, seat 1 is not.
    const auto fourSeats = [](TableState& s, Scene&) {
        s.noGame = false;
        s.mySeat = 2;
        s.seatNames = {"1 Ana", "", "3 Me", "4 Iva"};
        s.leaderSeat = 3;
    };
    const Case cases[] = {
        {"own move", PlayerMode::Network2, true, false,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); s.myTurn = true; }, "Your move"},
        {"opponent's move", PlayerMode::Network2, true, false,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); s.moverSeat = 1; }, "Waiting for your opponent's move"},
        {"own Next", PlayerMode::Network2, true, false,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); s.trickComplete = true; sc.Command3.visible = true; }, "Press Next"},
        {"peer's Next", PlayerMode::Network2, true, true,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); s.moverSeat = 1; }, "Waiting for your opponent to press Next"},
        {"cut dialog", PlayerMode::Network2, true, false,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); s.moverSeat = 1; sc.picSplit.visible = true; }, ""},
        {"continue between hands", PlayerMode::Network2, true, false,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); s.moverSeat = 1; sc.cmdCont.visible = true; }, ""},
        {"single player", PlayerMode::Single, true, false,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); s.myTurn = true; }, ""},
        {"not connected", PlayerMode::Network2, false, false,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); s.myTurn = true; }, ""},
        {"match over", PlayerMode::Network2, true, false,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); s.matchOver = true; s.moverSeat = 1; }, ""},
        {"four: the leader's move", PlayerMode::Network4, true, false,
         [&](TableState& s, Scene& sc) { fourSeats(s, sc); }, "Waiting for Iva to play"},
        {"four: the third card, seat 0 after 3", PlayerMode::Network4, true, false,
         [&](TableState& s, Scene& sc) { fourSeats(s, sc); s.trickCount = 1; }, "Waiting for Ana to play"},
        {"four: an unnamed seat by its number", PlayerMode::Network4, true, false,
         [&](TableState& s, Scene& sc) { fourSeats(s, sc); s.trickCount = 2; }, "Waiting for 2 to play"},
        {"four: own move", PlayerMode::Network4, true, false,
         [&](TableState& s, Scene& sc) { fourSeats(s, sc); s.trickCount = 3; s.myTurn = true; }, "Your move"},
        {"four: own card chosen by the computer", PlayerMode::Network4, true, false,
         [&](TableState& s, Scene& sc) { fourSeats(s, sc); s.trickCount = 3; }, ""},
        {"four: own Next", PlayerMode::Network4, true, false,
         [&](TableState& s, Scene& sc) { fourSeats(s, sc); s.trickCount = 4; s.trickComplete = true; sc.Command3.visible = true; }, "Press Next"},
        {"four: the others' Next", PlayerMode::Network4, true, true,
         [&](TableState& s, Scene& sc) { fourSeats(s, sc); s.trickCount = 4; }, "Waiting for the other players to press Next"},
        {"four: full trick being collected", PlayerMode::Network4, true, false,
         [&](TableState& s, Scene& sc) { fourSeats(s, sc); s.trickCount = 4; }, ""},
        {"start screen", PlayerMode::Network2, true, false,
         [&](TableState& s, Scene& sc) { inPlay(s, sc); sc.picIsland.visible = true; s.myTurn = true; }, ""},
    };
    for (const Case& c : cases) {
        TableState s;
        s.playerMode = c.mode;
        Scene scene;
        c.set(s, scene);
        EXPECT_EQ(waitingText(s, scene, c.connected, c.peerNext), c.expected) << c.name;
    }
    // The Croatian check reuses a two-player state with the opponent moving and a default scene.
    TableState s;
    s.playerMode = PlayerMode::Network2;
    s.noGame = false;
    s.moverSeat = 1;
    setCurrentLanguage(Language::Croatian);
    EXPECT_EQ(waitingText(s, Scene{}, true, false), "Čeka se potez protivnika");
}

} // namespace
} // namespace qel
