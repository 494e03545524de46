// The Game Server client's requests and the handling of every reply: address records, the
// join, acknowledgements, fetched messages and notices.
#include <ctime>
#include <memory>

#include "gameserver/game_server_client.h"
#include "texts/texts.h"
#include "gameserver/reply_reader.h"
#include "gameserver/request_forms.h"
#include "gameserver/url_encoding.h"
#include "sockets/socket_errors.h"

namespace qel::gameserver {
namespace {

constexpr const char* marker2 = "QELGS2P";
constexpr const char* marker4 = "QELGS4P";
constexpr const char* addressFileName2 = "QEL2_GameServer_92.txt";
constexpr const char* addressFileName4 = "QEL4_GameServer_79.txt";
// The greeting every player sends once joined; a protocol word, the same in every language.
constexpr const char* playSignal = "* Play.|";
// The names of the players of an automatic four-player game, by player number.
constexpr const char* automaticNames[] = {"Server", "Blue", "Green", "Grey"};

int currentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// A complete reply cut at its terminators; the empty rest after the last one is no piece.
std::vector<std::string> piecesOf(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        pieces.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return pieces;
}

} // namespace

void GameServerClient::requestOnConnect(int channel) {
    if (!inGameServer()) {
        socketOf(channel).CloseSck();
        return;
    }
    if (!hostKnown()) {
        const auto folder = parseAddressFolder(addressFolder);
        if (channel != 0 || addressAttempts_ >= 10 || !folder) return;
        try {
            socketOf(0).SendData(addressFileRequest(folder->url + (fourPlayers() ? addressFileName4 : addressFileName2)));
        } catch (const SocketError&) {
            failedReply(0);
        }
        return;
    }
    if (!gsJoined_) {
        if (channel != 0 || joinQuery_.empty()) return;
        // The name was looked up once; later connections go to the address.
        Socket& s = socketOf(0);
        Endpoint& e = endpointRef();
        if (e.resolveOnce && !s.RemoteHostIP().empty()) {
            e.host = s.RemoteHostIP();
            e.resolveOnce = false;
        }
        sendRequest(joinQuery_, 0);
        return;
    }
    if (channel != 0 && fourPlayers()) {
        const std::int64_t wanted = inReceivedFrom_[static_cast<std::size_t>(channel)] + 1;
        sendRequest(getMoveQuery4(playerNumber_, channel, gameId_, gamePasscode_, wanted), channel);
        return;
    }
    if (channel == 1) {
        sendRequest(getMoveQuery(playerNumber_, gameId_, gamePasscode_, inReceived_ + 1), 1);
        return;
    }
    const std::string* next = ring_.next();
    if (!next) {
        socketOf(0).CloseSck();
        channels_[0].idle = true;
        return;
    }
    sendRequest(postMoveQuery(playerNumber_, gameId_, gamePasscode_, *next, ring_.outAcked + 1), 0);
}

void GameServerClient::sendRequest(const std::string& query, int channel) {
    if (!inGameServer() || !hostKnown()) return;
    try {
        socketOf(channel).SendData(scriptRequest(endpoint(), query));
    } catch (const SocketError&) {
        failedReply(channel);
    }
}

void GameServerClient::addressAttemptFailed() {
    if (++addressAttempts_ < 10) return;
    leaveGameServer();
    if (outputs.showMessage) outputs.showMessage(text(Tx::GsNotFound, {{"product", "QEL Pro"}}));
}

void GameServerClient::failedReply(int channel) {
    if (appClosing_) return;
    try {
        socketOf(channel).CloseSck();
    } catch (...) {
    }
    if (!inGameServer()) return;
    if (channel == 0 && !hostKnown()) {
        addressAttemptFailed();
        if (!inGameServer()) return;
    } else if (channel == 0 && !gsJoined_) {
        joinFailed_ = true;
    }
    rearm(channel);
}

void GameServerClient::handleReply(int channel) {
    if (!inGameServer()) return;
    Socket& s = socketOf(channel);
    std::string text;
    try {
        s.PeekData(text);
        const ReplyState state = replyState(text);
        if (state == ReplyState::BadStatus) {
            failedReply(channel);
            return;
        }
        if (state == ReplyState::Incomplete) return;
        s.GetData(text);
    } catch (const SocketError&) {
        failedReply(channel);
        return;
    }
    handleReplyText(channel, text);
}

void GameServerClient::handleReplyText(int channel, const std::string& text) {
    if (!inGameServer() || channel < 0 || channel >= static_cast<int>(channels_.size()) || !channelInUse(channel)) return;
    // While the goodbye goes out only its confirmation counts: the polls have nothing to add.
    if (sendingGoodbye_ && channel != 0) return;
    const std::weak_ptr<int> alive = life_;
    const char* marker = fourPlayers() ? marker4 : marker2;
    // Two players count one sequence; four players one per polled player, on its own channel.
    std::int64_t& received = fourPlayers() ? inReceivedFrom_[static_cast<std::size_t>(channel)] : inReceived_;
    std::vector<std::string> deliveries;
    bool stopped = false;
    for (const std::string& piece : piecesOf(text)) {
        const auto records = pieceRecords(piece, marker);
        if (!records) {
            failedReply(channel);
            stopped = true;
            break;
        }
        for (const std::string& record : *records) {
            if (!hostKnown()) {
                if (handleAddressRecord(record)) return;
                continue;
            }
            const RecordTags t = readRecordTags(record);
            if (t.closing) {
                handleReplyTags(channel, record);
                return;
            }
            handleReplyTags(channel, record);
            // Four players fetch messages on the polling channels only.
            const bool polling = !fourPlayers() || channel != 0;
            if (polling && t.message && t.messageNumber && *t.messageNumber == received + 1) {
                received = *t.messageNumber;
                deliveries.push_back(*t.message);
            }
            if (!gsJoined_ && playerNumber_ != 0 && gsJoinSent_ && !gamePasscode_.empty()) completeJoin();
            if (alive.expired() || !inGameServer()) return;
        }
    }
    if (!stopped) {
        // A join reply that joined nothing is asked again.
        if (channel == 0 && hostKnown() && !gsJoined_) joinFailed_ = true;
        rearm(channel);
    }
    // The channel polls again while the table acts on what came: a received move may run the
    // table's flow for a while, waiting inside.
    for (const std::string& m : deliveries) {
        if (alive.expired() || !inGameServer()) return;
        deliver(channel, m);
    }
    if (!alive.expired() && inGameServer() && fourPlayers() && four_) four_->retryHeld();
}

void GameServerClient::deliver(int channel, const std::string& m) {
    const bool play = m.rfind("* Play", 0) == 0;
    if (!fourPlayers()) {
        if (play) {
            gsPeerPresent_ = true;
            table_.playCardSound(4);
        }
        if (two_) two_->dispatchTwo(m);
        return;
    }
    if (play) {
        gsPeerPresent_ = true;
        // Three others greet; the table hears it once, when the last of them is in.
        if (++playSignals4_ < 3) return;
        table_.playCardSound(4);
    }
    if (four_) four_->dispatchFour(channel - 1, m);
}

bool GameServerClient::handleAddressRecord(const std::string& record) {
    ++addressAttempts_;
    switch (classifyRecord(record)) {
    case RecordKind::Notice:
        leaveGameServer();
        if (outputs.showMessage) outputs.showMessage(noticeText(record));
        return true;
    case RecordKind::Closing:
        if (currentYear() >= *closingYear(record)) {
            leaveGameServer();
            if (outputs.showMessage) outputs.showMessage(text(Tx::GsClosed));
            return true;
        }
        break;
    default: break;
    }
    if (const auto e = parseAddressRecord(record)) {
        endpointRef() = *e;
        try {
            socketOf(0).CloseSck();
        } catch (...) {
        }
        channels_[0].idle = true;
        gsStep();
        return true;
    }
    if (addressAttempts_ > 9) {
        leaveGameServer();
        if (outputs.showMessage) outputs.showMessage(text(Tx::GsServerNotFound));
        return true;
    }
    return false;
}

void GameServerClient::handleReplyTags(int channel, const std::string& record) {
    (void)channel;
    const RecordTags t = readRecordTags(record);
    // What the server names goes into later queries: letters and digits only.
    if (t.gameId && isToken(*t.gameId, 7)) gameId_ = *t.gameId;
    if (t.watchdogPeriod && *t.watchdogPeriod >= 3 && *t.watchdogPeriod <= 9) {
        watchdogPeriod_ = *t.watchdogPeriod;
        if (watchdogTimer_) startWatchdog();
    }
    if (t.watchdogMaximum && *t.watchdogMaximum >= 3 && *t.watchdogMaximum <= 9) watchdogMaximum_ = *t.watchdogMaximum;
    // Only before the join: a number that changed mid-game would poll the wrong players.
    if (t.playerNumber && *t.playerNumber <= seats_ && !gsJoined_) playerNumber_ = *t.playerNumber;
    if (t.passcode && isToken(*t.passcode, 33)) gamePasscode_ = *t.passcode;
    if (t.closing) {
        const bool quit = t.closing->rfind("quit", 0) == 0;
        if (quit) {
            appendChatLine(text(fourPlayers() ? Tx::GsOneOfflineTryAgain : Tx::GsPeerOfflineTryAgain));
            gsPeerPresent_ = false;
            // Of four, the others have not gone: each says goodbye itself before leaving.
            if (!fourPlayers()) gsPeerGone_ = true;
        }
        setConnectionAnnounced(true);
        if (!quit && !t.closing->empty()) appendChatLine(*t.closing);
        if (!gsPeerGone_ && gsJoined_) {
            gsLeaving_ = true;
            sendLeaving();
        }
        leaveGameServer();
        return;
    }
    if (t.notice && !t.notice->empty()) appendChatLine(*t.notice);
    if (t.acknowledged) ring_.acknowledge(*t.acknowledged);
}

void GameServerClient::completeJoin() {
    TableState& s = table_.state();
    s.noGame = false;
    gsJoined_ = true;
    if (outputs.chatWindowShown) outputs.chatWindowShown();
    announceJoin();
    const bool first = playerNumber_ == 1;
    if (fourPlayers() && four_) four_->setServerRole(first);
    else if (two_) two_->setServerRole(first);
    table_.options().options().op24.enabled = first;
    table_.scene().viewScoresMenuEnabled = first;
    if (outputs.viewScoresEnabled) outputs.viewScoresEnabled(first);
    setStatus(text(Tx::GsStatus));
    table_.scene().cmdStart.enabled = true;
    setConnectionAnnounced(true);
    table_.scene().changed();
    // Player 1's lobby learns the names from these.
    if (fourPlayers() && four_) queueMessage(":sys08790" + four_->ownName() + "|");
    queueMessage(playSignal);
    for (auto& c : channels_) c.ticks = 255;
    watchdogTick();
    startWatchdog();
}

void GameServerClient::announceJoin() {
    const bool automatic = checkedEntry_ == JoinStranger2 || checkedEntry_ == JoinStranger4;
    Tx heading = automatic ? Tx::GsPublicGame2 : Tx::GsPrivateGame2;
    if (fourPlayers()) heading = automatic ? Tx::GsPublicGame4 : Tx::GsPrivateGame4;
    appendChatLine(text(heading) + "\r\n" + text(Tx::GsGameIdLine) + gameId_);
    if (fourPlayers() && automatic && four_ && playerNumber_ >= 1 && playerNumber_ <= 4) {
        four_->setPlayerName(automaticNames[playerNumber_ - 1]);
        appendChatLine(text(Tx::GsYourNickname) + four_->ownName() + ".");
    }
    if (playerNumber_ == 1) {
        appendChatLine(text(Tx::GsYouAreServer));
        appendChatLine(text(fourPlayers() ? Tx::GsWaitForPlay4 : Tx::GsWaitForPlay));
    } else {
        appendChatLine(text(Tx::GsYouAreClient));
    }
}

} // namespace qel::gameserver
