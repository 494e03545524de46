/*
 * Drives one seat of a two-player network game with no window. The constructor routes the link's
 * outputs into the result, sets the options and selects Network2 mode. It also hooks every scene
 * change to noteMatchEnd, so a match's final score is caught at the moment the game-over screen
 * appears. run connects, then plays each match by clicking what clickDue finds due. finishMatch
 * prefers the captured scores and waits for the peer before the next match. A link that goes down
 * sets peerLeft and gaveUp and ends the run early; a failed connect leaves a readable error.
 */
#include "net/headless_seat.h"

namespace qel::net {

HeadlessSeat::HeadlessSeat(HeadlessSeatConfig config)
    : HeadlessTable(config.seed, config.giveUpSeconds), config_(std::move(config)) {
    link.idle = [this] { idleOrGiveUp(); };
    link.setPlayerName(config_.name);
    if (config_.server) link.listenAddress = config_.address;
    link.outputs.transcript = [this](const std::string& text) {
        result.transcript += text;
        if (isPeersMatchDoneLine(text)) peerFinished_ = true;
    };
    link.outputs.statusLine = [this](const std::string& text) { result.status = text; };
    link.outputs.checkAddresses = [this](const std::string&, long port) {
        if (config_.server && config_.onListening) config_.onListening(port);
    };
    link.outputs.peerLeft = [this] { result.peerLeft = true; };
    letTheComputerPlay(link);
    // Both game types follow the same flag, so one switch picks the variant whichever game is
    // chosen.
    options.clickBriscolaType(config_.doubleBriscola ? 1 : 0);
    options.clickTressetteType(config_.doubleBriscola ? 1 : 0);
    options.clickWhoGoesFirst(config_.whoGoesFirst);
    table.startUp();
    table.selectGame(static_cast<int>(config_.game));
    table.selectPlayerMode(static_cast<int>(PlayerMode::Network2));
    // A New game that arrives with the last trick's acknowledgement can clear the table before run
    // looks, so the score is taken on the scene change itself.
    scene.onChanged = [this] { noteMatchEnd(); };
}

void HeadlessSeat::giveUp() {
    result.gaveUp = true;
    // A stop asked for from outside is not a timeout; only the give-up time passing sets timedOut.
    if (!stopRequested.load()) result.timedOut = true;
    HeadlessTable::giveUp();
}

void HeadlessSeat::noteMatchEnd() {
    // Only the first game-over of a match is kept; finishMatch and run reset matchEndSeen_ for the
    // next match.
    if (!scene.gameover.visible || matchEndSeen_) return;
    matchEndSeen_ = true;
    matchEndScore_ = table.state().matchScore;
    matchEndPoints_ = table.state().handPoints;
}

bool HeadlessSeat::connect() {
    if (connectThrough) {
        result.connected = connectThrough();
        return result.connected;
    }
    table.clickStart();  // no connection yet: the connection panel
    const PanelChoice choice = headlessPanelChoice(config_.server, config_.name, config_.address, config_.port);
    for (int attempt = 0; attempt < std::max(1, config_.connectAttempts) && !timeUp(); ++attempt) {
        link.openConnection(choice);
        // A client retries every 100 ms on the host until connected; the server tries once, as
        // listening needs no peer.
        if (link.connected()) break;
        if (config_.server) break;
        host.idle(100);
    }
    // Success also needs the game-choice screen, where the table may start.
    result.connected = link.connected() && scene.picIsland.visible;
    if (!result.connected) {
        const std::string where = config_.address + ":" + std::to_string(config_.port);
        const std::string why = link.lastErrorText().empty() ? result.status : link.lastErrorText();
        result.error = (config_.server ? "cannot listen on " : "cannot connect to ") + where + (why.empty() ? "" : ": " + why);
    }
    return result.connected;
}

void HeadlessSeat::startAndContinue() {
    // Start is clicked only on the game-choice screen; Continue only when the table shows it.
    if (scene.picIsland.visible) table.clickStart();
    if (scene.cmdCont.visible) table.clickContinue();
}

bool HeadlessSeat::clickDue(MatchRecord& match) {
    TableState& s = table.state();
    // With the link down a click does nothing (Continue cannot start a hand), and clicking on
    // would spin here instead of noticing that the peer has gone.
    if (!link.connected()) return false;
    if (scene.picIsland.visible) {
        table.clickStart();
        return true;
    }
    if (scene.gameover.visible) return false;
    if (scene.cmdCont.visible && scene.cmdCont.enabled) {
        // Before the next hand starts, the running hand gets the points it ended with.
        if (handRunning_ && !match.hands.empty()) match.hands.back().points = s.handPoints;
        handRunning_ = true;
        deckRecorded_ = false;
        table.clickContinue();
        return true;
    }
    const bool next = clickNextIfDue([&] {
        // Only the first Next of a hand stores its deck; no trick winners are recorded for two
        // players.
        if (deckRecorded_) return;
        match.hands.push_back(HandRecord{s.deck, {}});
        deckRecorded_ = true;
    });
    return next || clickSplitIfAsked();
}

void HeadlessSeat::finishMatch(MatchRecord& match, int number) {
    const TableState& s = table.state();
    // When game over was caught as it happened, the captured points and score win over the table's
    // current, possibly cleared, state.
    if (handRunning_ && !match.hands.empty()) match.hands.back().points = matchEndSeen_ ? matchEndPoints_ : s.handPoints;
    handRunning_ = false;
    match.matchScore = matchEndSeen_ ? matchEndScore_ : s.matchScore;
    matchEndSeen_ = false;
    result.matches.push_back(match);
    const bool more = number + 1 < config_.matches;
    if (config_.server) {
        // The client's closing line tells that its table has the final score too; a client
        // that simply closes after the match has finished as well.
        runUntil([this] { return peerFinished_ || !link.connected(); });
        peerFinished_ = false;
        // A new game is started only when matches remain and the client is still there.
        if (more && link.connected()) table.newGame();
    } else {
        link.sendChatLine(MatchDoneLine);
        if (more) runUntil([this] { return (scene.picIsland.visible && !scene.gameover.visible) || !link.connected(); });
    }
}

HeadlessResult HeadlessSeat::run() {
    const auto started = std::chrono::steady_clock::now();
    if (connect()) {
        for (int m = 0; m < config_.matches && !timeUp(); ++m) {
            MatchRecord match;
            matchEndSeen_ = false;
            bool linkDown = false;
            const bool over = runUntil([&] {
                // Checked first so that a match end caught by noteMatchEnd ends the wait even
                // after the table has moved on.
                if (matchEndSeen_ || scene.gameover.visible) return true;
                // The assignment yields true, ending the wait and marking the link as lost in one
                // step.
                if (!link.connected()) return linkDown = true;
                if (everyTurn) everyTurn();
                while (!timeUp() && clickDue(match)) {
                }
                return matchEndSeen_ || scene.gameover.visible;
            });
            if (linkDown) {
                // Nobody is left to play with: give up at once rather than wait.
                result.peerLeft = true;
                result.gaveUp = true;
                break;
            }
            if (!over) break;
            finishMatch(match, m);
            // A link closed after a finished match with more matches due also means the peer left.
            if (!link.connected() && m + 1 < config_.matches) {
                result.peerLeft = true;
                result.gaveUp = true;
                break;
            }
        }
    }
    // Traffic totals and elapsed real time are filled in whether or not the run connected.
    result.bytesSent = link.bytesSent();
    result.messagesSent = link.messagesSent();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

} // namespace qel::net
