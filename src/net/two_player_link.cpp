// The two-player link: sending, the waits for the peer and the network branches of the flow.
#include "net/two_player_link.h"

#include "net/chat_lines.h"
#include "net/message_codec.h"
#include "net/received_cut.h"
#include "net/trick_acknowledgement.h"
#include "sockets/socket_errors.h"
#include "texts/texts.h"

namespace qel::net {
namespace {
// One idle step pumps the host's events up to 100 ms (1e8 ns) past the host's current time.
constexpr std::int64_t idleSliceNs = 100'000'000;
// Chat lines over a game server are cut to this many bytes before they reach the transcript.
constexpr std::size_t gameServerChatLimit = 150;
}  // namespace

TwoPlayerLink::TwoPlayerLink(Table& table, modSocketMaster& sockets)
    : table_(table), sockets_(sockets), winsock_(sockets) {
    // Every wait in the link calls idle, so the socket callbacks registered below run between two
    // checks of a wait's condition.
    idle = [this] {
        Host& host = table_.host();
        host.pumpEvents(host.nowNs() + idleSliceNs);
    };
    // These callbacks capture this, which is why the destructor clears them before the link is
    // gone.
    winsock_.events.ConnectionRequest = [this](long id) { connectionRequested(id); };
    winsock_.events.Connect = [this] { linkConnected(); };
    winsock_.events.CloseSck = [this] { peerClosed(); };
    winsock_.events.Error = [this](SocketErrorEvent& e) { socketError(e.Number); };
    winsock_.events.DataArrival = [this](long) { dataArrived(); };
    // A peer who left while the flow was running is only finished once the flow returns to the
    // table.
    table_.onFlowReturned = [this] {
        if (peerGone_) finishPeerLeft();
    };
}

TwoPlayerLink::~TwoPlayerLink() {
    // Hooks are cleared before the close, so closing here cannot call back into a link being
    // destroyed.
    table_.onFlowReturned = nullptr;
    winsock_.events = SocketEvents{};
    try {
        winsock_.CloseSck();
    } catch (...) {
    }
}

// The link acts only in two-player network mode; outside it, most calls return at once or fall
// back to NetSeam's defaults.
bool TwoPlayerLink::active() const { return table_.state().playerMode == PlayerMode::Network2; }

bool TwoPlayerLink::linkUp() const {
    // A direct link is up while its socket is connected, and a two-player game-server link once it
    // has joined. Any other kind never is.
    if (kind() == ConnectionKind::Direct) return winsock_.State() == SocketState::Connected;
    if (kind() == ConnectionKind::GameServer2) return gameServer_ && gameServer_->gsJoined();
    return false;
}

void TwoPlayerLink::setServerRole(bool server) {
    isServer_ = server;
    table_.state().isServer = server;
}

void TwoPlayerLink::sendToPeer(std::string_view message) {
    if (!passesNoGameRule(table_.state().noGame, message)) return;
    sendAlways(message);
}

void TwoPlayerLink::sendAlways(std::string_view message) {
    switch (kind()) {
    case ConnectionKind::Direct:
        // A send on a socket that is not connected does nothing.
        if (winsock_.State() != SocketState::Connected) return;
        try {
            // The counters grow only when SendData returns; on a SocketError the message is
            // dropped and the caller goes on.
            winsock_.SendData(message);
            bytesSent_ += static_cast<long long>(message.size());
            ++messagesSent_;
        } catch (const SocketError&) {
        }
        break;
    case ConnectionKind::GameServer2:
        if (gameServer_) {
            // Game-server messages are only queued here, and the counters count them at queueing
            // time.
            gameServer_->queueMessage(std::string(message));
            bytesSent_ += static_cast<long long>(message.size());
            ++messagesSent_;
        }
        break;
    case ConnectionKind::GameServer4:
        break;
    }
}

void TwoPlayerLink::appendChatLine(const std::string& text) {
    std::string line = text;
    // A direct link keeps the whole line; game-server kinds cut it at gameServerChatLimit bytes.
    if (kind() != ConnectionKind::Direct && line.size() > gameServerChatLimit) line.resize(gameServerChatLimit);
    if (outputs.transcript) outputs.transcript(line + "\r\n\r\n");
}

void TwoPlayerLink::waitFor(const std::function<bool()>& done, bool endOnNoGame) {
    const TableState& s = table_.state();
    // A wait ends on its condition, on abort, or (when endOnNoGame is set) once no game runs, so
    // callers recheck what actually held.
    while (!done() && !s.abortFlag && !(endOnNoGame && s.noGame)) {
        // A peer who left ends the wait at once, because nothing more will arrive from it.
        if (peerGone_) {
            finishPeerLeft();  // nothing more will come
            break;
        }
        idle();
    }
}

void TwoPlayerLink::setStatus(const std::string& text) {
    if (outputs.statusLine) outputs.statusLine(text);
}

void TwoPlayerLink::setPanelStatus(const std::string& text) {
    if (outputs.panelStatus) outputs.panelStatus(text);
}

void TwoPlayerLink::showPleaseWait(bool shown) {
    table_.scene().Label11.visible = shown;
    if (shown) table_.scene().Label11.text = text(Tx::PleaseWait);
    table_.scene().changed();
}

void TwoPlayerLink::enableMenus() {
    table_.scene().optionsMenuEnabled = true;
    table_.scene().graphicsMenuEnabled = true;
    if (outputs.menusEnabled) outputs.menusEnabled();
    table_.scene().changed();
}

// --- Chat -----------------------------------------------------------------------------

bool TwoPlayerLink::gameServerChat() const {
    return kind() == ConnectionKind::GameServer2 && gameServer_ && gameServer_->gsJoined() &&
           gameServer_->gsPeerPresent();
}

bool TwoPlayerLink::sendTypedText(const std::string& text) {
    if (text.empty()) return false;
    const bool computer = table_.options().options().op26.checked;
    if (kind() == ConnectionKind::GameServer2) {
        // The text stays in the box until the other player is there to read it.
        if (!gameServerChat()) return false;
        const ChatForms forms = gameServerTypedForms(computer, text);
        sendToPeer(forms.message);
        appendChatLine(forms.ownLine);
        return true;
    }
    // Returning false tells the caller nothing was sent.
    if (!linkUp()) return false;
    const ChatForms forms = typedTextForms(name_, computer, text);
    sendToPeer(forms.message);
    appendChatLine(forms.ownLine);
    return true;
}

bool TwoPlayerLink::sendChatLine(const std::string& text) {
    if (text.empty()) return false;
    if (kind() == ConnectionKind::GameServer2) {
        if (!gameServerChat()) return false;
        const ChatForms forms = gameServerPreparedForms(table_.options().options().op26.checked, text);
        sendToPeer(forms.message);
        appendChatLine(forms.ownLine);
        return true;
    }
    if (!linkUp()) return false;
    const ChatForms forms = preparedForms(name_, text);
    sendToPeer(forms.message);
    appendChatLine(forms.ownLine);
    return true;
}

void TwoPlayerLink::showMismatchWarning(GameKind own, int peerDigit) {
    appendChatLine(mismatchWarning(static_cast<int>(own), peerDigit));
}

// --- The network branches of the flow -------------------------------------------------

bool TwoPlayerLink::connected() const { return active() ? linkUp() : NetSeam::connected(); }

bool TwoPlayerLink::decides() const { return active() ? isServer_ : NetSeam::decides(); }

// isClient also needs a live link, unlike decides, which looks only at the role.
bool TwoPlayerLink::isClient() const { return active() && !isServer_ && linkUp(); }

bool TwoPlayerLink::mayStartHand() const { return active() ? linkUp() : NetSeam::mayStartHand(); }

bool TwoPlayerLink::opponentIsRemote() const { return active(); }

void TwoPlayerLink::startLobby() {
    if (!active()) return;
    // Not connected yet, so the connection panel is shown instead.
    if (!linkUp()) {
        if (outputs.connectionPanelShown) outputs.connectionPanelShown(true);
        return;
    }
    // Connected already: the game-choice screen hands over to the table, which shows Continue.
    table_.scene().picIsland.visible = false;
    if (outputs.chatWindowShown) outputs.chatWindowShown();
    sendOptions();
    table_.scene().changed();
}

bool TwoPlayerLink::refuseNewGame() {
    // Only a connected client refuses, and not while receivingNewGame_ is set.
    if (!active() || receivingNewGame_ || isServer_ || !linkUp()) return false;
    appendChatLine(text(Tx::OnlyServerNewGame));
    return true;
}

void TwoPlayerLink::sendNewGame() {
    if (!active()) return;
    // Skipped while receivingNewGame_ is set, so a New game taken from the peer is not sent back
    // to it.
    if (!receivingNewGame_) sendToPeer(":sys44120|");
    // Messages already received after the New game (the server's next hand) stay queued.
    flags_.clearGameFlags();
    collecting_ = false;
    // The hold is released after the flags are cleared, so what it releases meets a fresh game's
    // flags.
    releaseHold();
}

void TwoPlayerLink::sendFirstSeat(int seat) {
    if (!active() || !isServer_) return;
    // Seat 1 is sent as 1 and every other seat as 0, so the client only ever sees these two
    // values.
    sendToPeer(":sys4402" + std::to_string(seat == 1 ? 1 : 0) + "|");
}

std::optional<GameKind> TwoPlayerLink::exchangeGameKind(GameKind own) {
    if (!active()) return std::nullopt;
    if (!isServer_) {
        // The server shuffles only after this message: deck messages that came before it are
        // strays and must not count toward this hand's deck.
        flags_.positionsFilled = 0;
        flags_.deckMessageCount = 0;
        flags_.deckReceived = false;
    }
    showPleaseWait(true);
    // Sends the own kind with a fixed level 3; the peer's reply fills peerGameText and
    // peerLevelText.
    sendToPeer(":sysGOR2D2#" + std::to_string(static_cast<int>(own)) + "!3|");
    waitFor([this] { return flags_.gameKindReceived; }, true);
    // The flag is used up even on abort, so the next exchange waits for a fresh reply.
    flags_.gameKindReceived = false;
    if (table_.state().abortFlag) return std::nullopt;

    std::optional<GameKind> differs;
    const std::string& game = flags_.peerGameText;
    // A reply "#2" against own kind 1 writes a warning to the chat and returns kind 2. A matching
    // digit, or a reply without '#', returns nullopt.
    if (game.size() >= 1 && game[0] == '#') {
        const int digit = payloadValue(game, 1, 1);
        if (digit != static_cast<int>(own)) {
            showMismatchWarning(own, digit);
            differs = static_cast<GameKind>(digit);
        }
    }
    const std::string& level = flags_.peerLevelText;
    // peerLevel only goes down: "!2" after 3 gives 2, and a later "!3" keeps 2. A reply without
    // '!' sets it to 0.
    if (!level.empty() && level[0] == '!') flags_.peerLevel = std::min(flags_.peerLevel, payloadValue(level, 1, 1));
    else flags_.peerLevel = 0;
    return differs;
}

std::optional<int> TwoPlayerLink::receiveDeck(std::array<Card, DeckSize>& deck) {
    if (!active() || isServer_) return std::nullopt;
    waitFor([this] { return flags_.deckReceived && flags_.receivedFirstSeat != -1; }, true);
    // The recheck tells a real arrival apart from an abort or an end of game that ended the wait.
    if (!flags_.deckReceived || flags_.receivedFirstSeat == -1) return std::nullopt;
    deck = flags_.receivedDeck;
    const int seat = flags_.receivedFirstSeat;
    // Both are used up so that the next hand waits for new ones.
    flags_.receivedFirstSeat = -1;
    flags_.deckReceived = false;
    return seat;
}

void TwoPlayerLink::sendDeckCard(int position, Card card) {
    // A direct link sends the deck one card per message, and a game-server link sends it in one
    // message (sendDeck); each does nothing for the other kind.
    if (!active() || !isServer_ || kind() != ConnectionKind::Direct) return;
    sendToPeer(":sysM0109" + twoDigits(position) + twoDigits(card) + "|");
}

void TwoPlayerLink::sendDeck(const std::array<Card, DeckSize>& deck) {
    if (!active() || !isServer_ || kind() != ConnectionKind::GameServer2) return;
    std::string message = ":sysKR67";
    // Forty cards give 80 digits after the tag, two per card in deck order.
    for (Card c : deck) message += twoDigits(c);
    sendToPeer(message + "|");
}

void TwoPlayerLink::sendOptions() {
    if (!active() || !isServer_ || !linkUp()) return;
    const TableState& s = table_.state();
    const Options& o = table_.options().options();
    // Each option is one tag whose last digit carries the setting.
    const std::string variant = s.variantChecked[0] ? ":sys36210" : ":sys36211";
    const std::string victory = s.onVictoryBreak ? ":sys36231" : ":sys36230";
    const std::string scores = o.op24.checked ? ":sys36241" : ":sys36240";
    const std::string learn = o.op27.checked ? ":sys36271" : ":sys36270";
    // The options go out whether or not a hand runs (at link-up and Start none does yet), so
    // they are sent past the rule that holds tags back while no game runs.
    if (kind() == ConnectionKind::Direct) {
        // A direct link sends four separate messages, while a game-server link sends one message
        // with the four tags in a row.
        for (const std::string* tag : {&variant, &victory, &scores, &learn}) sendAlways(*tag + "|");
    } else {
        sendAlways(variant + victory + scores + learn + "|");
    }
}

void TwoPlayerLink::sendReadyForCut() {
    if (active()) sendToPeer(":sys78012|");
}

std::optional<PeerCut> TwoPlayerLink::waitForCut(bool iCut) {
    if (!active()) return std::nullopt;
    // The cutter waits only for the ready signal; the other side also needs the received cut.
    waitFor([this, iCut] { return flags_.cutReady && (iCut || flags_.cutReceived); }, true);
    if (table_.state().abortFlag) return std::nullopt;
    showPleaseWait(false);
    return takeReceivedCut(flags_, iCut);
}

void TwoPlayerLink::sendCut(int kind, int point) {
    if (!active()) return;
    // Kinds 1 and 2 have fixed messages; any other kind sends the cut point as decimal digits
    // after the tag.
    if (kind == 1) sendToPeer(":sys80140|");
    else if (kind == 2) sendToPeer(":sys80239|");
    else sendToPeer(":sys800" + std::to_string(point) + "|");
}

void TwoPlayerLink::sendDealFinished() {
    if (active()) sendToPeer(":sysKGMZ89|");
}

void TwoPlayerLink::waitForPeerDeal() {
    if (!active()) return;
    waitFor([this] { return flags_.dealDoneReceived; }, true);
    flags_.dealDoneReceived = false;
}

void TwoPlayerLink::clearCutAndDealFlags() {
    flags_.cutReady = flags_.cutReceived = false;
    flags_.dealDoneReceived = false;
}

void TwoPlayerLink::sendMove(int slot, Card card, bool withLeadingZero) {
    if (!active()) return;
    // Card 7 is written "07" with the leading zero and "7" without it.
    const std::string written = withLeadingZero ? twoDigits(card) : std::to_string(card);
    sendToPeer(":sys6372" + std::to_string(slot) + "#" + written + "|");
}

void TwoPlayerLink::sendTrump(int suit) {
    if (active()) sendToPeer(":sysAKZ561" + std::to_string(suit) + "|");
}

void TwoPlayerLink::trickCollectionStarting() {
    if (active()) collecting_ = true;
}

bool TwoPlayerLink::sendTrickDone(bool lastTrick) {
    // Outside two-player mode the trick ends at once, as if it had been acknowledged.
    if (!active()) return true;
    collecting_ = false;
    sendToPeer(":sysw98OKPRC|");
    // True when the peer's acknowledgement came first; otherwise awaitTrickAck is set and the
    // flags wait for it.
    if (takeEarlyTrickAcknowledgement(flags_)) {
        // The caller runs the trick's end next; what the peer sent after its acknowledgement
        // follows it.
        releaseHold();
        return true;
    }
    if (lastTrick) showPleaseWait(true);
    return false;
}

void TwoPlayerLink::clearTrickAcknowledgement() { clearTrickAcknowledgementFlags(flags_); }

void TwoPlayerLink::resetHandFlags() {
    clearTrickAcknowledgementFlags(flags_);
    collecting_ = false;
    releaseHold();
    clearCutAndDealFlags();
}

// name_ is stored only after withoutTags and is the name that goes into direct chat messages.
void TwoPlayerLink::setPlayerName(const std::string& name) { name_ = withoutTags(name); }

} // namespace qel::net
