#pragma once
// The Game Server's actions: create a private game, join a friend's or a stranger's game,
// post a message, fetch a message, leave. Each request becomes one reply; nothing here knows
// HTTP beyond the status number.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/game_store.h"

namespace qel::gs {

struct ServiceLimits {
    std::size_t maxMessageLength = 150;
    std::int64_t maxMessagesPerGame = 20000;
    std::int64_t maxGames = 10000;
    int createsPerMinute = 30;  // per client address
    int watchdogPeriod = 3;     // half seconds, sent to the clients
    int watchdogMaximum = 5;
    std::int64_t keepFinishedSeconds = 600;
    std::int64_t keepIdleSeconds = 6 * 3600;
    // A seated player that has not polled for this long has gone (a crash, a lost network):
    // the others are told as if it had said goodbye. 0: never.
    std::int64_t vanishSeconds = 30;
};

struct Reply {
    int status = 200;
    std::string body;
};

using Params = std::map<std::string, std::string>;

class GameService {
public:
    GameService(GameStore& store, ServiceLimits limits, std::function<std::int64_t()> clock);

    // seats: 2 or 4 (which script was called); address: the caller's, for the creation limit.
    Reply handle(int seats, const Params& params, const std::string& address);
    // Removes finished and abandoned games; returns how many.
    std::int64_t removeOldGames();

    const ServiceLimits& limits() const { return limits_; }

private:
    Reply create(int seats, bool isPublic, const std::string& address);
    Reply joinFriend(int seats, const Params& params);
    Reply joinStranger(int seats, const Params& params, const std::string& address);
    Reply post(int seats, const Params& params);
    Reply get(int seats, const Params& params);
    Reply leave(int seats, const Params& params);
    Reply joined(int seats, const std::string& id, int seat, const std::string& passcode);
    Reply closing(int seats, const std::string& text);
    bool mayCreate(const std::string& address);
    // A poll shows that its player is there; written at most every few seconds per seat.
    void noteSeen(const std::string& id, int seat);
    bool vanished(const GameRecord& game, int seat);

    GameStore& store_;
    ServiceLimits limits_;
    std::function<std::int64_t()> clock_;
    std::int64_t started_ = 0;
    std::mutex seenMutex_;
    std::unordered_map<std::string, std::int64_t> seenWritten_;  // game id + seat digit
};

} // namespace qel::gs
