#pragma once
// Where the Game Server keeps its games. Every operation is atomic on its own, so the service
// above needs no lock of its own and another database can stand behind the same calls.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qel::gs {

inline constexpr int MaxSeats = 4;

struct GameRecord {
    std::string id;
    bool isPublic = false;
    int seats = 2;                                // 2 or 4 players
    std::array<std::string, MaxSeats> passcodes;  // empty: the seat is free
    std::array<bool, MaxSeats> left{};            // the player said goodbye
    std::int64_t created = 0;                     // seconds since the epoch
    std::int64_t lastActive = 0;

    int takenSeats() const {
        int n = 0;
        for (int i = 0; i < seats; ++i) n += passcodes[static_cast<std::size_t>(i)].empty() ? 0 : 1;
        return n;
    }
    bool finished() const {
        for (int i = 0; i < seats; ++i)
            if (left[static_cast<std::size_t>(i)]) return true;
        return false;
    }
};

enum class PostOutcome {
    Stored,     // the next number: kept
    Duplicate,  // a number already held: kept before, acknowledged again
    Gap,        // beyond the next number: not kept, not acknowledged
    Full,       // the game holds as many messages as it may
    NoGame,
};

class GameStore {
public:
    virtual ~GameStore() = default;

    // False when the id is taken already.
    virtual bool insertGame(const GameRecord& game) = 0;
    virtual std::optional<GameRecord> findGame(const std::string& id) = 0;
    // Gives the first free seat (1-based) of game id to passcode; 0 when full or unknown.
    virtual int claimSeat(const std::string& id, const std::string& passcode, std::int64_t now) = 0;
    // The oldest public game of that size with a free seat and nobody gone, other than
    // excludeId; its seat is claimed for passcode. Returns the id and seat.
    virtual std::optional<std::pair<std::string, int>> claimPublicSeat(int seats, const std::string& excludeId,
                                                                        const std::string& passcode,
                                                                        std::int64_t now) = 0;
    // Message number seq of sender (1-based, counted per game and sender).
    virtual PostOutcome appendMessage(const std::string& id, int sender, std::int64_t seq, const std::string& text,
                                      std::int64_t maxPerGame, std::int64_t now) = 0;
    virtual std::optional<std::string> message(const std::string& id, int sender, std::int64_t seq) = 0;
    virtual void markLeft(const std::string& id, int seat, std::int64_t now) = 0;
    // When the player at seat was last heard from (a poll); 0 when never noted.
    virtual void noteSeen(const std::string& id, int seat, std::int64_t now) = 0;
    virtual std::int64_t lastSeen(const std::string& id, int seat) = 0;
    virtual std::int64_t gameCount() = 0;
    // Counts a new game from address unless perMinute were made from it in the last minute;
    // false then. Kept in the database, so the limit holds across all server processes.
    virtual bool noteCreation(const std::string& address, std::int64_t now, int perMinute) = 0;
    // Removes finished games idle since finishedBefore and any game idle since idleBefore.
    virtual std::int64_t removeOldGames(std::int64_t finishedBefore, std::int64_t idleBefore) = 0;
};

} // namespace qel::gs
