#include "core/game_service.h"

#include <algorithm>

#include "core/reply_format.h"
#include "core/tokens.h"

namespace qel::gs {
namespace {

const std::string& value(const Params& params, const char* key) {
    static const std::string none;
    const auto found = params.find(key);
    return found == params.end() ? none : found->second;
}

// The player number named by key: 1..seats, or 0.
int seatParam(const Params& params, const char* key, int seats) {
    const auto n = smallNumber(value(params, key));
    return n && *n >= 1 && *n <= seats ? static_cast<int>(*n) : 0;
}

// Compares without stopping at the first difference, so that timing tells nothing.
bool samePasscode(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.empty()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool isLeavingMessage(int seats, const std::string& text) {
    if (seats == 2) return text == "quit";
    return text.size() >= 5 && text.compare(text.size() - 5, 5, ":quit") == 0;
}

Reply refused(int status, const std::string& text) { return Reply{status, text + "\n"}; }

} // namespace

GameService::GameService(GameStore& store, ServiceLimits limits, std::function<std::int64_t()> clock)
    : store_(store), limits_(limits), clock_(std::move(clock)), started_(clock_()) {}

Reply GameService::handle(int seats, const Params& params, const std::string& address) {
    const std::string& action = value(params, "action");
    if (action == "create_for_friend") return create(seats, false, address);
    if (action == "join_with_friend") return joinFriend(seats, params);
    if (action == "join_with_stranger") return joinStranger(seats, params, address);
    if (action == "post_move") return post(seats, params);
    if (action == "get_move") return get(seats, params);
    if (action == "leave") return leave(seats, params);
    return refused(400, "Unknown action.");
}

Reply GameService::closing(int seats, const std::string& text) {
    return Reply{200, replyBody(seats, {":sys15Por" + text})};
}

Reply GameService::joined(int seats, const std::string& id, int seat, const std::string& passcode) {
    store_.noteSeen(id, seat, clock_());
    return Reply{200, replyBody(seats, {":sysgameID" + id, ":sysregpon" + std::to_string(limits_.watchdogPeriod),
                                        ":sysmaxpon" + std::to_string(limits_.watchdogMaximum),
                                        ":sysplayer_number" + std::to_string(seat), ":sysgamecode" + passcode})};
}

bool GameService::mayCreate(const std::string& address) {
    return store_.noteCreation(address, clock_(), limits_.createsPerMinute);
}

Reply GameService::create(int seats, bool isPublic, const std::string& address) {
    if (!mayCreate(address)) return closing(seats, "Too many new games from your address. Please wait a minute.");
    if (store_.gameCount() >= limits_.maxGames) return closing(seats, "The Game Server is full. Please try again later.");
    GameRecord game;
    game.isPublic = isPublic;
    game.seats = seats;
    game.passcodes[0] = randomToken(PasscodeLength);
    game.created = game.lastActive = clock_();
    do game.id = randomToken(GameIdLength);
    while (!store_.insertGame(game));
    return joined(seats, game.id, 1, game.passcodes[0]);
}

Reply GameService::joinFriend(int seats, const Params& params) {
    const std::string& id = value(params, "game_id");
    const auto game = isGameId(id) ? store_.findGame(id) : std::nullopt;
    if (!game || game->seats != seats || game->isPublic) return closing(seats, "There is no game with this GameID.");
    const std::string passcode = randomToken(PasscodeLength);
    const int seat = store_.claimSeat(id, passcode, clock_());
    if (seat == 0) return closing(seats, "This game is full or over already.");
    return joined(seats, id, seat, passcode);
}

Reply GameService::joinStranger(int seats, const Params& params, const std::string& address) {
    // The game this client played last is not offered again.
    const std::string& last = value(params, "game_id");
    const std::string exclude = isGameId(last) ? last : std::string();
    const std::string passcode = randomToken(PasscodeLength);
    if (const auto seat = store_.claimPublicSeat(seats, exclude, passcode, clock_()))
        return joined(seats, seat->first, seat->second, passcode);
    return create(seats, true, address);
}

Reply GameService::post(int seats, const Params& params) {
    const std::string& id = value(params, "game_id");
    const int sender = seatParam(params, "player_number", seats);
    const auto seq = smallNumber(value(params, "putnar"));
    const std::string& text = value(params, "comnd");
    if (!isGameId(id) || sender == 0 || !seq || *seq == 0) return refused(400, "Malformed request.");
    if (text.empty() || text.find_first_of("|\r\n") != std::string::npos) return refused(400, "Malformed message.");
    if (text.size() > limits_.maxMessageLength) return refused(413, "Message too long.");
    const auto game = store_.findGame(id);
    if (!game || game->seats != seats) return closing(seats, "This game is over.");
    if (!samePasscode(value(params, "game_passcode"), game->passcodes[static_cast<std::size_t>(sender - 1)]))
        return refused(403, "Wrong passcode.");
    switch (store_.appendMessage(id, sender, *seq, text, limits_.maxMessagesPerGame, clock_())) {
    case PostOutcome::Stored:
        if (isLeavingMessage(seats, text)) store_.markLeft(id, sender, clock_());
        [[fallthrough]];
    case PostOutcome::Duplicate: return Reply{200, replyBody(seats, {":sys78put" + std::to_string(*seq)})};
    case PostOutcome::Gap: return Reply{200, replyBody(seats, {})};
    case PostOutcome::Full: return closing(seats, "This game has too many messages.");
    case PostOutcome::NoGame: return closing(seats, "This game is over.");
    }
    return refused(500, "Internal error.");
}

Reply GameService::get(int seats, const Params& params) {
    const std::string& id = value(params, "game_id");
    const int polled = seatParam(params, "player_number", seats);
    const int asking = seats == 2 ? 3 - polled : seatParam(params, "player_orig", seats);
    const auto seq = smallNumber(value(params, "getnar"));
    if (!isGameId(id) || polled == 0 || asking == 0 || asking == polled || !seq || *seq == 0)
        return refused(400, "Malformed request.");
    const auto game = store_.findGame(id);
    if (!game || game->seats != seats) return closing(seats, "This game is over.");
    if (!samePasscode(value(params, "game_passcode"), game->passcodes[static_cast<std::size_t>(asking - 1)]))
        return refused(403, "Wrong passcode.");
    noteSeen(id, asking);
    if (const auto text = store_.message(id, polled, *seq))
        return Reply{200, replyBody(seats, {":sys69get" + std::to_string(*seq) + ":sysNAR" + *text})};
    // Everything the polled player sent is fetched and it has gone: the asking player learns it
    // here, also when the other left with the leave action and no goodbye message.
    if (game->left[static_cast<std::size_t>(polled - 1)]) return closing(seats, "quit");
    if (vanished(*game, polled)) {
        store_.markLeft(id, polled, clock_());
        return closing(seats, "quit");
    }
    return Reply{200, replyBody(seats, {})};
}

void GameService::noteSeen(const std::string& id, int seat) {
    if (limits_.vanishSeconds <= 0) return;
    const std::int64_t now = clock_();
    const std::int64_t every = std::max<std::int64_t>(1, limits_.vanishSeconds / 5);
    {
        std::lock_guard lock(seenMutex_);
        // Only a memory of what was written; the store has the truth for every process.
        if (seenWritten_.size() > 100000) seenWritten_.clear();
        std::int64_t& written = seenWritten_[id + static_cast<char>('0' + seat)];
        if (now - written < every) return;
        written = now;
    }
    store_.noteSeen(id, seat, now);
}

bool GameService::vanished(const GameRecord& game, int seat) {
    if (limits_.vanishSeconds <= 0 || game.passcodes[static_cast<std::size_t>(seat - 1)].empty()) return false;
    const std::int64_t now = clock_();
    // After a start (a restart, say) everybody gets the time to come back first.
    if (now - started_ <= limits_.vanishSeconds) return false;
    const std::int64_t at = store_.lastSeen(game.id, seat);
    if (at == 0) {
        // A game from before seats were noted: from now on.
        store_.noteSeen(game.id, seat, now);
        return false;
    }
    return now - at > limits_.vanishSeconds;
}

Reply GameService::leave(int seats, const Params& params) {
    const std::string& id = value(params, "game_id");
    const int seat = seatParam(params, "player_number", seats);
    if (!isGameId(id) || seat == 0) return refused(400, "Malformed request.");
    const auto game = store_.findGame(id);
    if (!game || game->seats != seats) return closing(seats, "This game is over.");
    if (!samePasscode(value(params, "game_passcode"), game->passcodes[static_cast<std::size_t>(seat - 1)]))
        return refused(403, "Wrong passcode.");
    store_.markLeft(id, seat, clock_());
    return Reply{200, replyBody(seats, {})};
}

std::int64_t GameService::removeOldGames() {
    const std::int64_t now = clock_();
    return store_.removeOldGames(now - limits_.keepFinishedSeconds, now - limits_.keepIdleSeconds);
}

} // namespace qel::gs
