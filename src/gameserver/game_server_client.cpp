// The Game Server client's menu choices, channels, timers and leaving.
#include "gameserver/game_server_client.h"

#include <chrono>

#include "texts/texts.h"
#include "gameserver/request_forms.h"
#include "gameserver/url_encoding.h"
#include "sockets/cp1250_codec.h"
#include "sockets/socket_errors.h"

namespace qel::gameserver {
namespace {
// A Game Server reply is a few hundred bytes; anything far longer is not one.
constexpr std::size_t replyLimit = 64 * 1024;
// The most bytes of one queued message on the wire, counted before percent encoding.
constexpr std::size_t messageLimit = 150;
} // namespace

// One socket per channel; each handler captures its channel index. A connect resets that channel's
// watchdog ticks and sends its request, and a socket error hides the socket's own display and
// counts as a failed reply.
GameServerClient::GameServerClient(Table& table, net::TwoPlayerLink* two, net::FourPlayerLink* four,
                                   modSocketMaster& sockets)
    : table_(table), two_(two), four_(four), module_(sockets) {
    for (int i = 0; i < static_cast<int>(sockets_.size()); ++i) {
        auto socket = std::make_unique<Socket>(sockets);
        socket->setReceiveLimit(replyLimit);
        socket->events.Connect = [this, i] {
            channels_[static_cast<std::size_t>(i)].ticks = 0;
            requestOnConnect(i);
        };
        socket->events.DataArrival = [this, i](long) { handleReply(i); };
        // Closed by the server before its reply was whole: as a failed reply.
        socket->events.CloseSck = [this, i] {
            // Only a busy channel treats a close as a failed reply; a close on an idle channel is
            // ignored.
            if (!channels_[static_cast<std::size_t>(i)].idle) failedReply(i);
        };
        socket->events.Error = [this, i](SocketErrorEvent& e) {
            e.CancelDisplay = true;
            failedReply(i);
        };
        sockets_[static_cast<std::size_t>(i)] = std::move(socket);
    }
    if (two_) two_->attachGameServer(this);
    if (four_) four_->attachGameServer(this);
}

// Detaches from both links first, then cancels timers and empties each socket's handlers before
// closing it, so no handler runs into this object. Close errors are swallowed.
GameServerClient::~GameServerClient() {
    if (two_) two_->attachGameServer(nullptr);
    if (four_) four_->attachGameServer(nullptr);
    stopTimers();
    for (auto& s : sockets_) {
        s->events = SocketEvents{};
        try {
            s->CloseSck();
        } catch (...) {
        }
    }
}

bool GameServerClient::inGameServer() const {
    return table_.state().connectionKind == (fourPlayers() ? ConnectionKind::GameServer4 : ConnectionKind::GameServer2);
}

bool GameServerClient::channelInUse(int i) const {
    // Channel 0 is always used. With two seats, channel 1 is used as well; with four, channels 1
    // to 4 are used except the one numbered as this player (all four while playerNumber_ is 0).
    if (i == 0) return true;
    if (!fourPlayers()) return i == 1;
    return i >= 1 && i <= 4 && i != playerNumber_;
}

void GameServerClient::appendChatLine(const std::string& line) {
    // Goes to the four-player link when there are four seats and that link exists, otherwise to
    // the two-player link.
    if (fourPlayers() && four_) four_->appendChatLine(line);
    else if (two_) two_->appendChatLine(line);
}

bool GameServerClient::connectionAnnounced() const {
    if (fourPlayers()) return four_ && four_->connectionAnnounced();
    return two_ && two_->connectionAnnounced();
}

void GameServerClient::setConnectionAnnounced(bool announced) {
    if (fourPlayers() && four_) four_->setConnectionAnnounced(announced);
    else if (two_) two_->setConnectionAnnounced(announced);
}

void GameServerClient::leaveLinkMode() {
    if (two_) two_->leaveTwoPlayerMode();
    if (four_) four_->leaveGameServer();
}

void GameServerClient::setStatus(const std::string& text) {
    if (outputs.statusLine) outputs.statusLine(text);
}

void GameServerClient::menuChanged() {
    if (outputs.menuChanged) outputs.menuChanged();
}

void GameServerClient::idle() {
    if (fourPlayers() && four_) {
        if (four_->idle) four_->idle();
    } else if (two_ && two_->idle) {
        two_->idle();
    }
}

// --- The menu ----------------------------------------------------------------------------

void GameServerClient::chooseGameServerEntry(int position) {
    const bool four = position >= JoinStranger4 && position <= JoinFriend4;
    // Positions outside 0..Disconnect, and positions 3 and 7, are refused; JoinStranger4 through
    // JoinFriend4 are the four-player entries.
    if (position < 0 || position > Disconnect || position == 3 || position == 7) return;
    // A mode whose link this table lacks cannot be chosen.
    if ((four && !four_) || (!four && position != Disconnect && !two_)) return;
    checkedEntry_ = position;
    // The goodbye must go out before connectionKind is set to Direct below, because queueMessage
    // drops everything once inGameServer() is false.
    if (inGameServer() && position == Disconnect && !gsPeerGone_ && gsJoined_) {
        gsLeaving_ = true;
        sendLeaving();
    }
    TableState& s = table_.state();
    s.connectionKind = ConnectionKind::Direct;
    leaveLinkMode();
    closeSockets();
    s.noGame = true;
    s.abortFlag = true;
    resetGameServer();

    if (position == Disconnect) {
        checkedEntry_ = -1;
        table_.clearTable();
        table_.kreni();
        resetGameServer();
        menuChanged();
        return;
    }
    checkedEntry_ = position;
    seats_ = four ? 4 : 2;
    s.connectionKind = four ? ConnectionKind::GameServer4 : ConnectionKind::GameServer2;
    table_.clearTable();
    table_.kreni();
    for (auto& c : channels_) {
        c.ticks = 0;
        c.idle = true;
    }
    entriesEnabled_ = false;
    disconnectEnabled_ = true;
    table_.scene().cmdStart.enabled = false;
    const PlayerMode mode = four ? PlayerMode::Network4 : PlayerMode::Network2;
    table_.selectPlayerMode(static_cast<int>(mode));
    s.playerMode = mode;
    // resetGameServer left gsJoinSent_ true; clearing it lets the next gsStep build and send the
    // join.
    gsJoinSent_ = false;
    table_.scene().picIsland.visible = true;
    s.abortFlag = false;
    setStatus(text(Tx::GsConnecting));
    if (outputs.chatWindowShown) outputs.chatWindowShown();
    table_.scene().changed();
    menuChanged();
    // From here the connection advances one gsStep at a time, driven by channel 0's timer and the
    // replies.
    gsStep();
}

void GameServerClient::resetGameServer() {
    table_.state().connectionKind = ConnectionKind::Direct;
    gsPeerGone_ = false;
    // Period and maximum start equal, so watchdogTick cannot lengthen the period while the maximum
    // is unchanged.
    watchdogPeriod_ = watchdogMaximum_ = timing.firstWatchdogPeriod;
    stopTimers();
    gsLeaving_ = false;
    // Marking the join as sent keeps gsStep from sending a join until a mode is chosen again.
    gsJoinSent_ = true;
    gsPeerPresent_ = false;
    addressAttempts_ = 0;
    entriesEnabled_ = true;
    disconnectEnabled_ = false;
    ring_.clear();
    inReceived_ = 0;
    inReceivedFrom_.fill(0);
    playSignals4_ = 0;
    playerNumber_ = 0;
    gamePasscode_.clear();
    joinQuery_.clear();
    joinFailed_ = false;
    closeSockets();
    gsJoined_ = false;
    if (outputs.panelLabel) outputs.panelLabel(text(Tx::StateDisconnected));
    setStatus(text(Tx::StateDisconnected));
    // The options and graphics menus open again only on a path that set abortFlag.
    if (table_.state().abortFlag) {
        table_.scene().optionsMenuEnabled = true;
        table_.scene().graphicsMenuEnabled = true;
        table_.scene().changed();
    }
    menuChanged();
}

void GameServerClient::leaveForOtherMode() {
    // Unlike leaveGameServer, this leaves noGame and abortFlag as they are.
    if (!inGameServer()) return;
    if (gsJoined_ && !gsPeerGone_) {
        gsLeaving_ = true;
        sendLeaving();
    }
    leaveLinkMode();
    checkedEntry_ = -1;
    resetGameServer();
    table_.scene().cmdStart.enabled = true;
    table_.scene().changed();
}

void GameServerClient::leaveGameServer() {
    // Every path out: the table's waits end, the menu is free again.
    if (fourPlayers() && four_) four_->leaveGameServer();
    table_.state().noGame = true;
    table_.state().abortFlag = true;
    checkedEntry_ = -1;
    resetGameServer();
    table_.scene().cmdStart.enabled = true;
    table_.scene().changed();
}

void GameServerClient::closeForExit() {
    appClosing_ = true;
    // appClosing_ comes first, so sendLeaving adds its closing wait and rearm stops restarting
    // timers.
    if (inGameServer() && gsJoined_ && !gsPeerGone_) {
        gsLeaving_ = true;
        sendLeaving();
    }
    closeSockets();
    stopTimers();
}

void GameServerClient::sendLeaving() {
    // A reply taken during the wait below may close the game as well: one goodbye is enough.
    if (sendingGoodbye_) return;
    sendingGoodbye_ = true;
    // Channel 0 is marked free so that the loop below can open it for the goodbye.
    channels_[0].idle = true;
    if (fourPlayers()) {
        if (four_) queueMessage(four_->ownName() + ":quit|");
    } else if (two_) {
        two_->sendToPeer("quit|");
    }
    using clock = std::chrono::steady_clock;
    const auto started = clock::now();
    // When the application is closing, the idle hook runs for a fixed time first, cut short if
    // abortFlag is set.
    if (appClosing_) {
        const auto until = started + std::chrono::milliseconds(timing.closingWaitMs);
        while (clock::now() < until && !table_.state().abortFlag) idle();
    }
    // Until the server has confirmed the goodbye, which goes out behind any message still
    // waiting (posted from here: this may run inside a step, which then cannot post); never
    // longer than the limit: a server that accepts and never answers must not keep the player.
    const auto limit = started + std::chrono::milliseconds(timing.leaveLimitMs);
    // The loop ends when the ring has nothing waiting, when gsLeaving_ is cleared, or at the time
    // limit, whichever comes first.
    while (ring_.waiting() && gsLeaving_ && clock::now() < limit) {
        if (channels_[0].idle && ring_.next()) openChannel(0);
        idle();
    }
    sendingGoodbye_ = false;
}

void GameServerClient::peerQuit() {
    if (!inGameServer()) return;
    gsPeerPresent_ = false;
    gsPeerGone_ = true;
    leaveGameServer();
}

void GameServerClient::quitByPlayer() {
    if (!inGameServer()) return;
    gsPeerPresent_ = false;
    if (gsJoined_ && !gsPeerGone_) {
        gsLeaving_ = true;
        sendLeaving();
    }
    leaveGameServer();
}

// --- The steps ----------------------------------------------------------------------------

bool GameServerClient::yieldToWindow() {
    // The window paints ("Connecting...") and takes its clicks before a request goes out; a
    // Disconnect or a closing window among them ends the step.
    const std::weak_ptr<int> alive = life_;
    // Three pumps, each followed by a check: if the client was destroyed during a pump, the
    // expired weak pointer says so and no member is touched.
    Host& host = table_.host();
    for (int i = 0; i < 3; ++i) {
        host.pumpEvents(host.nowNs());
        if (alive.expired() || !inGameServer()) return false;
    }
    return true;
}

void GameServerClient::gsStep() {
    // stepping_ blocks re-entry from the pumps in yieldToWindow; if the client is destroyed there,
    // the step returns without touching any member.
    if (!inGameServer() || stepping_) return;
    stepping_ = true;
    const std::weak_ptr<int> alive = life_;
    const bool goOn = yieldToWindow();
    if (alive.expired()) return;
    stepping_ = false;
    if (!goOn) return;
    if (!hostKnown()) {
        // The address file is fetched at most 10 times, and not while channel 0 is already
        // connected.
        if (addressAttempts_ < 10 && socketOf(0).State() != SocketState::Connected) fetchAddressFile();
        return;
    }
    if (!gsJoinSent_) {
        for (auto& c : channels_) c.idle = true;
        gsJoinSent_ = true;
        switch (checkedEntry_) {
        case JoinStranger2:
        // A stored gameId_ is used only if isToken(gameId_, 7) accepts it; otherwise the query
        // gets an empty id.
        case JoinStranger4: joinQuery_ = joinStrangerQuery(isToken(gameId_, 7) ? gameId_ : std::string()); break;
        case CreatePrivate4:
            // Four-player create and join ask for the name first; cancelling the name leaves the
            // Game Server.
            if (!askPlayerName()) return;
            [[fallthrough]];
        case CreatePrivate2: joinQuery_ = createQuery(); break;
        case JoinFriend4:
            if (!askPlayerName()) return;
            [[fallthrough]];
        case JoinFriend2: {
            const auto typed = outputs.askGameId ? outputs.askGameId() : std::nullopt;
            if (!typed) {
                leaveGameServer();
                return;
            }
            gameId_ = sanitizeInput(*typed, 33);
            joinQuery_ = joinFriendQuery(gameId_);
            break;
        }
        // Any other entry sends nothing, and gsJoinSent_ stays true.
        default: return;
        }
        sendJoin();
        return;
    }
    if (!gsJoined_) {
        // The join got no answer (no connection, a bad reply): it is asked again.
        if (joinFailed_ && channels_[0].idle) sendJoin();
        return;
    }
    // Once joined, channel 0 carries the next queued message whenever it is free.
    if (ring_.waiting() && channels_[0].idle && ring_.next()) openChannel(0);
}

bool GameServerClient::askPlayerName() {
    const auto typed = outputs.askName ? outputs.askName() : std::nullopt;
    if (!typed) {
        leaveGameServer();
        return false;
    }
    // The name goes into the lobby and the chat of the others: no bars, no line breaks.
    const std::string name = net::cleanPlayerName(sanitizeInput(*typed, 32));
    // A name left empty after cleaning keeps the link's current name.
    if (!name.empty() && four_) four_->setPlayerName(name);
    return true;
}

void GameServerClient::fetchAddressFile() {
    // The setting is parsed on every fetch; a bad setting leaves the Game Server and shows a
    // message.
    const auto folder = parseAddressFolder(addressFolder);
    if (!folder) {
        leaveGameServer();
        if (outputs.showMessage) outputs.showMessage(text(Tx::GsAddressMissing));
        return;
    }
    Socket& s = socketOf(0);
    try {
        s.CloseSck();
        s.setLocalPort(0);
        // The channel is marked busy before connecting, so a close or an error from here on counts
        // as a failed reply.
        channels_[0].idle = false;
        s.Connect(folder->host, folder->port);
    } catch (const SocketError&) {
        addressAttemptFailed();
    }
}

void GameServerClient::sendJoin() {
    joinFailed_ = false;
    Socket& s = socketOf(0);
    try {
        s.CloseSck();
        s.setLocalPort(0);
        channels_[0].idle = false;
        s.Connect(endpoint().host, endpoint().port);
    } catch (const SocketError&) {
        // Channel 0 is rearmed; when its timer fires, gsStep sees joinFailed_ with the channel
        // free and sends the join again.
        joinFailed_ = true;
        rearm(0);
    }
}

void GameServerClient::openChannel(int i) {
    if (!gsJoined_) return;
    // The first channel opened after joining announces the connection once: status text, Start
    // button, announced flag.
    if (!connectionAnnounced()) {
        setStatus(text(Tx::GsStatus));
        table_.scene().cmdStart.enabled = true;
        table_.scene().changed();
        setConnectionAnnounced(true);
    }
    channels_[static_cast<std::size_t>(i)].idle = false;
    // Nobody polls itself: the own number's flag stays busy.
    if (!channelInUse(i)) return;
    Socket& s = socketOf(i);
    try {
        s.CloseSck();
        s.setLocalPort(0);
        s.Connect(endpoint().host, endpoint().port);
    } catch (const SocketError&) {
        rearm(i);
    }
}

void GameServerClient::rearm(int channel) {
    // After closeForExit no timer is restarted.
    if (appClosing_) return;
    try {
        socketOf(channel).CloseSck();
    } catch (...) {
    }
    channels_[static_cast<std::size_t>(channel)].idle = true;
    startChannelTimer(channel);
}

void GameServerClient::startChannelTimer(int i) {
    Reactor& r = module_.reactor();
    Channel& c = channels_[static_cast<std::size_t>(i)];
    // Each channel has at most one timer; the old one is cancelled first, and the id is cleared
    // when it fires, so stopTimers never cancels a spent id.
    if (c.timer) r.cancelTimer(c.timer);
    const std::weak_ptr<int> alive = life_;
    c.timer = r.addTimer(timing.channelMs, false, [this, alive, i] {
        if (alive.expired()) return;
        channels_[static_cast<std::size_t>(i)].timer = 0;
        channelTimerFired(i);
    });
}

void GameServerClient::channelTimerFired(int i) {
    if (!inGameServer()) return;
    // Channel 0's timer resumes the step sequence; the other channels poll again only while idle.
    if (i == 0) gsStep();
    else if (channels_[static_cast<std::size_t>(i)].idle) openChannel(i);
}

void GameServerClient::startWatchdog() {
    Reactor& r = module_.reactor();
    if (watchdogTimer_) r.cancelTimer(watchdogTimer_);
    const std::weak_ptr<int> alive = life_;
    // A repeating timer with a period of watchdogPeriod_ units; restarting it applies a new
    // period.
    watchdogTimer_ = r.addTimer(watchdogPeriod_ * timing.watchdogUnitMs, true, [this, alive] {
        if (!alive.expired()) watchdogTick();
    });
}

void GameServerClient::watchdogTick() {
    if (!gsJoined_ || !inGameServer()) return;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        if (!channelInUse(i)) continue;
        Channel& c = channels_[static_cast<std::size_t>(i)];
        // A Connect resets ticks to 0, so a channel reaching two watchdog ticks without one is
        // forced idle and its timer restarted.
        if (++c.ticks < 2) continue;
        // A polling channel that stalls lengthens the period, up to the server's maximum.
        if (i != 0 && c.ticks < 100 && watchdogPeriod_ < watchdogMaximum_ && watchdogPeriod_ < 9) {
            ++watchdogPeriod_;
            startWatchdog();
        }
        c.ticks = 0;
        c.idle = true;
        startChannelTimer(i);
    }
}

void GameServerClient::stopTimers() {
    Reactor& r = module_.reactor();
    for (auto& c : channels_) {
        if (c.timer) r.cancelTimer(c.timer);
        c.timer = 0;
    }
    if (watchdogTimer_) r.cancelTimer(watchdogTimer_);
    watchdogTimer_ = 0;
}

void GameServerClient::closeSockets() {
    for (auto& s : sockets_) {
        try {
            s->CloseSck();
        } catch (...) {
        }
    }
}

// --- The ring ------------------------------------------------------------------------------

void GameServerClient::queueMessage(const std::string& message) {
    if (!gsJoined_ || !inGameServer()) return;
    // On the wire each character is one byte: the limit counts those.
    std::string bytes = utf8ToCp1250(message);
    // The last byte is taken as the terminator: 200 bytes are cut to 151 and then to 150, and
    // "ab|" becomes "ab"; a one-byte message leaves nothing and is not queued.
    if (bytes.size() > messageLimit + 1) bytes.resize(messageLimit + 1);
    if (!bytes.empty()) bytes.pop_back();  // the terminator
    if (bytes.empty()) return;
    // Encoding happens after the cut, so the limit counts raw bytes and not the escaped length.
    ring_.queue(percentEncode(bytes, false));
    // While leaving, channel 0's step runs at once; otherwise it runs when the channel's timer
    // fires.
    if (gsLeaving_) channelTimerFired(0);
    else startChannelTimer(0);
}

} // namespace qel::gameserver
