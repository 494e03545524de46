// The four-player link: the send operations of the star, the waits for the three other
// computers and the four-player branches of the flow.
#include "net/four_player_link.h"

#include <algorithm>
#include <utility>

#include "net/message_codec.h"
#include "net/received_cut.h"
#include "net/trick_acknowledgement.h"
#include "sockets/socket_errors.h"
#include "texts/texts.h"

namespace qel::net {
namespace {
// One idle slice lasts 100 ms in nanoseconds, so a wait pumps events in steps instead of spinning.
constexpr std::int64_t idleSliceNs = 100'000'000;
constexpr const char* pleaseWait = "Please wait ...";

// A typed line that says goodbye: "quit" itself, or ending in ":quit".
bool isTypedQuit(const std::string& text) {
    // For example "player:quit" and "quit" match; "quitting" does not.
    return text == "quit" || (text.size() >= 5 && text.compare(text.size() - 5, 5, ":quit") == 0);
}
}  // namespace

// Socket 0 gets only connection requests; sockets 1 to 3 are wired to the handlers with their own
// index; the spare socket 4 gets no events and is used only to refuse a fifth player.
FourPlayerLink::FourPlayerLink(Table& table, modSocketMaster& sockets) : table_(table) {
    // Pumps host events until one slice from now; waitFor repeats it until its condition holds.
    idle = [this] {
        Host& host = table_.host();
        host.pumpEvents(host.nowNs() + idleSliceNs);
    };
    for (int i = 0; i < 5; ++i) {
        auto& socket = winsock1_[static_cast<std::size_t>(i)];
        socket = std::make_unique<Socket>(sockets);
        if (i == 0) {
            socket->events.ConnectionRequest = [this](long id) { connectionRequested(id); };
            continue;
        }
        if (i == 4) continue;
        socket->events.Connect = [this, i] { linkConnected(i); };
        socket->events.CloseSck = [this, i] { peerClosed(i); };
        socket->events.Error = [this, i](SocketErrorEvent& e) { socketError(i, e.Number); };
        socket->events.DataArrival = [this, i](long) { dataArrived(i); };
    }
}

FourPlayerLink::~FourPlayerLink() {
    for (auto& socket : winsock1_) {
        // Events are cleared before closing, so a close cannot call back into peerClosed while the
        // link is being destroyed; close errors are ignored.
        socket->events = SocketEvents{};
        try {
            socket->CloseSck();
        } catch (...) {
        }
    }
}

bool FourPlayerLink::up(int i) const {
    // Indices outside 0 to 4 give false instead of reaching into the array.
    return i >= 0 && i < 5 && winsock1_[static_cast<std::size_t>(i)]->State() == SocketState::Connected;
}

// ---- Sending -------------------------------------------------------------------------------

void FourPlayerLink::sendToConnection(int i, std::string_view message) {
    // Through the Game Server the index is ignored: each nonempty message is queued once to the
    // server object, which reaches everyone.
    if (viaGameServer()) {
        if (gameServer_ && !message.empty()) {
            gameServer_->queueMessage(std::string(message));
            bytesSent_ += static_cast<long long>(message.size());
            ++messagesSent_;
        }
        return;
    }
    // Directly, only player sockets 1 to 3 that are up send, and only on a Direct connection; send
    // errors are dropped and not counted.
    if (table_.state().connectionKind != ConnectionKind::Direct || !up(i) || i == 0 || i == 4) return;
    try {
        winsock1_[static_cast<std::size_t>(i)]->SendData(message);
        bytesSent_ += static_cast<long long>(message.size());
        ++messagesSent_;
    } catch (const SocketError&) {
    }
}

void FourPlayerLink::broadcastFour(const std::string& text) {
    // For example, the server's "hello|" gets the mark appended, while ":sys07898" + "4|" does
    // not.
    std::string message = text;
    // Every text of the server that is no four-player tag carries the server's mark.
    if (isServer_ && message.rfind(":sys0", 0) != 0 && message.rfind(":sysKR67", 0) != 0)
        message += serverMark(Tx::ChatFromServer);
    sendToEveryone(message);
}

std::string FourPlayerLink::serverMark(Tx key, std::initializer_list<TextArg> args) const {
    // When joined to an automatic Game Server the mark is in English; otherwise it is in the
    // current language.
    const bool withStrangers = joinedGameServer() && gameServer_->gsAutomatic();
    return withStrangers ? textIn(Language::English, key, args) : qel::text(key, args);
}

void FourPlayerLink::sendToEveryone(std::string_view message) {
    if (viaGameServer()) {
        // sendToConnection ignores the index on the Game Server, so one call reaches all.
        sendToConnection(1, message);
        return;
    }
    for (int i = 1; i <= 3; ++i) sendToConnection(i, message);
}

void FourPlayerLink::relayExcept(int from, std::string_view message) {
    // Directly, the server forwards one player's message to the other two; through the Game Server
    // it is posted once, as in sendToEveryone.
    if (viaGameServer()) {
        sendToConnection(1, message);
        return;
    }
    for (int i = 1; i <= 3; ++i)
        if (i != from) sendToConnection(i, message);
}

void FourPlayerLink::appendChatLine(const std::string& text) {
    // The two CRLF pairs leave a blank line after each transcript entry.
    if (outputs.transcript) outputs.transcript(text + "\r\n\r\n");
}

void FourPlayerLink::announceFour(const std::string& text) {
    appendChatLine("[] " + text);
    sendToEveryone(text + "|");
}

void FourPlayerLink::announceFourFromServer(const std::string& line) {
    appendChatLine("[] " + line);
    // serverMark's text ends with the terminator, so a server line gets mark and terminator and a
    // client line only "|".
    const std::string message = line + (isServer_ ? serverMark(Tx::ChatFromServer) : std::string("|"));
    sendToEveryone(message);
}

bool FourPlayerLink::sendChatLine(const std::string& text) {
    // Empty text, or fewer than two computers, sends nothing.
    if (text.empty() || countConnected() < 2) return false;
    // Through the Game Server the others must have greeted first.
    if (viaGameServer() && !(joinedGameServer() && gameServer_->gsPeerPresent())) return false;
    appendChatLine("[] " + name_ + ":" + text);
    sendToEveryone(name_ + ":" + text + "|");
    return true;
}

bool FourPlayerLink::sendTypedText(const std::string& text) {
    if (viaGameServer() && isTypedQuit(text)) {
        // Typed "quit" is this player's goodbye: the others are told, and the Game Server is left.
        appendChatLine("[] " + name_ + ":" + text);
        if (gameServer_) gameServer_->quitByPlayer();
        return true;
    }
    // Text that is not sent returns false before the quit check, so a server alone typing quit
    // closes nothing.
    if (!sendChatLine(text)) return false;
    // The server's "quit" ends the star for everybody.
    // A client's line ending in ":quit" makes the server drop it.
    if (isServer_ && text.size() >= 4 && text.compare(text.size() - 4, 4, "quit") == 0) closeAllClients();
    return true;
}

// ---- Waits ---------------------------------------------------------------------------------

void FourPlayerLink::waitFor(const std::function<bool()>& done) {
    // A wait reached while a message is acted on (a click taken during an animation) needs the
    // messages queued behind that one.
    const bool acting = std::exchange(actingOnMessage_, false);
    // Queued messages are acted on once before looping; the loop then idles until done, an abort
    // or noGame, so each caller must check why it woke.
    actOnPending();
    const TableState& s = table_.state();
    while (!done() && !s.abortFlag && !s.noGame) idle();
    // The flag is restored so that the handling of the interrupted message goes on as before.
    actingOnMessage_ = acting;
}

void FourPlayerLink::setStatus(const std::string& text) {
    if (outputs.statusLine) outputs.statusLine(text);
}

void FourPlayerLink::setPanelStatus(const std::string& text) {
    if (outputs.panelStatus) outputs.panelStatus(text);
}

void FourPlayerLink::enableMenus() {
    table_.scene().optionsMenuEnabled = true;
    table_.scene().graphicsMenuEnabled = true;
    if (outputs.menusEnabled) outputs.menusEnabled();
    table_.scene().changed();
}

void FourPlayerLink::showPleaseWait(bool shown) {
    // Label11 shows the fixed English wait text; hiding it leaves the text as it was.
    table_.scene().Label11.visible = shown;
    if (shown) table_.scene().Label11.text = pleaseWait;
    table_.scene().changed();
}

void FourPlayerLink::lobbyChanged() {
    if (fourOutputs.lobbyChanged) fourOutputs.lobbyChanged();
}

// ---- The network branches of the flow -----------------------------------------------------

bool FourPlayerLink::connected() const {
    // Outside four-player mode the base NetSeam answers. A direct server counts as connected with
    // at least one player; a client when socket 1 is up.
    if (!active()) return NetSeam::connected();
    if (viaGameServer()) return joinedGameServer();
    return isServer_ ? countConnected() > 1 : up(1);
}

bool FourPlayerLink::decides() const { return active() ? isServer_ : NetSeam::decides(); }

bool FourPlayerLink::isClient() const { return active() && !isServer_ && (viaGameServer() ? joinedGameServer() : up(1)); }

bool FourPlayerLink::mayStartHand() const {
    if (!active()) return NetSeam::mayStartHand();
    if (viaGameServer()) return lobbyComplete_ && joinedGameServer();
    // Approval is needed in every case; a direct server also needs all four still connected.
    return lobbyComplete_ && (isServer_ ? countConnected() == 4 : up(1));
}

void FourPlayerLink::startLobby() {
    if (!active()) return;
    // Not connected yet: only the connection panel is shown.
    if (!connected()) {
        if (outputs.connectionPanelShown) outputs.connectionPanelShown(true);
        return;
    }
    // Already in a lobby: a complete one goes on with Continue; otherwise it waits for approval.
    Scene& scene = table_.scene();
    scene.picIsland.visible = false;
    if (outputs.chatWindowShown) outputs.chatWindowShown();
    if (lobbyComplete_) {
        scene.cmdCont.visible = true;
        scene.cmdCont.enabled = true;
    } else {
        scene.cmdCont.visible = false;
        if (isServer_ && fourOutputs.lobbyShown) fourOutputs.lobbyShown(true);
        if (fourOutputs.waitingLabelShown) fourOutputs.waitingLabelShown(true);
    }
    // sendOptions itself returns for clients and for a lone server.
    sendOptions();
    scene.changed();
}

bool FourPlayerLink::refuseNewGame() {
    // Only a connected client is refused, and not while a new-game message from the server is
    // being carried out.
    if (!active() || receivingNewGame_ || isServer_ || !isClient()) return false;
    appendChatLine(qel::text(Tx::OnlyServerNewGame));
    return true;
}

void FourPlayerLink::sendNewGame() {
    if (!active()) return;
    // A server that is carrying out a received new game does not broadcast it again.
    if (isServer_ && !receivingNewGame_) broadcastFour(":sys044120|");
    // Hand flags clear while peerLevel and serverGame stay; held messages belong to the old game
    // and go too.
    flags_.clearGameFlags();
    held_.clear();
}

void FourPlayerLink::sendFirstSeat(int seat) {
    // The seat is clamped to 0 to 3, so 5 is sent as 3.
    if (active() && isServer_) broadcastFour(":sys04402" + std::to_string(std::clamp(seat, 0, 3)) + "|");
}

std::optional<GameKind> FourPlayerLink::exchangeGameKind(GameKind own) {
    if (!active()) return std::nullopt;
    showPleaseWait(true);
    // The server sends its own game kind; clients send 9.
    broadcastFour(":sys0GOR2D2" + std::to_string(isServer_ ? static_cast<int>(own) : 9) + "!3|");
    waitFor([this] { return flags_.gameKindReceived; });
    flags_.gameKindReceived = false;
    // Only a client returns a kind, and only 0 to 2 from serverGame; the server and an aborted
    // wait give nullopt.
    if (table_.state().abortFlag || isServer_) return std::nullopt;
    if (flags_.serverGame < 0 || flags_.serverGame > 2) return std::nullopt;
    return static_cast<GameKind>(flags_.serverGame);
}

std::optional<int> FourPlayerLink::receiveDeck(std::array<Card, DeckSize>& deck) {
    if (!active() || isServer_) return std::nullopt;
    // Both the deck and the first seat must have arrived; an abort or noGame ends the wait without
    // them and gives nullopt.
    waitFor([this] { return flags_.deckReceived && flags_.receivedFirstSeat != -1; });
    if (!flags_.deckReceived || flags_.receivedFirstSeat == -1) return std::nullopt;
    deck = flags_.receivedDeck;
    const int seat = flags_.receivedFirstSeat;
    // Both are reset on success, so the next hand waits for fresh ones.
    flags_.receivedFirstSeat = -1;
    flags_.deckReceived = false;
    return seat;
}

void FourPlayerLink::sendDeckCard(int position, Card card) {
    // Through the Game Server the deck goes as one message (sendDeck).
    if (active() && isServer_ && !viaGameServer())
        broadcastFour(":sys0M0109" + twoDigits(position) + twoDigits(card) + "|");
}

void FourPlayerLink::sendDeck(const std::array<Card, DeckSize>& deck) {
    if (!active() || !isServer_ || !viaGameServer()) return;
    std::string message = ":sysKR67";
    // DeckSize two-digit cards follow the tag; its :sysKR67 prefix keeps broadcastFour from adding
    // the server mark.
    for (Card c : deck) message += twoDigits(c);
    broadcastFour(message + "|");
}

void FourPlayerLink::sendOptions() {
    if (!active() || !isServer_ || countConnected() < 2) return;
    const TableState& s = table_.state();
    const Options& o = table_.options().options();
    if (viaGameServer()) {
        // One message: each post is a request.
        broadcastFour(std::string(s.variantChecked[0] ? ":sys036210" : ":sys036211") +
                      (s.onVictoryBreak ? ":sys036231" : ":sys036230") + (o.op24.checked ? ":sys036241" : ":sys036240") +
                      "|");
        return;
    }
    // Directly, the same three flags go as three messages.
    broadcastFour(std::string(s.variantChecked[0] ? ":sys036210" : ":sys036211") + "|");
    broadcastFour(std::string(s.onVictoryBreak ? ":sys036231" : ":sys036230") + "|");
    broadcastFour(std::string(o.op24.checked ? ":sys036241" : ":sys036240") + "|");
}

void FourPlayerLink::sendReadyForCut() {
    if (active()) broadcastFour(":sys078012|");
}

std::optional<PeerCut> FourPlayerLink::waitForCut(bool iCut) {
    if (!active()) return std::nullopt;
    // The cutter waits only for cutReady; the others also wait for the cut itself.
    waitFor([this, iCut] { return flags_.cutReady && (iCut || flags_.cutReceived); });
    if (table_.state().abortFlag) return std::nullopt;
    showPleaseWait(false);
    return takeReceivedCut(flags_, iCut);
}

void FourPlayerLink::sendCut(int kind, int point) {
    if (!active()) return;
    // Kinds 1 and 2 send fixed payloads; any other kind sends the cut point.
    if (kind == 1) broadcastFour(":sys080140|");
    else if (kind == 2) broadcastFour(":sys080239|");
    else broadcastFour(":sys0800" + std::to_string(point) + "|");
    // When peerLevel is below 3, a ready-for-cut message follows the cut.
    if (flags_.peerLevel < 3) broadcastFour(":sys078012|");
}

void FourPlayerLink::sendDealFinished() {
    if (active() && !table_.state().noGame) broadcastFour(":sys0KGMZ89|");
}

void FourPlayerLink::waitForPeerDeal() {
    if (!active()) return;
    waitFor([this] { return flags_.dealDoneReceived; });
    flags_.dealDoneReceived = false;
}

void FourPlayerLink::clearCutAndDealFlags() {
    flags_.cutReady = flags_.cutReceived = false;
    flags_.cutReadyCount = 0;
    flags_.dealDoneReceived = false;
    flags_.dealDoneCount = 0;
}

bool FourPlayerLink::sendTrickDone(bool lastTrick) {
    // True means no wait is needed: outside four-player mode, or when the trick acknowledgement
    // already arrived early.
    if (!active()) return true;
    if (!table_.state().noGame) broadcastFour(":sys0w98OKPRC|");
    if (takeEarlyTrickAcknowledgement(flags_)) return true;
    // Otherwise false, with please-wait shown after the last trick.
    if (lastTrick) showPleaseWait(true);
    return false;
}

void FourPlayerLink::clearTrickAcknowledgement() { clearTrickAcknowledgementFlags(flags_); }

void FourPlayerLink::resetHandFlags() {
    clearTrickAcknowledgementFlags(flags_);
    flags_.trickAckCount = 0;
    flags_.cardCount = 0;
    clearCutAndDealFlags();
}

void FourPlayerLink::announce(const std::string& text) {
    if (active()) announceFour(text);
}

void FourPlayerLink::announceFromServer(const std::string& text) {
    // The shuffler's name goes over direct connections only.
    if (active() && isServer_ && !viaGameServer()) announceFourFromServer(text);
}

void FourPlayerLink::sendCardLaid(int card) {
    if (!active() || table_.state().noGame) return;
    std::string written = "99";
    // 99 goes as it is; Briscola writes the card without padding and the other games two digits,
    // so 7 becomes "7" or "07".
    if (card != 99) written = table_.state().game == GameKind::Briscola ? std::to_string(card) : twoDigits(card);
    broadcastFour(":sys09991" + written + "|");
}

void FourPlayerLink::sendTrumpOfSeat(int suit, int seat) {
    if (active()) broadcastFour(":sys0AKZ561" + std::to_string(suit) + std::to_string(seat) + "|");
}

} // namespace qel::net
