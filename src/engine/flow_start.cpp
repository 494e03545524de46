// The start screen and the reset of the table.
#include "engine/table.h"

#include <algorithm>

#include "engine/table_deck.h"
#include "texts/texts.h"

namespace qel {
namespace {
constexpr Tx titleSuffixes[3] = {Tx::TitleBriscola, Tx::TitleTressette, Tx::TitleMadrasso};
}

// Loads the Briscola options, then sets abortFlag so that any wait still running ends, before
// kreni lays out the start screen.
void Table::startUp() {
    loadVariantOptions(state_, options_.options(), GameKind::Briscola);
    resetStartUpFlags();
    state_.abortFlag = true;
    kreni();
}

// Hides every score label, zeroes the match score and shows the start picture, but only in single
// play or while the network is not connected. It always ends in clearTable, which sets op24 and
// the scores menu again from isClient(), so on a client both end up disabled despite the lines
// below.
void Table::kreni() {
    scene_.Label11.visible = false;
    scene_.Label4.visible = false;
    scene_.Label3.visible = false;
    for (auto& e : scene_.partija) e.visible = false;
    for (auto& e : scene_.punti) e.visible = false;
    scene_.Label1.visible = scene_.Label2.visible = false;
    state_.matchScore = {0, 0};
    options_.options().op24.enabled = true;
    scene_.viewScoresMenuEnabled = true;
    if (state_.playerMode == PlayerMode::Single || !net_->connected()) scene_.picIsland.visible = true;
    clearTable();
}

// Puts the table back to its state before a deal. It clears the turn, trick, throw and match-over
// flags and zeroes the hand and declaration points before showScores redraws them. It leaves the
// continue button showing, so ownTurn refuses to act until a hand starts.
void Table::clearTable() {
    scene_.Command3.visible = false;
    state_.trickComplete = false;
    scene_.imgBall.visible = false;
    state_.myTurn = false;
    scene_.picSplit.visible = false;
    scene_.gameover.visible = false;
    scene_.lblTrump.visible = false;
    scene_.picTrump.visible = false;
    state_.matchOver = false;
    state_.throwing = false;
    scene_.cmdCont.visible = true;
    scene_.cmdCont.enabled = true;
    state_.matchScore = {0, 0};
    for (auto& e : scene_.partija) e.visible = false;
    for (auto& e : scene_.punti) e.visible = false;
    scene_.Label1.visible = scene_.Label2.visible = false;
    state_.handPoints = {0, 0};
    state_.declarationPoints = {0, 0};
    showScores();
    scene_.zadnja.visible = false;
    hideAllCards();
    // A shuffle or cut stopped half way must not leave its pictures over the start screen.
    scene_.animationView.visible = false;
    scene_.animationSprites.clear();
    clearSeatDisplay();
    // Turns face down each picture of the row that starts at slotBase(1) and is rowSize() slots
    // long.
    const int base = state_.slotBase(1);
    for (int i = base; i < base + rowSize(); ++i) scene_.Drzim[static_cast<std::size_t>(i)].faceUp = false;
    state_.deckCut = true;
    // A client may neither change op24 nor open the scores view. Only a non-client gets them back.
    const bool client = net_->isClient();
    options_.options().op24.enabled = !client;
    scene_.viewScoresMenuEnabled = !client;
    scene_.changed();
}

// Acts only while the start picture is up, which kreni, newGame or clickStart itself control.
void Table::clickStart() {
    if (!scene_.picIsland.visible) return;
    // An abandoned game still unwinding from its waits must be gone before a new one starts.
    if (flowRunning()) {
        refuse(Refusal::Start);
        return;
    }
    FlowFrame frame(*this);
    // Clamping keeps the casts to GameKind and PlayerMode in range and keeps the titleSuffixes
    // index valid. A chosen value of 5 becomes 2 and takes the third suffix.
    const int game = std::clamp(scene_.Karticke.chosen, 0, 2);
    state_.game = static_cast<GameKind>(game);
    state_.playerMode = static_cast<PlayerMode>(std::clamp(scene_.pm.chosen, 0, 2));
    // dealPending keeps playSlot, throwCard and opponentTurn idle until the deal. Clearing
    // abortFlag lifts the stop that startUp or newGame set.
    state_.dealPending = true;
    state_.abortFlag = false;
    state_.firstHandAfterStart = true;
    scene_.optionsMenuEnabled = false;
    scene_.graphicsMenuEnabled = false;
    scene_.titleSuffix = text(titleSuffixes[game]);
    scene_.tressetteSignals = false;
    const bool tressette = state_.game == GameKind::Tressette;
    // Option3 cannot be chosen for Tressette. If it was already selected, the cut switches to
    // CutSplit.
    scene_.Option3.element.enabled = !tressette;
    if (tressette && scene_.Option3.selected) selectCutOption(CutSplit);
    // Single play leaves the start picture at once. A network game keeps it up while the lobby
    // runs.
    if (state_.playerMode == PlayerMode::Single) {
        scene_.picIsland.visible = false;
    } else {
        net_->startLobby();
    }
    scene_.changed();
}

void Table::selectGame(int index) {
    scene_.Karticke.chosen = std::clamp(index, 0, 2);
    // Keeps the same Tressette rule as clickStart, so the cut option is already valid when the
    // game is picked.
    if (scene_.Karticke.chosen == static_cast<int>(GameKind::Tressette) && scene_.Option3.selected)
        selectCutOption(CutSplit);
    scene_.changed();
}

void Table::selectPlayerMode(int index) {
    scene_.pm.chosen = std::clamp(index, 0, 2);
    scene_.changed();
}

// Stops the running game. abortFlag and noGame make every pending step return. It then tells the
// peer and goes back to the start screen through kreni. Net code may refuse this, and a refusal
// only beeps.
void Table::newGame() {
    if (net_->refuseNewGame()) {
        host_.beep();
        return;
    }
    // Every running wait ends at once; the steps after them see abortFlag and stop.
    state_.noGame = true;
    state_.abortFlag = true;
    scene_.cmdStart.enabled = true;
    hideAllCards();
    net_->sendNewGame();
    scene_.optionsMenuEnabled = true;
    scene_.graphicsMenuEnabled = true;
    resetStartUpFlags();
    kreni();
    // kreni shows the start picture in network mode only while disconnected. Here it is shown in
    // network mode in every case.
    if (state_.playerMode != PlayerMode::Single) scene_.picIsland.visible = true;
    scene_.changed();
}

// Rewrites the shown texts after a change of language. The title suffix changes only once a game
// has set it. Label4 is rewritten only while it still shows the stored declaration text.
void Table::wordsChanged() {
    const auto game = static_cast<std::size_t>(state_.game);
    if (!scene_.titleSuffix.empty() && game < 3) scene_.titleSuffix = text(titleSuffixes[game]);
    if (state_.game == GameKind::Madrasso && !scene_.lblTrump.text.empty()) setTrumpLabel();
    if (!declaredHands_.empty() && !declaredLabel_.empty() && scene_.Label4.text == declaredLabel_)
        scene_.Label4.text = declaredLabel_ = declarationLines();
    scene_.changed();
}

} // namespace qel
