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

constexpr const char* marker = "QELGS2P";
constexpr const char* addressFileName = "QEL2_GameServer_92.txt";
// The greeting every player sends once joined; a protocol word, the same in every language.
constexpr const char* playSignal = "* Play.|";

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
            socketOf(0).SendData(addressFileRequest(folder->url + addressFileName));
        } catch (const SocketError&) {
            failedReply(0);
        }
        return;
    }
    if (!gsJoined_) {
        if (channel != 0 || joinQuery_.empty()) return;
        // The name was looked up once; later connections go to the address.
        Socket& s = socketOf(0);
        if (endpoint_.resolveOnce && !s.RemoteHostIP().empty()) {
            endpoint_.host = s.RemoteHostIP();
            endpoint_.resolveOnce = false;
        }
        sendRequest(joinQuery_, 0);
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
        socketOf(channel).SendData(scriptRequest(endpoint_, query));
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
    if (!inGameServer() || channel < 0 || channel > 1) return;
    const std::weak_ptr<int> alive = life_;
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
            if (t.message && t.messageNumber && *t.messageNumber == inReceived_ + 1) {
                inReceived_ = *t.messageNumber;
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
        if (m.rfind("* Play", 0) == 0) {
            gsPeerPresent_ = true;
            table_.playCardSound(4);
        }
        link_.dispatchTwo(m);
    }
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
        endpoint_ = *e;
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
    if (t.playerNumber && *t.playerNumber <= 2) playerNumber_ = *t.playerNumber;
    if (t.passcode && isToken(*t.passcode, 33)) gamePasscode_ = *t.passcode;
    if (t.closing) {
        const bool quit = t.closing->rfind("quit", 0) == 0;
        if (quit) {
            link_.appendChatLine(text(Tx::GsPeerOfflineTryAgain));
            gsPeerPresent_ = false;
            gsPeerGone_ = true;
        }
        link_.setConnectionAnnounced(true);
        if (!quit && !t.closing->empty()) link_.appendChatLine(*t.closing);
        if (!gsPeerGone_ && gsJoined_) {
            gsLeaving_ = true;
            sendLeaving();
        }
        leaveGameServer();
        return;
    }
    if (t.notice && !t.notice->empty()) link_.appendChatLine(*t.notice);
    if (t.acknowledged) ring_.acknowledge(*t.acknowledged);
}

void GameServerClient::completeJoin() {
    TableState& s = table_.state();
    s.noGame = false;
    gsJoined_ = true;
    if (outputs.chatWindowShown) outputs.chatWindowShown();
    link_.appendChatLine(text(checkedEntry_ == JoinStranger2 ? Tx::GsPublicGame2 : Tx::GsPrivateGame2) + "\r\n" +
                         text(Tx::GsGameIdLine) + gameId_);
    const bool first = playerNumber_ == 1;
    link_.setServerRole(first);
    if (first) {
        link_.appendChatLine(text(Tx::GsYouAreServer));
        link_.appendChatLine(text(Tx::GsWaitForPlay));
    } else {
        link_.appendChatLine(text(Tx::GsYouAreClient));
    }
    table_.options().options().op24.enabled = first;
    table_.scene().viewScoresMenuEnabled = first;
    if (outputs.viewScoresEnabled) outputs.viewScoresEnabled(first);
    setStatus(text(Tx::GsStatus));
    table_.scene().cmdStart.enabled = true;
    link_.setConnectionAnnounced(true);
    table_.scene().changed();
    queueMessage(playSignal);
    for (auto& c : channels_) c.ticks = 255;
    watchdogTick();
    startWatchdog();
}

} // namespace qel::gameserver
