#pragma once
// Two players over one direct TCP connection: the socket `Winsock`, the send and receive
// operations, the dispatcher of the two-player tags and the network branches of the table's
// flow. One object per table window; everything runs on the thread of its reactor.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net_seam.h"
#include "engine/table.h"
#include "net/game_server_seam.h"
#include "net/two_player_flags.h"
#include "sockets/mod_socket_master.h"
#include "sockets/socket_control.h"

namespace qel::net {

// What the connection panel hands over on OK (its fields as typed).
struct PanelChoice {
    std::string name;           // Chater
    bool isServer = false;      // Check1 "This computer is the server"
    std::string address;        // txtIP
    std::string port;           // txtPort
    bool automaticPort = true;  // Check2 "Automatic"
    std::string listenPort;     // txtport2
};

// Where the link's texts and requests go; every member may stay empty.
struct LinkOutputs {
    std::function<void(const std::string&)> transcript;   // text inserted at the end of txtChat
    std::function<void(const std::string&)> statusLine;   // lblStatus of the chat window
    std::function<void(const std::string&)> panelStatus;  // the label under the connection panel
    std::function<void(const std::string&)> panelWaitingText;
    std::function<void(bool)> connectionPanelShown;       // Start without a connection, OK
    std::function<void()> menusEnabled;                   // "menus re-enabled"
    std::function<void()> chatWindowShown;                // a connection was made
    // Address discovery (checkIPs) with the local address, and the router mapping: seams of
    // their own subsystem.
    std::function<void(const std::string& localIP, long localPort)> checkAddresses;
    std::function<void()> mapServerPort;
    // The other player left while connected: the table is back on the start screen.
    std::function<void()> peerLeft;
};

class TwoPlayerLink : public NetSeam {
public:
    TwoPlayerLink(Table& table, modSocketMaster& sockets);
    ~TwoPlayerLink() override;
    TwoPlayerLink(const TwoPlayerLink&) = delete;
    TwoPlayerLink& operator=(const TwoPlayerLink&) = delete;

    LinkOutputs outputs;
    // How a wait for the peer sleeps until something may have happened. The default pumps the
    // host for at most 100 ms; tools on a virtual clock block on their reactor instead.
    std::function<void()> idle;
    // The local address a server listens on; empty for every interface.
    std::string listenAddress;
    // "Show IP address in the chat".
    bool showAddressInChat = false;

    // --- The connection (Part of the connection panel) ---------------------------------
    void openConnection(const PanelChoice& choice);
    void waitForTwoPlayerLink();
    // Start with another player mode, and closing the program.
    void leaveTwoPlayerMode();
    void closeForExit();
    Socket& winsock() { return winsock_; }
    // The Game Server client that carries the messages while the connection kind is GameServer2.
    void attachGameServer(GameServerSeam* gameServer) { gameServer_ = gameServer; }
    // Over the Game Server, player number 1 is the server.
    void setServerRole(bool server);
    bool isServer() const { return isServer_; }
    const std::string& playerName() const { return name_; }
    void setPlayerName(const std::string& name);
    bool connectionAnnounced() const { return connectionAnnounced_; }
    void setConnectionAnnounced(bool announced) { connectionAnnounced_ = announced; }
    // Why the last OK of the panel could not listen or connect (the socket's own words).
    const std::string& lastErrorText() const { return lastErrorText_; }

    // --- Messages ------------------------------------------------------------------------
    // Drops tagged messages other than New game while no game runs; sends the rest as it is.
    void sendToPeer(std::string_view message);
    // Adds a line to the transcript followed by two line breaks.
    void appendChatLine(const std::string& text);
    // Cuts a received text into messages and acts on each, in arrival order.
    void dispatchTwo(std::string_view text);
    // What one data arrival does with everything buffered so far: dispatched when it ends
    // with the terminator (true), else left for a later arrival to complete.
    bool receiveArrival(std::string_view buffered);
    // The Send button's two-player part: false when there is nobody to send to (the text stays).
    bool sendTypedText(const std::string& text);
    // Prepared messages and signals.
    bool sendChatLine(const std::string& text);

    TwoPlayerFlags& flags() { return flags_; }
    const TwoPlayerFlags& flags() const { return flags_; }
    long long bytesSent() const { return bytesSent_; }
    long long messagesSent() const { return messagesSent_; }

    // --- The network branches of the flow ------------------------------------------------
    bool connected() const override;
    bool decides() const override;
    bool isClient() const override;
    bool mayStartHand() const override;
    int peerLevel() const override { return active() ? flags_.peerLevel : NetSeam::peerLevel(); }
    void startLobby() override;
    bool refuseNewGame() override;
    void sendNewGame() override;
    void sendFirstSeat(int seat) override;
    std::optional<GameKind> exchangeGameKind(GameKind own) override;
    std::optional<int> receiveDeck(std::array<Card, DeckSize>& deck) override;
    void sendDeckCard(int position, Card card) override;
    void sendDeck(const std::array<Card, DeckSize>& deck) override;
    void sendOptions() override;
    void sendReadyForCut() override;
    std::optional<PeerCut> waitForCut(bool iCut) override;
    void sendCut(int kind, int point) override;
    void sendDealFinished() override;
    void waitForPeerDeal() override;
    void clearCutAndDealFlags() override;
    bool opponentIsRemote() const override;
    void sendMove(int slot, Card card, bool withLeadingZero) override;
    void sendTrump(int suit) override;
    void trickCollectionStarting() override;
    bool sendTrickDone(bool lastTrick) override;
    void clearTrickAcknowledgement() override;
    void resetHandFlags() override;
    bool waitsForPeerNext() const override { return flags_.awaitTrickAck; }

private:
    bool active() const;
    // sendToPeer without the rule for tags while no game runs.
    void sendAlways(std::string_view message);
    // "View scores" belongs to the server while a client is connected.
    void enableViewScores(bool enabled);
    ConnectionKind kind() const { return table_.state().connectionKind; }
    bool linkUp() const;
    // GameServer2 with the join complete and the other player's "* Play" in.
    bool gameServerChat() const;
    // Pumps until done() holds or the game ends (abortFlag, and noGame where the wait says so).
    void waitFor(const std::function<bool()>& done, bool endOnNoGame);
    void setStatus(const std::string& text);
    void setPanelStatus(const std::string& text);
    void enableMenus();
    void showPleaseWait(bool shown);
    void showMismatchWarning(GameKind own, int peerDigit);

    // Receiving (dispatch_two.cpp).
    void dataArrived();
    // Acts on the queued messages in order; a held queue waits.
    void drainPending();
    // The end of the trick whose acknowledgement came early has run: the messages behind it
    // follow on the next turn of the event loop.
    void releaseHold();
    // Complete messages still buffered in the socket join the queue.
    void queueBufferedMessages();
    void processMessage(const std::string& m);
    void handleChatLine(const std::string& m);
    void actOnTags(const std::string& m);
    void peerNewGame();
    void peerGameKind(const std::string& m, std::size_t at);
    void peerTrump(int suit);
    void peerDeckCard(int position, int card);
    void peerMove(const std::string& m, std::size_t at);
    void peerTrickDone();
    void peerCut(int mode, int point);
    void peerOption(int option, int value);

    // The connection (two_player_connection.cpp).
    void connectionRequested(long requestID);
    void linkConnected();
    void peerClosed();
    // The peer's leaving ends the game here: every wait stops and the start screen returns.
    // A step under way first finishes with what had arrived (the peer may have closed after
    // its own end of the match); a wait for the peer ends it at once.
    void endGameAfterPeerLeft();
    void finishPeerLeft();
    void socketError(int number);
    void linkEstablished();

    Table& table_;
    modSocketMaster& sockets_;
    Socket winsock_;
    GameServerSeam* gameServer_ = nullptr;
    TwoPlayerFlags flags_;
    std::string name_ = "Player";
    bool isServer_ = false;
    bool connectionAnnounced_ = false;
    bool receivingNewGame_ = false;
    std::string lastErrorText_;
    // Received messages not yet acted on; the peer's close takes its place behind them.
    struct Pending {
        std::string message;
        bool peerClosed = false;
    };
    std::deque<Pending> pending_;
    // An acknowledgement that arrives while this side still collects the same trick holds
    // the messages behind it until the trick's end has run, so that they act in order.
    bool collecting_ = false;
    bool holding_ = false;
    bool peerGone_ = false;  // the peer closed while a step of the flow was under way
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    long long bytesSent_ = 0;
    long long messagesSent_ = 0;
};

// The panel text for a state of Winsock.
std::string panelTextFor(SocketState state);

} // namespace qel::net
