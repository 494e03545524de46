#pragma once
// One computer of a two-player network game without a window: its own poll reactor, sockets,
// virtual-clock host, table, computer player and link. The computer plays this seat
// ("Computer instead of you") and clicks Start, Continue and Next itself, so two of them, on
// two threads or in two processes, play whole matches over a real connection.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/headless_table.h"
#include "net/two_player_link.h"

namespace qel::net {

struct HeadlessSeatConfig {
    bool server = false;
    std::string address = "127.0.0.1";  // client: the server; server: the address listened on
    long port = 0;                      // server: 0 lets the system choose
    std::string name = "Player";
    GameKind game = GameKind::Briscola;
    bool doubleBriscola = false;  // the server's variant (Tressette: up to 41)
    int whoGoesFirst = 2;         // server: 0 you, 1 opponent, 2 random
    std::uint64_t seed = 1;
    int matches = 1;
    double giveUpSeconds = 120;  // real time; a stalled table ends with gaveUp
    int connectAttempts = 50;    // client: tries 100 ms apart while the server starts
    // Server: the chosen port, once listening.
    std::function<void(long port)> onListening;
};

struct HandRecord {
    std::array<Card, DeckSize> deck{};
    std::array<int, 2> points{};
};

struct MatchRecord {
    std::vector<HandRecord> hands;
    std::array<int, 2> matchScore{};
};

struct HeadlessResult {
    std::vector<MatchRecord> matches;
    bool gaveUp = false;
    bool timedOut = false;  // gave up because the give-up time passed
    bool connected = false;
    bool peerLeft = false;  // the link went down before the configured matches were over
    std::string error;      // why the seat could not listen or connect
    long long bytesSent = 0;
    long long messagesSent = 0;
    std::string transcript;
    std::string status;
    double seconds = 0;
};

class HeadlessSeat : public HeadlessTable {
public:
    explicit HeadlessSeat(HeadlessSeatConfig config);
    HeadlessSeat(const HeadlessSeat&) = delete;
    HeadlessSeat& operator=(const HeadlessSeat&) = delete;

    // Connects and plays the configured number of matches; runs on the calling thread.
    HeadlessResult run();

    // Single steps for tests that steer the seat themselves.
    bool connect();
    // Start on the game-choice screen, then Continue: the first hand runs up to its first stop.
    void startAndContinue();

    TwoPlayerLink link{table, sockets};
    HeadlessResult result;
    // Connects by other means than the connection panel (the Game Server); true once the
    // table may start.
    std::function<bool()> connectThrough;

private:
    void giveUp() override;
    void noteMatchEnd();
    // One click of whatever the table waits for at the top level; false when nothing is due.
    bool clickDue(MatchRecord& match);
    void finishMatch(MatchRecord& match, int number);

    HeadlessSeatConfig config_;
    bool handRunning_ = false;
    bool deckRecorded_ = false;
    bool peerFinished_ = false;
    // The end of a match seen as it happened: a New game arriving with the last trick's
    // acknowledgement clears the table before the top-level loop could look.
    bool matchEndSeen_ = false;
    std::array<int, 2> matchEndScore_{};
    std::array<int, 2> matchEndPoints_{};
};

} // namespace qel::net
