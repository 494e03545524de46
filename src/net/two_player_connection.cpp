// The two-player direct connection: opening it from the connection panel, the status loop,
// the socket events, and closing it when the player mode changes or the program ends.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdlib>

#include "net/panel_fields.h"
#include "net/two_player_link.h"
#include "sockets/socket_errors.h"
#include "texts/texts.h"

namespace qel::net {

Tx panelTextKey(SocketState state) {
    switch (state) {
    case SocketState::Closed: return Tx::StateConnectionClosed;
    case SocketState::Open: return Tx::StateOpen;
    case SocketState::Listening: return Tx::StateListening;
    case SocketState::ConnectionPending: return Tx::StatePending;
    case SocketState::ResolvingHost: return Tx::StateResolvingHost;
    case SocketState::HostResolved: return Tx::StateHostResolved;
    case SocketState::Connecting: return Tx::StateConnecting;
    case SocketState::Connected: return Tx::StateConnected;
    case SocketState::Closing: return Tx::StateClosing;
    case SocketState::Error: return Tx::StateError;
    }
    return Tx::StateError;
}

std::string panelTextFor(SocketState state) { return text(panelTextKey(state)); }

void TwoPlayerLink::openConnection(const PanelChoice& choice) {
    TableState& s = table_.state();
    s.abortFlag = false;
    if (!panelChoiceComplete(choice)) {
        table_.host().beep();
        return;
    }
    isServer_ = choice.isServer;
    s.isServer = choice.isServer;
    lastErrorText_.clear();
    peerGone_ = false;
    if (!trimmed(choice.name).empty()) setPlayerName(choice.name);
    if (outputs.connectionPanelShown) outputs.connectionPanelShown(false);

    if (winsock_.State() != SocketState::Connected) {
        try {
            winsock_.CloseSck();
            if (isServer_) setStatus(text(Tx::StateListening));
            openFromPanel(winsock_, choice, listenAddress);
        } catch (const SocketError& e) {
            // A port that is no number, an address the system refuses: the status tells it.
            lastErrorText_ = e.description();
            closeAfterFailure(winsock_);
            setStatus(text(Tx::StateError));
            setPanelStatus(text(Tx::StateError));
            enableMenus();
            return;
        }
    }

    if (outputs.panelWaitingText) outputs.panelWaitingText(waitingText(isServer_));
    setPanelStatus(text(Tx::StateConnecting));
    if (outputs.checkAddresses) outputs.checkAddresses(winsock_.LocalIP(), winsock_.LocalPort());
    if (isServer_ && outputs.mapServerPort) outputs.mapServerPort();
    if (s.abortFlag) return;
    waitForTwoPlayerLink();
}

void TwoPlayerLink::waitForTwoPlayerLink() {
    TableState& s = table_.state();
    while (!s.abortFlag) {
        const SocketState state = winsock_.State();
        setPanelStatus(panelTextFor(state));
        switch (state) {
        case SocketState::Closed:
            enableMenus();
            return;
        case SocketState::Open:
            if (!isServer_) winsock_.CloseSck();
            break;
        case SocketState::Connected:
            linkEstablished();
            return;
        case SocketState::Error:
            enableMenus();
            winsock_.CloseSck();
            return;
        default: break;
        }
        idle();
    }
}

void TwoPlayerLink::linkEstablished() {
    connectionAnnounced_ = true;
    table_.pacer().waitMs(1000);
    if (table_.state().abortFlag) return;
    // Both sides go back to the game-choice screen; the server's options follow.
    Scene& scene = table_.scene();
    scene.picIsland.visible = true;
    scene.cmdStart.enabled = true;
    enableViewScores(isServer_);
    if (outputs.chatWindowShown) outputs.chatWindowShown();
    scene.changed();
    sendOptions();
}

void TwoPlayerLink::connectionRequested(long requestID) {
    if (!active()) return;
    try {
        // The listener itself takes the connection, so no further player can connect.
        if (winsock_.State() != SocketState::Closed) winsock_.CloseSck();
        winsock_.Accept(requestID);
    } catch (const SocketError&) {
        return;
    }
    linkConnected();
}

void TwoPlayerLink::linkConnected() {
    if (!active()) return;
    // The game's messages are a few bytes each and every one is waited for: send at once
    // rather than gathering them behind the peer's delayed acknowledgement.
    const int on = 1;
    if (winsock_.SocketHandle() >= 0) setsockopt(winsock_.SocketHandle(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setStatus(text(Tx::StateConnected));
    connectionAnnounced_ = true;
    sendToPeer(name_ + text(Tx::ChatConnected));
}

void TwoPlayerLink::peerClosed() {
    const bool wasConnected = winsock_.State() != SocketState::Closed;
    // What arrived before the close is acted on first, as the socket layer delivers it (a
    // move, a chat line, then the close): the close takes its place in the queue behind them.
    queueBufferedMessages();
    winsock_.CloseSck();
    setStatus(text(Tx::StateConnectionClosed));
    enableMenus();
    enableViewScores(true);
    if (!wasConnected || !active()) return;
    pending_.push_back({std::string(), true});
    drainPending();
}

void TwoPlayerLink::endGameAfterPeerLeft() {
    collecting_ = false;
    holding_ = false;
    if (table_.flowRunning() && !table_.state().matchOver) {
        peerGone_ = true;
        return;
    }
    finishPeerLeft();
}

void TwoPlayerLink::finishPeerLeft() {
    peerGone_ = false;
    // A finished match stays on the table to be read; anything else ends as with New game.
    if (!table_.state().matchOver && !table_.scene().picIsland.visible) table_.newGame();
    if (outputs.peerLeft) outputs.peerLeft();
}

void TwoPlayerLink::socketError(int number) {
    // A peer that quits with data still unread here resets the connection, and a send after
    // its reset was taken fails as a broken pipe: it has left all the same, and reads so.
    if (number == wsaConnectionReset || number == wsaConnectionAborted || number == wsaShutdown) {
        peerClosed();
        return;
    }
    setStatus(text(Tx::StateError));
    enableMenus();
    if (!isServer_) winsock_.CloseSck();
}

void TwoPlayerLink::enableViewScores(bool enabled) {
    table_.options().options().op24.enabled = enabled;
    table_.scene().viewScoresMenuEnabled = enabled;
    table_.scene().changed();
}

void TwoPlayerLink::leaveTwoPlayerMode() {
    const bool wasConnected = winsock_.State() == SocketState::Connected;
    winsock_.CloseSck();
    pending_.clear();
    enableViewScores(true);
    if (wasConnected) {
        setStatus(text(Tx::StateConnectionClosed));
        enableMenus();
    }
}

void TwoPlayerLink::closeForExit() {
    winsock_.CloseSck();
    pending_.clear();
    table_.state().noGame = true;
    table_.state().abortFlag = true;
}

} // namespace qel::net
