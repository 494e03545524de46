#pragma once
// Four players over direct connections: a star of one server and up to three clients
// (Winsock1(0) the server's listener, Winsock1(1..3) its client connections, Winsock1(4) the
// spare that refuses a fifth player; a client's link to the server is Winsock1(1)). The
// server keeps the lobby, orders and approves the seats and relays every client's messages
// to the two others. One object per table; everything runs on the thread of its reactor.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/net_seam.h"
#include "engine/table.h"
#include "net/four_player_flags.h"
#include "net/game_server_seam.h"
#include "net/lobby.h"
#include "net/two_player_link.h"
#include "sockets/mod_socket_master.h"
#include "sockets/socket_control.h"
#include "texts/texts.h"

namespace qel::net {

// The lobby's and the table's outputs beyond those of the two-player link.
struct FourOutputs {
    std::function<void()> lobbyChanged;              // listHosts to be redrawn
    std::function<void(bool)> lobbyShown;            // Frame10 (server)
    std::function<void(bool)> waitingLabelShown;     // Label14 "Waiting for the server's approval..."
    std::function<void(const std::string&)> messageBox;
};

class FourPlayerLink : public NetSeam {
public:
    FourPlayerLink(Table& table, modSocketMaster& sockets);
    ~FourPlayerLink() override;
    FourPlayerLink(const FourPlayerLink&) = delete;
    FourPlayerLink& operator=(const FourPlayerLink&) = delete;

    LinkOutputs outputs;
    FourOutputs fourOutputs;
    std::function<void()> idle;
    std::string listenAddress;
    bool showAddressInChat = false;

    // --- Connection and lobby ------------------------------------------------------------
    void openConnection(const PanelChoice& choice);
    int countConnected() const;
    // Lobby commands on the server.
    bool setAs(int selected, int k);
    void disconnectEntry(int selected);
    // OK of the lobby: false (and the message box) until four players are in.
    bool approve();
    bool lobbyComplete() const { return lobbyComplete_; }
    const Lobby& lobby() const { return lobby_; }
    // Start with another player mode, and closing the program.
    void leaveFourPlayerMode();
    void closeForExit();

    // --- Through the Game Server (four_player_game_server.cpp) ---------------------------
    // The client that carries the messages while the connection kind is GameServer4: every
    // message goes once onto its ring, and what the others post arrives by sender (the
    // player's number minus 1), with nothing relayed.
    void attachGameServer(GameServerSeam* gameServer) { gameServer_ = gameServer; }
    void setServerRole(bool server);
    bool connectionAnnounced() const { return connectionAnnounced_; }
    void setConnectionAnnounced(bool announced) { connectionAnnounced_ = announced; }
    // The Game Server game ended: lobby, seats and held messages go.
    void leaveGameServer();
    // Acts on held messages that the table has become ready for.
    void retryHeld();
    int heldMessages() const { return static_cast<int>(held_.size()); }

    bool isServer() const { return isServer_; }
    const std::string& ownName() const { return name_; }
    void setPlayerName(const std::string& name) { name_ = name; }
    Socket& connection(int i) { return *winsock1_[static_cast<std::size_t>(i)]; }

    // --- Messages ------------------------------------------------------------------------
    void sendToConnection(int i, std::string_view message);
    void broadcastFour(const std::string& text);
    void relayExcept(int i, std::string_view message);
    void announceFour(const std::string& text);
    void announceFourFromServer(const std::string& text);
    void appendChatLine(const std::string& text);
    // Acts on each complete message in arrival order, one at a time.
    void dispatchFour(int from, std::string_view text);
    bool sendChatLine(const std::string& text);
    bool sendTypedText(const std::string& text);

    FourPlayerFlags& flags() { return flags_; }
    long long bytesSent() const { return bytesSent_; }
    long long messagesSent() const { return messagesSent_; }
    // Messages a client sent that the server refused to act on or relay.
    int refusedFromClients() const { return refused_; }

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
    bool opponentIsRemote() const override { return active(); }
    bool sendTrickDone(bool lastTrick) override;
    void clearTrickAcknowledgement() override;
    void resetHandFlags() override;
    std::string ownPlayerName() const override { return name_; }
    void announce(const std::string& text) override;
    void announceFromServer(const std::string& text) override;
    void sendCardLaid(int card) override;
    void sendTrumpOfSeat(int suit, int seat) override;
    bool waitsForPeerNext() const override { return flags_.awaitTrickAck; }

private:
    bool active() const { return table_.state().playerMode == PlayerMode::Network4; }
    bool viaGameServer() const { return table_.state().connectionKind == ConnectionKind::GameServer4; }
    bool joinedGameServer() const { return viaGameServer() && gameServer_ && gameServer_->gsJoined(); }
    // The server's own chat marks; a game with strangers keeps them in English whatever the
    // language, as the others may not read Croatian.
    std::string serverMark(Tx key, std::initializer_list<TextArg> args = {}) const;
    // Every other player: the three connections, or once onto the Game Server's ring.
    void sendToEveryone(std::string_view message);
    bool up(int i) const;
    void waitFor(const std::function<bool()>& done);
    void setStatus(const std::string& text);
    void setPanelStatus(const std::string& text);
    void enableMenus();
    void showPleaseWait(bool shown);
    void lobbyChanged();

    // The star (four_player_connection.cpp).
    void connectionRequested(long requestID);
    void linkConnected(int i);
    void peerClosed(int i);
    void socketError(int i, int number);
    void announceConnectedCount();
    void dropClient(int i);
    void closeAllClients();
    // After approval: the table cleared, the lobby hidden, Continue offered.
    void offerContinueAfterApproval();

    // Receiving (dispatch_four.cpp).
    void dataArrived(int i);
    void actOnPending();
    void processMessage(int from, const std::string& m);
    bool refusedFromClient(int from, const std::string& m) const;
    void handleChatLine(int from, const std::string& m);
    void actOnTags(int from, const std::string& m);
    void peerName(int from, const std::string& name);
    void peerNewGame();
    void peerGameKind(const std::string& m, std::size_t at);
    void peerDeckCard(int position, int card);
    void peerCard(const std::string& m, std::size_t at);
    void peerTrickDone();
    void peerCut(int mode, int point);
    void peerCutReady();
    void peerSeat(const std::string& m, std::size_t at);
    void peerOption(int option, int value);

    // The Game Server branches (four_player_game_server.cpp).
    void peerNameViaServer(int from, const std::string& name);
    bool approveViaServer();
    void peerDeck(const std::string& m, std::size_t at);
    // A message that comes, on its own channel, before the table can take it waits.
    bool mustWait(int from, const std::string& m) const;
    bool holdBack(int from, const std::string& m);
    void releaseHeld();
    int seatOfPlayer(int index) const;

    Table& table_;
    std::array<std::unique_ptr<Socket>, 5> winsock1_;
    FourPlayerFlags flags_;
    Lobby lobby_;
    std::string name_ = "Player";
    bool isServer_ = false;
    bool lobbyComplete_ = false;
    bool receivingNewGame_ = false;
    std::deque<std::pair<int, std::string>> pending_;
    bool actingOnMessage_ = false;  // a message's handler is on the stack
    // A name that arrived before its connection's entry was made (data may come in with the
    // accept itself).
    std::array<std::string, 4> earlyNames_{};
    GameServerSeam* gameServer_ = nullptr;
    bool connectionAnnounced_ = false;
    std::deque<std::pair<int, std::string>> held_;
    long long bytesSent_ = 0;
    long long messagesSent_ = 0;
    int refused_ = 0;
};

} // namespace qel::net
