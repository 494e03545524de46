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
}

bool HeadlessSeat::timeUp() const {
    return stopRequested.load() || std::chrono::steady_clock::now() > deadline_;
}

void HeadlessSeat::giveUp() {
    result.gaveUp = true;
    table.state().abortFlag = true;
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
    return result.connected;
}

void HeadlessSeat::startAndContinue() {
    if (scene.picIsland.visible) table.clickStart();
    if (scene.cmdCont.visible) table.clickContinue();
}

bool HeadlessSeat::clickDue(MatchRecord& match) {
    TableState& s = table.state();
    if (scene.picIsland.visible) {
        if (!link.connected()) return false;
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
    if (handRunning_ && !match.hands.empty()) match.hands.back().points = table.state().handPoints;
    handRunning_ = false;
    match.matchScore = table.state().matchScore;
    result.matches.push_back(match);
    if (config_.server) {
        // The client's closing line tells that its table has the final score too.
        runUntil([this] { return peerFinished_; });
        peerFinished_ = false;
        if (number + 1 < config_.matches) table.newGame();
    } else {
        link.sendChatLine(matchDone);
        if (number + 1 < config_.matches) runUntil([this] { return scene.picIsland.visible && !scene.gameover.visible; });
    }
}

HeadlessResult HeadlessSeat::run() {
    const auto started = std::chrono::steady_clock::now();
    if (connect()) {
        for (int m = 0; m < config_.matches && !timeUp(); ++m) {
            MatchRecord match;
            const bool over = runUntil([&] {
                if (!link.connected() && !scene.gameover.visible) stopRequested = true;
                if (everyTurn) everyTurn();
                while (!timeUp() && clickDue(match)) {
                }
                return scene.gameover.visible;
            });
            if (!over) break;
            finishMatch(match, m);
        }
    }
    result.bytesSent = link.bytesSent();
    result.messagesSent = link.messagesSent();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

} // namespace qel::net
