/*
 * Drives one seat of a four-player network game with no window. The constructor routes the link's
 * transcript, status and listening port into the result, sets the options and selects Network4
 * mode. run then connects, has the server approve a full lobby and plays the matches. Each pass
 * clicks whatever is due through clickDue, which records every hand's deck and trick winners.
 * finishMatch stores the last hand and final score, then keeps the four seats in step before the
 * next match or the close. absolute turns own-side scores into fixed pairs so all four records
 * compare.
 */
#include "net/headless_four_seat.h"

#include "engine/four_seats.h"

namespace qel::net {

HeadlessFourSeat::HeadlessFourSeat(FourSeatConfig config)
    : HeadlessTable(config.seed, config.giveUpSeconds, config.stop), config_(std::move(config)) {
    link.idle = [this] { idleOrGiveUp(); };
    link.setPlayerName(config_.name);
    if (config_.server) link.listenAddress = config_.address;
    link.outputs.transcript = [this](const std::string& text) {
        result.transcript += text;
        // Match-done lines from the peers are counted here; the server's finishMatch waits for
        // three and subtracts them, so the next match counts from zero.
        if (isPeersMatchDoneLine(text)) ++finishedPeers_;
    };
    link.outputs.statusLine = [this](const std::string& text) { result.status = text; };
    link.outputs.checkAddresses = [this](const std::string&, long port) {
        if (config_.server && config_.onListening) config_.onListening(port);
    };
    letTheComputerPlay(link);
    table.words = engineWordsIn(config_.language);
    // The Briscola type is always 0 here; only the Tressette type follows the variant flag.
    options.clickBriscolaType(0);
    options.clickTressetteType(config_.variant ? 1 : 0);
    options.clickFourPlayerFirst(config_.whoGoesFirst);
    table.startUp();
    table.selectGame(static_cast<int>(config_.game));
    table.selectPlayerMode(static_cast<int>(PlayerMode::Network4));
}

void HeadlessFourSeat::giveUp() {
    result.gaveUp = true;
    HeadlessTable::giveUp();
}

bool HeadlessFourSeat::connect() {
    if (connectThrough) {
        result.connected = connectThrough();
        return result.connected;
    }
    table.clickStart();  // no connection yet: the connection panel
    const PanelChoice choice = headlessPanelChoice(config_.server, config_.name, config_.address, config_.port);
    // std::max keeps at least one attempt when connectAttempts is zero or negative. The server
    // opens once and stops, since listening waits for nobody.
    for (int attempt = 0; attempt < std::max(1, config_.connectAttempts) && !timeUp(); ++attempt) {
        link.openConnection(choice);
        if (config_.server) break;
        // A client waits until its link to the server settles as connected, closed or in error;
        // only then is a retry after 100 ms worth making.
        runUntil([this] {
            const SocketState st = link.connection(1).State();
            return st == SocketState::Connected || st == SocketState::Closed || st == SocketState::Error;
        });
        if (link.connected()) break;
        host.idle(100);
    }
    // A server counts as connected once its listener is listening, before any client is in.
    result.connected = config_.server ? link.connection(0).State() == SocketState::Listening : link.connected();
    return result.connected;
}

bool HeadlessFourSeat::approveWhenFull() {
    const bool full = runUntil([this] {
        // Full means four counted connections and four lobby entries, each entry's text containing
        // a space; anything less keeps waiting.
        if (link.countConnected() < 4 || link.lobby().size() < 4) return false;
        for (const LobbyEntry& e : link.lobby().entries())
            if (e.text.find(' ') == std::string::npos) return false;
        return true;
    });
    // On a timeout the status gets every entry as [text/tag] plus the connection count, to show
    // how far the lobby got.
    if (!full) {
        result.status += " lobby:";
        for (const LobbyEntry& e : link.lobby().entries()) result.status += "[" + e.text + "/" + std::to_string(e.tag) + "]";
        result.status += " count " + std::to_string(link.countConnected());
    }
    // approve runs only when the lobby filled in time.
    return full && link.approve();
}

std::array<int, 2> HeadlessFourSeat::absolute(const std::array<int, 2>& bySide) const {
    // For example, mySeat 3 gives own 1, so {a, b} becomes {b, a}; index 0 then always holds seats
    // 0 and 2.
    const int own = table.state().mySeat % 2;
    return own == 0 ? bySide : std::array<int, 2>{bySide[1], bySide[0]};
}

void HeadlessFourSeat::closeHand(FourMatchRecord& match) {
    if (handRunning_ && !match.hands.empty()) match.hands.back().pairPoints = absolute(table.state().handPoints);
}

bool HeadlessFourSeat::clickDue(FourMatchRecord& match) {
    TableState& s = table.state();
    // On the game-choice screen Start is due only after the lobby was approved; until then nothing
    // is clicked.
    if (scene.picIsland.visible) {
        if (!link.lobbyComplete()) return false;
        table.clickStart();
        return true;
    }
    if (scene.gameover.visible) return false;
    // Continue waits for the link's mayStartHand. The finished hand's points are closed first, and
    // deckRecorded_ is reset so the new hand's deck is stored at its first Next.
    if (scene.cmdCont.visible && scene.cmdCont.enabled && link.mayStartHand()) {
        closeHand(match);
        handRunning_ = true;
        deckRecorded_ = false;
        table.clickContinue();
        return true;
    }
    const bool next = clickNextIfDue([&] {
        if (!deckRecorded_) {
            match.hands.push_back(FourHandRecord{s.deck, {}, {}});
            deckRecorded_ = true;
        }
        // Every Next appends the winner's seat, found from the leader's seat and the winner's
        // trick position.
        match.hands.back().trickWinners.push_back(seatAtTrickPosition(s.leaderSeat, fourTrickWinnerPosition(s)));
    });
    return next || clickSplitIfAsked();
}

void HeadlessFourSeat::finishMatch(FourMatchRecord& match, int number) {
    closeHand(match);
    handRunning_ = false;
    match.pairScore = absolute(table.state().matchScore);
    result.matches.push_back(match);
    if (config_.server) {
        // The clients' closing lines tell that their tables have the final score too.
        runUntil([this] { return finishedPeers_ >= 3; });
        finishedPeers_ -= 3;
        if (number + 1 < config_.matches) table.newGame();
        else link.closeForExit();  // the clients wait for this before they close
    } else {
        // The client reports its final score, then waits for the next match's game-choice screen,
        // or for the server to close after the last one.
        link.sendChatLine(MatchDoneLine);
        if (number + 1 < config_.matches) runUntil([this] { return scene.picIsland.visible && !scene.gameover.visible; });
        else runUntil([this] { return !link.connected(); });
    }
}

FourSeatResult HeadlessFourSeat::run() {
    const auto started = std::chrono::steady_clock::now();
    if (connect() && (!config_.server || approveWhenFull())) {
        for (int m = 0; m < config_.matches && !timeUp(); ++m) {
            FourMatchRecord match;
            const bool over = runUntil([&] {
                // A dropped link before game over sets stopRequested so the wait ends; the match
                // is then not over and the loop breaks.
                if (!link.connected() && !scene.gameover.visible) stopRequested = true;
                if (everyTurn) everyTurn();
                // Clicks repeat until nothing is due, since one click can make the next one due at
                // once.
                while (!timeUp() && clickDue(match)) {
                }
                return scene.gameover.visible;
            });
            if (!over) break;
            finishMatch(match, m);
        }
    }
    result.mySeat = table.state().mySeat;
    result.bytesSent = link.bytesSent();
    result.messagesSent = link.messagesSent();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

} // namespace qel::net
