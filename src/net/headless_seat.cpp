#include "net/headless_seat.h"

namespace qel::net {
namespace {
constexpr const char* matchDone = "Thanks, bye bye.";  // the client's line after each match
constexpr int idleMs = 20;
}  // namespace

HeadlessSeat::HeadlessSeat(HeadlessSeatConfig config) : host(reactor, config.seed), config_(std::move(config)) {
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::milliseconds(static_cast<long long>(config_.giveUpSeconds * 1000));
    link.idle = [this] {
        if (timeUp()) giveUp();
        else host.idle(idleMs);
    };
    link.setPlayerName(config_.name);
    if (config_.server) link.listenAddress = config_.address;
    link.outputs.transcript = [this](const std::string& text) {
        result.transcript += text;
        // The peer's line after its match: "name:Thanks, bye bye." without the own-line mark.
        if (text.rfind("[] ", 0) != 0 && text.find(std::string(":") + matchDone) != std::string::npos)
            peerFinished_ = true;
    };
    link.outputs.statusLine = [this](const std::string& text) { result.status = text; };
    link.outputs.checkAddresses = [this](const std::string&, long port) {
        if (config_.server && config_.onListening) config_.onListening(port);
    };
    link.outputs.peerLeft = [this] { result.peerLeft = true; };
    table.setComputerPlayer(&player);
    table.setNetSeam(&link);
    table.soundOn = false;

    options.clickComputerInsteadOfYou();
    options.clickBriscolaType(config_.doubleBriscola ? 1 : 0);
    options.clickTressetteType(config_.doubleBriscola ? 1 : 0);
    options.clickWhoGoesFirst(config_.whoGoesFirst);
    table.startUp();
    table.selectGame(static_cast<int>(config_.game));
    table.selectPlayerMode(static_cast<int>(PlayerMode::Network2));
    scene.onChanged = [this] { noteMatchEnd(); };
}

bool HeadlessSeat::timeUp() const {
    return stopRequested.load() || std::chrono::steady_clock::now() > deadline_;
}

void HeadlessSeat::giveUp() {
    result.gaveUp = true;
    if (!stopRequested.load()) result.timedOut = true;
    table.state().abortFlag = true;
}

void HeadlessSeat::noteMatchEnd() {
    if (!scene.gameover.visible || matchEndSeen_) return;
    matchEndSeen_ = true;
    matchEndScore_ = table.state().matchScore;
    matchEndPoints_ = table.state().handPoints;
}

bool HeadlessSeat::runUntil(const std::function<bool()>& done) {
    while (!done()) {
        if (timeUp()) {
            giveUp();
            return false;
        }
        host.idle(idleMs);
    }
    return true;
}

bool HeadlessSeat::connect() {
    if (connectThrough) {
        result.connected = connectThrough();
        return result.connected;
    }
    table.clickStart();  // no connection yet: the connection panel
    PanelChoice choice;
    choice.name = config_.name;
    choice.isServer = config_.server;
    choice.address = config_.address;
    choice.port = std::to_string(config_.port);
    choice.automaticPort = config_.port == 0;
    choice.listenPort = std::to_string(config_.port);
    for (int attempt = 0; attempt < std::max(1, config_.connectAttempts) && !timeUp(); ++attempt) {
        link.openConnection(choice);
        if (link.connected()) break;
        if (config_.server) break;
        host.idle(100);
    }
    result.connected = link.connected() && scene.picIsland.visible;
    if (!result.connected) {
        const std::string where = config_.address + ":" + std::to_string(config_.port);
        const std::string why = link.lastErrorText().empty() ? result.status : link.lastErrorText();
        result.error = (config_.server ? "cannot listen on " : "cannot connect to ") + where + (why.empty() ? "" : ": " + why);
    }
    return result.connected;
}

void HeadlessSeat::startAndContinue() {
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
        if (handRunning_ && !match.hands.empty()) match.hands.back().points = s.handPoints;
        handRunning_ = true;
        deckRecorded_ = false;
        table.clickContinue();
        return true;
    }
    if (scene.Command3.visible && s.trickComplete) {
        if (!deckRecorded_) {
            match.hands.push_back(HandRecord{s.deck, {}});
            deckRecorded_ = true;
        }
        table.clickNext();
        return true;
    }
    if (scene.picSplit.visible) {
        table.clickSplit();
        return true;
    }
    return false;
}

void HeadlessSeat::finishMatch(MatchRecord& match, int number) {
    const TableState& s = table.state();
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
        if (more && link.connected()) table.newGame();
    } else {
        link.sendChatLine(matchDone);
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
                if (matchEndSeen_ || scene.gameover.visible) return true;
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
            if (!link.connected() && m + 1 < config_.matches) {
                result.peerLeft = true;
                result.gaveUp = true;
                break;
            }
        }
    }
    result.bytesSent = link.bytesSent();
    result.messagesSent = link.messagesSent();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

} // namespace qel::net
