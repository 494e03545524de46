/*
 * Composes the table's status texts from TableState and the Scene's visible panels, and places the
 * refusal sign and the match result. Every text comes from text() with a Tx key and named fields,
 * so it is rebuilt in the current language each time these functions are called.
 */
#include "presentation/table_status.h"

#include <algorithm>

#include "engine/four_seats.h"
#include "engine/table_state.h"
#include "presentation/scene/scene.h"
#include "texts/texts.h"

namespace qel {

namespace {

Tx winnerText(const TableState& s, bool iWon) {
    switch (s.playerMode) {
    // The losing side is named by player mode: the computer, the opponent or the other pair.
    case PlayerMode::Single: return iWon ? Tx::ResultYouWon : Tx::ResultComputerWon;
    case PlayerMode::Network2: return iWon ? Tx::ResultYouWon : Tx::ResultOpponentWon;
    case PlayerMode::Network4: return iWon ? Tx::ResultYourPairWon : Tx::ResultOtherPairWon;
    }
    // Reached only for a mode outside the three cases.
    return Tx::ResultYouWon;
}

// Four players: the seat whose card the trick waits for, by its name in the lobby.
std::string fourSeatMoveText(const TableState& s) {
    // Once all four cards lie in the trick, no seat's card is awaited.
    if (s.trickCount >= FourSeats) return {};
    const int seat = seatAtTrickPosition(s.leaderSeat, s.trickCount);
    if (seat == s.mySeat) return {};
    std::string name = playerNamePart(s.seatNames[static_cast<std::size_t>(seat)]);
    // With no name part, the seat's 1-based number stands in the text.
    if (name.empty()) name = std::to_string(seat + 1);
    return text(Tx::WaitSeatMove, {{"name", name}});
}

} // namespace

std::string matchResultText(const TableState& s) {
    if (!s.matchOver) return {};
    // Index 0 of matchScore is taken as the user's side.
    const int mine = s.matchScore[0], theirs = s.matchScore[1];
    const std::string score = text(Tx::ResultScore, {{"mine", std::to_string(mine)}, {"theirs", std::to_string(theirs)}});
    // Equal scores give the drawn text in every mode; the composed score is passed into the result
    // text as "score".
    const Tx key = mine == theirs ? Tx::ResultDrawn : winnerText(s, mine > theirs);
    return text(key, {{"score", score}});
}

std::string waitingText(const TableState& s, const Scene& scene, bool connected, bool peerNextPending) {
    // No waiting text in single play, offline, with no game, after the match, or on the start
    // screen.
    if (s.playerMode == PlayerMode::Single || !connected || s.noGame || s.matchOver || scene.picIsland.visible)
        return {};
    const bool four = s.playerMode == PlayerMode::Network4;
    // A pending Next from the peer is reported before the user's own Next button.
    if (peerNextPending) return text(four ? Tx::WaitOthersNext : Tx::WaitOpponentNext);
    if (scene.Command3.visible) return text(Tx::WaitYourNext);
    if (s.myTurn) return text(Tx::WaitYourMove);
    // Between tricks, hands and dialogs the table waits for nobody's card.
    const bool between = s.dealing || s.dealPending || s.trickComplete || scene.cmdCont.visible ||
                         scene.picSplit.visible || scene.picTrump.visible || s.tricksDone >= s.handLength();
    if (between) return {};
    if (four) return fourSeatMoveText(s);
    // In a two-player game it is the user's move here even though myTurn is false, so nothing is
    // shown.
    if (s.moverSeat == s.mySeat) return {};
    return text(Tx::WaitOpponentMove);
}

void showRefusal(Scene& scene, Refusal what, int index) {
    SceneElement& sign = scene.refusalText;
    const auto below = [&](const SceneElement& e) {
        sign.x = e.x;
        sign.y = e.y + e.height + 4;
    };
    switch (what) {
    case Refusal::Card: {
        // The index is clamped to 0..19 before indexing Drzim.
        const SceneElement& card = scene.Drzim[static_cast<std::size_t>(std::clamp(index, 0, 19))];
        sign.x = card.x;
        // The sign stands 22 pixels above the card, but never above the table's top edge.
        sign.y = std::max(0, card.y - 22);
        sign.text = text(Tx::RefusedCard);
        break;
    }
    case Refusal::Next:
        below(scene.Command3);
        sign.text = text(Tx::RefusedNextEarly);
        break;
    case Refusal::Continue:
        below(scene.cmdCont);
        sign.text = text(Tx::RefusedNoConnection);
        break;
    case Refusal::Start:
        below(scene.cmdStart);
        sign.text = text(Tx::PleaseWait);
        break;
    }
    sign.width = 10;  // the painter widens a label to its text
    sign.height = 18;
    sign.visible = true;
}

void refreshMatchResult(Scene& scene, const TableState& state) {
    // Shown only from "Game over" until the start screen returns; the text is cleared while
    // hidden.
    const bool shown = scene.gameover.visible && state.matchOver && !scene.picIsland.visible;
    scene.matchResult.visible = shown;
    scene.matchResult.text = shown ? matchResultText(state) : std::string{};
}

} // namespace qel
