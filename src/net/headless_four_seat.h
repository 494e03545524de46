#pragma once
// One computer of a four-player network game without a window: its own poll reactor,
// sockets, virtual-clock host, table, computer player and four-player link. The computer plays
// this seat and clicks Start, Continue and Next itself; the server approves the lobby as it
// stands once all three clients have given their names. Four of them, on four threads or in
// four processes, play whole matches over real connections.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_words.h"
#include "net/four_player_link.h"
#include "net/headless_table.h"

namespace qel::net {

struct FourSeatConfig {
    bool server = false;
    std::string address = "127.0.0.1";
    long port = 0;
    std::string name = "Player";
    GameKind game = GameKind::Briscola;
    bool variant = false;   // the server's second variant (Tressette up to 41)
    int whoGoesFirst = 0;   // server: 0..3 the seat, 4 random
    std::uint64_t seed = 1;
    int matches = 1;
    double giveUpSeconds = 120;
    int connectAttempts = 50;
    Language language = Language::English;  // the words the table composes into its labels
    std::function<void(long port)> onListening;
    // Set from another thread to end the seat's loops (a test that stops its seats together).
    const std::atomic<bool>* stop = nullptr;
};

// A hand as one computer saw it; the pair scores are absolute: [0] seats 0 and 2, [1] seats
// 1 and 3, so that all four computers' records compare directly.
struct FourHandRecord {
    std::array<Card, DeckSize> deck{};
    std::vector<int> trickWinners;
    std::array<int, 2> pairPoints{};
};

struct FourMatchRecord {
    std::vector<FourHandRecord> hands;
    std::array<int, 2> pairScore{};
};

struct FourSeatResult {
    std::vector<FourMatchRecord> matches;
    int mySeat = -1;
    bool gaveUp = false;
    bool connected = false;
    long long bytesSent = 0;
    long long messagesSent = 0;
    std::string transcript;
    std::string status;
    double seconds = 0;
};

class HeadlessFourSeat : public HeadlessTable {
public:
    explicit HeadlessFourSeat(FourSeatConfig config);
    HeadlessFourSeat(const HeadlessFourSeat&) = delete;
    HeadlessFourSeat& operator=(const HeadlessFourSeat&) = delete;

    FourSeatResult run();
    bool connect();
    // Server: approves once four players with names are in.
    bool approveWhenFull();

    FourPlayerLink link{table, sockets};
    FourSeatResult result;
    // Another way in (the Game Server), instead of the connection panel.
    std::function<bool()> connectThrough;

private:
    void giveUp() override;
    bool clickDue(FourMatchRecord& match);
    void closeHand(FourMatchRecord& match);
    void finishMatch(FourMatchRecord& match, int number);
    std::array<int, 2> absolute(const std::array<int, 2>& bySide) const;

    FourSeatConfig config_;
    bool handRunning_ = false;
    bool deckRecorded_ = false;
    int finishedPeers_ = 0;
};

} // namespace qel::net
