#pragma once
// Two or four players through the Game Server: the "Game Server" menu's choices, fetching the
// address file, the join, the outgoing ring, the request channels with their timers and the
// watchdog, the replies, and leaving. One object per table; everything runs on the thread of
// its reactor. The received messages go to the two-player link's dispatcher, or, with four
// players, to the four-player link's, by sender.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/table.h"
#include "gameserver/address_file.h"
#include "gameserver/outgoing_ring.h"
#include "net/four_player_link.h"
#include "net/game_server_seam.h"
#include "net/two_player_link.h"
#include "sockets/mod_socket_master.h"
#include "sockets/socket_control.h"

namespace qel::gameserver {

// Menu "Game Server", entries by position.
enum GameServerEntry : int {
    JoinStranger2 = 0,
    CreatePrivate2 = 1,
    JoinFriend2 = 2,
    JoinStranger4 = 4,
    CreatePrivate4 = 5,
    JoinFriend4 = 6,
    Disconnect = 8,
};

// The intervals of the channels and the watchdog; tests shorten them.
struct GameServerTiming {
    int channelMs = 300;        // a channel's next request after a reply
    int watchdogUnitMs = 500;   // the watchdog period counts these
    int closingWaitMs = 2000;   // closing the program: time for the goodbye to go out
    int leaveLimitMs = 10000;   // the longest wait for the goodbye's reply
    int firstWatchdogPeriod = 3;
};

// Where the client's texts and questions go; every member may stay empty.
struct GameServerOutputs {
    std::function<void(const std::string&)> showMessage;  // message box, plain text
    std::function<void(const std::string&)> statusLine;
    std::function<void(const std::string&)> panelLabel;
    // The GameID prompt; nullopt when the player cancels.
    std::function<std::optional<std::string>()> askGameId;
    // The name prompt of a private four-player game; nullopt when the player cancels.
    std::function<std::optional<std::string>()> askName;
    // Where the address files are, when the setting is empty; nullopt when cancelled.
    std::function<std::optional<std::string>()> askAddressFolder;
    std::function<void()> chatWindowShown;
    // The menu's checks and enabled entries changed (read them with the accessors).
    std::function<void()> menuChanged;
    // "View scores" enabled (player 1) or not.
    std::function<void(bool)> viewScoresEnabled;
};

class GameServerClient : public net::GameServerSeam {
public:
    // The window has both links; a headless table only the one of its player mode.
    GameServerClient(Table& table, net::TwoPlayerLink* two, net::FourPlayerLink* four, modSocketMaster& sockets);
    GameServerClient(Table& table, net::TwoPlayerLink& link, modSocketMaster& sockets)
        : GameServerClient(table, &link, nullptr, sockets) {}
    GameServerClient(Table& table, net::FourPlayerLink& link, modSocketMaster& sockets)
        : GameServerClient(table, nullptr, &link, sockets) {}
    ~GameServerClient() override;
    GameServerClient(const GameServerClient&) = delete;
    GameServerClient& operator=(const GameServerClient&) = delete;

    GameServerOutputs outputs;
    GameServerTiming timing;
    // The folder the address files are served from (the setting), e.g. "http://host:8792/".
    std::string addressFolder;

    // --- The menu -------------------------------------------------------------------------
    void chooseGameServerEntry(int position);
    void resetGameServer();
    // Start pressed with a player mode that is not the Game Server's: the other player is
    // told, and the Game Server is left; the table starts the chosen mode.
    void leaveForOtherMode();
    // Closing the program: the goodbye goes out (waiting up to two seconds), then the sockets close.
    void closeForExit();
    int checkedEntry() const { return checkedEntry_; }
    bool entriesEnabled() const { return entriesEnabled_; }  // 0..7
    bool disconnectEnabled() const { return disconnectEnabled_; }

    // --- The seam of the link ----------------------------------------------------------
    bool gsJoined() const override { return gsJoined_; }
    bool gsPeerPresent() const override { return gsPeerPresent_; }
    bool gsAutomatic() const override { return checkedEntry_ == JoinStranger2 || checkedEntry_ == JoinStranger4; }
    int playerNumber() const override { return playerNumber_; }
    void queueMessage(const std::string& message) override;
    void peerQuit() override;
    void quitByPlayer() override;

    // --- State, for the window and tests ----------------------------------------------------
    bool hostKnown() const { return !endpoint().host.empty(); }
    const Endpoint& endpoint() const { return endpoints_[fourPlayers() ? 1 : 0]; }
    const std::string& gameId() const { return gameId_; }
    // The game chosen is for four players (the entries 4..6).
    bool fourPlayers() const { return seats_ == 4; }
    bool gsPeerGone() const { return gsPeerGone_; }
    int watchdogPeriod() const { return watchdogPeriod_; }
    int watchdogMaximum() const { return watchdogMaximum_; }
    int addressAttempts() const { return addressAttempts_; }
    std::int64_t inReceived() const { return inReceived_; }
    std::int64_t inReceivedFrom(int player) const { return inReceivedFrom_[static_cast<std::size_t>(player)]; }
    int playSignals() const { return playSignals4_; }
    const OutgoingRing& ring() const { return ring_; }
    bool channelIdle(int i) const { return channels_[static_cast<std::size_t>(i)].idle; }

    // The DataArrival of a channel's socket, as text already taken from it (tests and fuzzing).
    void handleReplyText(int channel, const std::string& text);

private:
    struct Channel {
        bool idle = true;
        int ticks = 0;
        Reactor::TimerHandle timer = 0;
    };

    bool inGameServer() const;
    Socket& socketOf(int channel) { return *sockets_[static_cast<std::size_t>(channel)]; }
    Endpoint& endpointRef() { return endpoints_[fourPlayers() ? 1 : 0]; }
    // Channel 0 and the polling channels of the mode (four players: not the own number).
    bool channelInUse(int i) const;
    // The link's operations that both modes have.
    void appendChatLine(const std::string& text);
    bool connectionAnnounced() const;
    void setConnectionAnnounced(bool announced);
    void leaveLinkMode();
    void deliver(int channel, const std::string& message);
    bool askPlayerName();

    // Steps (game_server_client.cpp).
    void gsStep();
    bool yieldToWindow();
    void fetchAddressFile();
    void sendJoin();
    void openChannel(int i);
    void startChannelTimer(int i);
    void channelTimerFired(int i);
    void watchdogTick();
    void startWatchdog();
    void stopTimers();
    void closeSockets();
    void rearm(int channel);
    void setStatus(const std::string& text);
    void menuChanged();
    void leaveGameServer();
    void sendLeaving();
    void idle();

    // Requests and replies (game_server_reply.cpp).
    void requestOnConnect(int channel);
    void sendRequest(const std::string& query, int channel);
    void handleReply(int channel);
    void failedReply(int channel);
    bool handleAddressRecord(const std::string& record);
    void handleReplyTags(int channel, const std::string& record);
    void completeJoin();
    void announceJoin();
    void addressAttemptFailed();

    Table& table_;
    net::TwoPlayerLink* two_;
    net::FourPlayerLink* four_;
    modSocketMaster& module_;
    // Two players use 0 and 1; four players 0 and the others' numbers 1..4.
    std::array<std::unique_ptr<Socket>, 5> sockets_;
    std::array<Channel, 5> channels_;
    Reactor::TimerHandle watchdogTimer_ = 0;

    int seats_ = 2;
    std::array<Endpoint, 2> endpoints_;  // two players, four players
    std::string gameId_;
    std::string gamePasscode_;
    std::string joinQuery_;
    int playerNumber_ = 0;
    int watchdogPeriod_ = 3;
    int watchdogMaximum_ = 3;
    int addressAttempts_ = 0;
    std::int64_t inReceived_ = 0;
    std::array<std::int64_t, 5> inReceivedFrom_{};  // by player number
    int playSignals4_ = 0;
    OutgoingRing ring_;

    int checkedEntry_ = -1;
    bool entriesEnabled_ = true;
    bool disconnectEnabled_ = false;
    bool gsJoinSent_ = true;
    bool gsJoined_ = false;
    bool joinFailed_ = false;
    bool gsPeerPresent_ = false;
    bool gsPeerGone_ = false;
    bool gsLeaving_ = false;
    bool sendingGoodbye_ = false;
    bool appClosing_ = false;
    bool stepping_ = false;  // inside gsStep (its yields may fire the channel timer again)
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace qel::gameserver
