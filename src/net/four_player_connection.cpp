// The four-player star: opening it from the connection panel, accepting and refusing
// players, the lobby commands and approval, and what a player leaving does to the others.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "engine/four_seats.h"
#include "net/four_player_link.h"
#include "net/panel_fields.h"
#include "sockets/socket_errors.h"
#include "texts/texts.h"

namespace qel::net {

void FourPlayerLink::openConnection(const PanelChoice& choice) {
    TableState& s = table_.state();
    // The abort flag is lowered first, even for an incomplete choice, so that waits (which stop on
    // abortFlag) and the waiting label shown in linkConnected work again for the new connection.
    s.abortFlag = false;
    // An incomplete panel choice only beeps; role, name and sockets stay as they were.
    if (!panelChoiceComplete(choice)) {
        table_.host().beep();
        return;
    }
    isServer_ = choice.isServer;
    s.isServer = choice.isServer;
    // A name that cleans to empty keeps the previous name_.
    if (const std::string name = cleanPlayerName(choice.name); !name.empty()) name_ = name;
    if (outputs.connectionPanelShown) outputs.connectionPanelShown(false);
    if (fourOutputs.lobbyShown) fourOutputs.lobbyShown(false);
    if (fourOutputs.waitingLabelShown) fourOutputs.waitingLabelShown(false);
    // Every new connection starts unapproved, so mayStartHand stays false until approve succeeds
    // again.
    lobbyComplete_ = false;
    try {
        if (isServer_) {
            // The server closes its listener (socket 0) and the three player sockets 1 to 3 before
            // opening again; the spare socket 4 is left alone. A client uses only socket 1.
            for (int i = 0; i <= 3; ++i) winsock1_[static_cast<std::size_t>(i)]->CloseSck();
        } else {
            winsock1_[1]->CloseSck();
        }
        // Socket 0 is the one wired to connection requests, so the server opens there; a client
        // opens socket 1.
        openFromPanel(*winsock1_[isServer_ ? 0 : 1], choice, listenAddress);
    } catch (const SocketError&) {
        // On failure sockets 0 and 1 are both closed whichever role was tried, and the menus come
        // back so the panel can be used again.
        for (int i = 0; i <= 1; ++i) closeAfterFailure(*winsock1_[static_cast<std::size_t>(i)]);
        setStatus(qel::text(Tx::StateError));
        setPanelStatus(qel::text(Tx::StateError));
        enableMenus();
        return;
    }
    if (outputs.panelWaitingText) outputs.panelWaitingText(waitingText(isServer_));
    setPanelStatus(qel::text(Tx::StateConnecting));
    Socket& own = *winsock1_[isServer_ ? 0 : 1];
    if (outputs.checkAddresses) outputs.checkAddresses(own.LocalIP(), own.LocalPort());
    if (isServer_ && outputs.mapServerPort) outputs.mapServerPort();
}

// Counts this computer plus each connected socket 1 to 3, so a direct star gives 1 to 4; for
// example a server with players on sockets 1 and 3 gives 3.
int FourPlayerLink::countConnected() const {
    // Through the Game Server the four are all there once joined.
    if (viaGameServer()) return joinedGameServer() ? 4 : 1;
    int n = 1;
    for (int i = 1; i <= 3; ++i)
        if (up(i)) ++n;
    return n;
}

// Only the server accepts. The request goes to the first of sockets 1 to 3 that is not connected;
// it is closed and its local port reset to 0 before Accept. If Accept throws, the request is
// dropped without trying the next socket.
void FourPlayerLink::connectionRequested(long requestID) {
    if (!active() || !isServer_) return;
    for (int i = 1; i <= 3; ++i) {
        Socket& socket = *winsock1_[static_cast<std::size_t>(i)];
        if (socket.State() == SocketState::Connected) continue;
        try {
            socket.CloseSck();
            socket.setLocalPort(0);
            socket.Accept(requestID);
        } catch (const SocketError&) {
            return;
        }
        linkConnected(i);
        return;
    }
    // A fifth player: taken on the spare and closed at once.
    try {
        Socket& spare = *winsock1_[4];
        spare.CloseSck();
        spare.Accept(requestID);
        // Closing right after Accept refuses the fifth player; any error here is ignored, since no
        // state depends on the spare.
        spare.CloseSck();
    } catch (const SocketError&) {
    }
}

// Runs from socket i's Connect event on a client and after each Accept on the server.
void FourPlayerLink::linkConnected(int i) {
    if (!active()) return;
    Socket& socket = *winsock1_[static_cast<std::size_t>(i)];
    const int on = 1;
    // TCP_NODELAY sends short messages, such as a single card, at once instead of batching them; a
    // negative handle skips it.
    if (socket.SocketHandle() >= 0) setsockopt(socket.SocketHandle(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Scene& scene = table_.scene();
    scene.cmdCont.visible = false;
    if (!table_.state().abortFlag && fourOutputs.waitingLabelShown) fourOutputs.waitingLabelShown(true);
    // With at most two computers up this is the first link, so the lobby is rebuilt with this
    // computer's own entry (tag 0), named after the listener port, before the peer is added.
    if (countConnected() <= 2) {
        lobby_.clear();
        lobby_.insertSorted("server:" + std::to_string(winsock1_[0]->LocalPort()), 0);
        lobby_.addName(0, name_);
    }
    // A client introduces itself to the server by name in a :sys08790 message.
    if (!isServer_) sendToConnection(i, ":sys08790" + name_ + "|");
    // The peer enters the lobby by its IP with tag i; a name that came before this connect event
    // waits in earlyNames_ and is attached now, then cleared so it is not reused.
    lobby_.insertSorted(socket.RemoteHostIP(), i);
    if (std::string& early = earlyNames_[static_cast<std::size_t>(i)]; !early.empty()) {
        lobby_.addName(i, early);
        early.clear();
    }
    lobbyChanged();
    announceConnectedCount();
    scene.picIsland.visible = false;
    if (outputs.chatWindowShown) outputs.chatWindowShown();
    // Only the server shows the lobby, clears the table and pushes its options to the new player.
    if (isServer_) {
        if (fourOutputs.lobbyShown) fourOutputs.lobbyShown(true);
        table_.clearTable();
        scene.cmdCont.visible = false;
        sendOptions();
    }
    scene.changed();
}

// Server only. Any count other than 4 undoes an approval and forgets the seat names, so a player
// leaving after approve forces a new approval.
void FourPlayerLink::announceConnectedCount() {
    if (!active() || !isServer_) return;
    const int n = countConnected();
    setStatus(qel::text(Tx::ConnectedCount, {{"count", std::to_string(n)}}));
    if (n != 4) {
        table_.state().seatNames = {};
        lobbyComplete_ = false;
    }
    // The clients get the count too, in a :sys07898 message.
    broadcastFour(":sys07898" + std::to_string(n) + "|");
}

// Removes every trace of player i: lobby entry, early name, socket and its pending messages.
// Indices outside 1 to 3 are ignored, so the listener and the spare are never dropped here.
void FourPlayerLink::dropClient(int i) {
    if (i < 1 || i > 3) return;
    lobby_.removeTag(i);
    earlyNames_[static_cast<std::size_t>(i)].clear();
    winsock1_[static_cast<std::size_t>(i)]->CloseSck();
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [i](const auto& p) { return p.first == i; }),
                   pending_.end());
    lobbyChanged();
    // Announced after the socket is closed, so the count already leaves player i out.
    announceConnectedCount();
    table_.clearSeatDisplay();
}

void FourPlayerLink::closeAllClients() {
    for (int i = 1; i <= 3; ++i)
        if (up(i)) dropClient(i);
}

void FourPlayerLink::peerClosed(int i) {
    // A server loses only that player. A client's sole link is socket 1, so it loses the whole
    // star, with its pending messages, approval and seat names.
    if (isServer_) {
        dropClient(i);
    } else {
        winsock1_[1]->CloseSck();
        pending_.clear();
        lobbyComplete_ = false;
        table_.state().seatNames = {};
        table_.clearSeatDisplay();
        setStatus(qel::text(Tx::StateDisconnected));
        setPanelStatus(qel::text(Tx::StateDisconnected));
    }
    enableMenus();
}

void FourPlayerLink::socketError(int i, int number) {
    // A connection reset is handled as an ordinary close.
    if (number == wsaConnectionReset) {
        peerClosed(i);
        return;
    }
    if (isServer_) dropClient(i);
    else peerClosed(i);
    // For a client the error state replaces the disconnected text that peerClosed just set.
    if (!isServer_) {
        setStatus(qel::text(Tx::StateError));
        setPanelStatus(qel::text(Tx::StateError));
    }
}

// ---- Lobby commands -----------------------------------------------------------------------

bool FourPlayerLink::setAs(int selected, int k) {
    // Only the server arranges the lobby; the lobby's own setAs decides whether the move is
    // allowed.
    if (!isServer_ || !lobby_.setAs(selected, k)) return false;
    lobbyChanged();
    return true;
}

void FourPlayerLink::disconnectEntry(int selected) {
    // selected is a position in the lobby list; an entry whose tag is not a connected player 1 to
    // 3, such as the server's own tag 0, is ignored.
    if (!isServer_ || selected < 0 || selected >= lobby_.size()) return;
    const LobbyEntry entry = lobby_.entries()[static_cast<std::size_t>(selected)];
    if (entry.tag < 1 || entry.tag > 3 || !up(entry.tag)) return;
    // The player is told before its socket closes, and the line for the others is built from the
    // copied entry.
    sendToConnection(entry.tag, name_ + qel::text(Tx::ChatYouAreDisconnected));
    const std::string line = name_ + qel::text(Tx::ChatPlayerDisconnected, {{"name", entry.text}});
    enableMenus();
    dropClient(entry.tag);
    // Broadcast after dropClient, so the dropped player does not receive it.
    broadcastFour(line);
}

bool FourPlayerLink::approve() {
    if (viaGameServer()) return approveViaServer();
    // All four computers must be connected and the lobby must hold four entries; the lobby order
    // becomes the seat order 0 to 3.
    if (!isServer_ || countConnected() != 4 || lobby_.size() != 4) {
        if (fourOutputs.messageBox) fourOutputs.messageBox(qel::text(Tx::WaitForAllPlayers));
        return false;
    }
    TableState& s = table_.state();
    setStatus(qel::text(Tx::AllConnected));
    lobbyComplete_ = true;
    flags_.serverGame = static_cast<int>(s.game);
    std::array<std::string, 4> playerNames;
    for (int k = 0; k < 4; ++k) {
        const LobbyEntry& e = lobby_.entries()[static_cast<std::size_t>(k)];
        // The entry with tag 0 is this computer, so its position is the server's own seat.
        if (e.tag == 0) s.mySeat = k;
        s.seatNames[static_cast<std::size_t>(k)] = e.text;
        playerNames[static_cast<std::size_t>(k)] = playerNamePart(e.text);
    }
    const std::string game = std::to_string(static_cast<int>(s.game));
    // Each client gets four :sys08038 messages, one per seat k, carrying the game, that client's
    // own seat and seat k's name; the inner loop stops if the client drops midway.
    for (int seat = 0; seat < 4; ++seat) {
        const int c = lobby_.entries()[static_cast<std::size_t>(seat)].tag;
        if (c < 1 || c > 3) continue;
        for (int k = 0; k < 4 && up(c); ++k)
            sendToConnection(c, ":sys08038" + game + std::to_string(seat) + std::to_string(k) +
                                    s.seatNames[static_cast<std::size_t>(k)] + "|");
    }
    // The names go in seat order 0, 2, 1, 3: seats 0 and 2 form one pair, 1 and 3 the other.
    const std::string pairs = name_ + ":" + qel::text(Tx::PlayingTogether, {{"first", playerNames[0]},
                                                                        {"second", playerNames[2]},
                                                                        {"third", playerNames[1]},
                                                                        {"fourth", playerNames[3]}});
    appendChatLine("[] " + pairs);  // the server sees the pairs too
    broadcastFour(pairs);
    offerContinueAfterApproval();
    return true;
}

// Hides the lobby and the waiting label and shows an enabled Continue button.
void FourPlayerLink::offerContinueAfterApproval() {
    table_.clearTable();
    if (fourOutputs.lobbyShown) fourOutputs.lobbyShown(false);
    if (fourOutputs.waitingLabelShown) fourOutputs.waitingLabelShown(false);
    Scene& scene = table_.scene();
    scene.picIsland.visible = false;
    scene.cmdCont.visible = true;
    scene.cmdCont.enabled = true;
    scene.changed();
}

void FourPlayerLink::leaveFourPlayerMode() {
    // All five sockets close, the listener and the spare included.
    for (auto& socket : winsock1_) socket->CloseSck();
    pending_.clear();
    lobbyComplete_ = false;
    lobby_.clear();
    lobbyChanged();
}

void FourPlayerLink::closeForExit() {
    // Through the Game Server the goodbye is left to the server object.
    if (viaGameServer() && gameServer_) {
        gameServer_->quitByPlayer();
        table_.state().noGame = true;
        table_.state().abortFlag = true;
        return;
    }
    // Each connected player gets "name:quit|"; only a server that sent at least one goodbye then
    // drops its players.
    bool sent = false;
    for (int j = 1; j <= 3; ++j) {
        if (!up(j)) continue;
        sendToConnection(j, name_ + ":quit|");
        sent = true;
    }
    if (sent && isServer_)
        for (int j = 1; j <= 3; ++j) dropClient(j);
    for (auto& socket : winsock1_) socket->CloseSck();
    pending_.clear();
    // noGame and abortFlag make any running waitFor return.
    table_.state().noGame = true;
    table_.state().abortFlag = true;
}

} // namespace qel::net
