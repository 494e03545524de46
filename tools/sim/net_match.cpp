/*
 * Runs the network mode of qel-sim. parse turns the words into a NetArgs, and runNetMatch then
 * hands it either to runFourPlayers or to a two-seat HeadlessSeat. Each table plays until it
 * finishes or gives up, and this process prints a single report line. Both paths count the hands,
 * work out matches per minute and bytes per hand, and print a digest of what was dealt, so that
 * the lines printed by different processes can be compared. The exit status is 2 for bad
 * arguments, 0 for a complete run and 1 for anything else.
 */
#include "net_match.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "net/headless_four_seat.h"
#include "net/headless_seat.h"
#include "sim_args.h"

namespace qel::sim {
namespace {

// The parsed network options: the seat settings that both table kinds use, plus the fields that
// only the report or the four-seat table reads.
struct NetArgs {
    net::HeadlessSeatConfig seat;
    bool json = false;
    int players = 2;
    int whoGoesFirst = 4;  // four players: random
};

// Accepts only plain decimal digits, at most 19 of them, so an empty word, a sign or spaces are
// refused before strtoll runs. The value must then lie within low..high inclusive. Example:
// "08080" with 0..65535 gives 8080 and true, while "-1" fails the digit check.
bool number(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return out >= low && out <= high;
}

// The doubleBriscola flag also carries the Tressette 41 choice. Madrasso leaves the flag as it
// was, and an unknown name changes nothing and returns false.
bool gameFrom(const std::string& name, net::HeadlessSeatConfig& c) {
    if (name == "briscola") c.game = GameKind::Briscola, c.doubleBriscola = false;
    else if (name == "briscola-double") c.game = GameKind::Briscola, c.doubleBriscola = true;
    else if (name == "tressette31") c.game = GameKind::Tressette, c.doubleBriscola = false;
    else if (name == "tressette41") c.game = GameKind::Tressette, c.doubleBriscola = true;
    else if (name == "madrasso") c.game = GameKind::Madrasso;
    else return false;
    return true;
}

// Options are read from left to right and a later one overrides an earlier one, so --listen
// followed by --connect ends up as a client.
std::optional<NetArgs> parse(const std::vector<std::string>& args, std::string& error) {
    NetArgs a;
    // These two limits are set for every network run, and no option below changes them.
    a.seat.giveUpSeconds = 3600;
    a.seat.connectAttempts = 100;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        // Checked before the option name is matched, so an unknown last word is reported as
        // missing its value rather than as unknown.
        const bool hasValue = i + 1 < args.size();
        long long v = 0;
        if (w == "--json") {
            a.json = true;
        } else if (!hasValue) {
            error = "missing value after " + w;
            return std::nullopt;
        } else if (w == "--listen") {
            // Port 0 is allowed for a server only. A server's address is always set to loopback.
            if (!number(args[++i], 0, 65535, v)) return error = "bad port", std::nullopt;
            a.seat.server = true;
            a.seat.port = static_cast<long>(v);
            a.seat.address = "127.0.0.1";
            // The default name is replaced only while it still equals "Player", so a --name given
            // earlier survives.
            if (a.seat.name == "Player") a.seat.name = "Server";
        } else if (w == "--connect") {
            const std::string& target = args[++i];
            // rfind takes the last colon, so the host part may itself contain colons. Port 0 is
            // refused for a client.
            const auto colon = target.rfind(':');
            if (colon == std::string::npos || !number(target.substr(colon + 1), 1, 65535, v))
                return error = "expected HOST:PORT", std::nullopt;
            a.seat.server = false;
            a.seat.address = target.substr(0, colon);
            a.seat.port = static_cast<long>(v);
            if (a.seat.name == "Player") a.seat.name = "Client";
        } else if (w == "--game") {
            if (!gameFrom(args[++i], a.seat)) return error = "unknown game", std::nullopt;
        } else if (w == "--matches") {
            if (!number(args[++i], 1, 1000000, v)) return error = "bad match count", std::nullopt;
            a.seat.matches = static_cast<int>(v);
        } else if (w == "--players") {
            // Three passes the range check, so it is refused separately.
            if (!number(args[++i], 2, 4, v) || v == 3) return error = "players must be 2 or 4", std::nullopt;
            a.players = static_cast<int>(v);
        } else if (w == "--name") {
            a.seat.name = args[++i];
        } else if (w == "--first") {
            if (!number(args[++i], 0, 4, v)) return error = "bad first seat (0..3, 4 random)", std::nullopt;
            a.whoGoesFirst = static_cast<int>(v);
        } else if (w == "--seed") {
            // The cap of 2^62 keeps the value inside long long before it is cast to the unsigned
            // seed.
            if (!number(args[++i], 0, 1LL << 62, v)) return error = "bad seed", std::nullopt;
            a.seat.seed = static_cast<std::uint64_t>(v);
        } else {
            error = "unknown argument " + w;
            return std::nullopt;
        }
    }
    return a;
}

// A short fingerprint of the hands' decks, equal on both computers when they stayed in step.
unsigned long long deckDigest(const net::HeadlessResult& r) {
    // For each card, in the order matches, hands, cards, the card is xored into the running value,
    // which is then multiplied by a fixed odd constant. Any different card or order changes the
    // result, and a result with no matches returns the starting constant.
    unsigned long long h = 1469598103934665603ULL;
    for (const auto& m : r.matches)
        for (const auto& hand : m.hands)
            for (Card c : hand.deck) h = (h ^ c) * 1099511628211ULL;
    return h;
}

// The same for the four-seat table, with the trick winners: equal on all four computers.
unsigned long long fourDigest(const net::FourSeatResult& r) {
    unsigned long long h = 1469598103934665603ULL;
    for (const auto& m : r.matches)
        for (const auto& hand : m.hands) {
            for (Card c : hand.deck) h = (h ^ c) * 1099511628211ULL;
            // After a hand's cards, each trick winner is mixed in the same way, offset by 100.
            for (int w : hand.trickWinners) h = (h ^ static_cast<unsigned>(w + 100)) * 1099511628211ULL;
        }
    return h;
}

// Copies the parsed seat settings field by field into the four-seat configuration, with
// doubleBriscola becoming variant, then runs the table to its end and prints one line as JSON or
// as text.
int runFourPlayers(const NetArgs& a) {
    net::FourSeatConfig c;
    c.server = a.seat.server;
    c.address = a.seat.address;
    c.port = a.seat.port;
    c.name = a.seat.name;
    c.game = a.seat.game;
    c.variant = a.seat.doubleBriscola;
    c.whoGoesFirst = a.whoGoesFirst;
    c.seed = a.seat.seed;
    c.matches = a.seat.matches;
    c.giveUpSeconds = a.seat.giveUpSeconds;
    c.connectAttempts = a.seat.connectAttempts;
    // Only a server announces its port: the port handed to the callback is printed to stderr.
    if (c.server) c.onListening = [](long port) { std::fprintf(stderr, "qel-sim: listening on port %ld\n", port); };
    net::HeadlessFourSeat seat(c);
    const net::FourSeatResult r = seat.run();
    long long hands = 0;
    std::array<int, 2> won{};
    std::string scores;
    for (const auto& m : r.matches) {
        hands += static_cast<long long>(m.hands.size());
        won[m.pairScore[0] > m.pairScore[1] ? 0 : 1] += 1;
        // Each match adds "a:b" for pairs 0+2 and 1+3, separated by spaces.
        scores += (scores.empty() ? "" : " ") + std::to_string(m.pairScore[0]) + ":" + std::to_string(m.pairScore[1]);
    }
    // Both rates fall back to 0 when no time passed or no hand was played. Example: 6 matches in
    // 90 s gives 60*6/90 = 4.0 matches per minute.
    const double perMinute = r.seconds > 0 ? 60.0 * static_cast<double>(r.matches.size()) / r.seconds : 0;
    const double bytesPerHand = hands > 0 ? static_cast<double>(r.bytesSent) / static_cast<double>(hands) : 0;
    const char* role = c.server ? "server" : "client";
    if (a.json) {
        std::printf("{\"role\":\"%s\",\"seat\":%d,\"matches\":%zu,\"hands\":%lld,\"pair_scores\":\"%s\","
                    "\"seconds\":%.3f,\"matches_per_minute\":%.1f,\"bytes_sent\":%lld,\"messages_sent\":%lld,"
                    "\"bytes_sent_per_hand\":%.1f,\"digest\":\"%016llx\",\"gave_up\":%s}\n",
                    role, r.mySeat, r.matches.size(), hands, scores.c_str(), r.seconds, perMinute, r.bytesSent,
                    r.messagesSent, bytesPerHand, fourDigest(r), r.gaveUp ? "true" : "false");
    } else {
        std::printf("%s seat %d: %zu matches, %lld hands in %.2f s: %.1f matches/min; pair scores (seats 0+2 : 1+3) %s; "
                    "sent %lld bytes in %lld messages, %.1f bytes per hand; digest %016llx%s\n",
                    role, r.mySeat, r.matches.size(), hands, r.seconds, perMinute, scores.c_str(), r.bytesSent,
                    r.messagesSent, bytesPerHand, fourDigest(r), r.gaveUp ? "; GAVE UP" : "");
    }
    // Status 0 needs a connection, no giving up, and exactly the requested number of finished
    // matches. Any shortfall gives 1.
    return r.connected && !r.gaveUp && static_cast<int>(r.matches.size()) == c.matches ? 0 : 1;
}

} // namespace

// Scans every word, so --listen or --connect switches the mode wherever it appears, even when it
// stands as the value of another option.
bool isNetworkMode(const std::vector<std::string>& args) {
    for (const auto& w : args)
        if (w == "--listen" || w == "--connect") return true;
    return false;
}

int runNetMatch(const std::vector<std::string>& args) {
    std::string error;
    auto parsed = parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "qel-sim: %s\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    // Four players skip everything below, including the connection and peer-left messages.
    if (parsed->players == 4) return runFourPlayers(*parsed);
    if (parsed->seat.server)
        parsed->seat.onListening = [](long port) { std::fprintf(stderr, "qel-sim: listening on port %ld\n", port); };
    net::HeadlessSeat seat(parsed->seat);
    const net::HeadlessResult r = seat.run();
    // A connection error is printed only when the link never came up. A peer leaving later is
    // reported only if it also made this seat give up.
    if (!r.connected && !r.error.empty()) std::fprintf(stderr, "qel-sim: %s\n", r.error.c_str());
    if (r.connected && r.peerLeft && r.gaveUp)
        std::fprintf(stderr, "qel-sim: the other player left after %zu of %d matches; the link is down\n", r.matches.size(),
                     parsed->seat.matches);
    long long hands = 0;
    std::array<int, 2> won{};
    for (const auto& m : r.matches) {
        hands += static_cast<long long>(m.hands.size());
        // won[0] counts the matches where matchScore[0] is strictly larger, so equal scores fall
        // to index 1.
        won[m.matchScore[0] > m.matchScore[1] ? 0 : 1] += 1;
    }
    const double perMinute = r.seconds > 0 ? 60.0 * static_cast<double>(r.matches.size()) / r.seconds : 0;
    const double bytesPerHand = hands > 0 ? static_cast<double>(r.bytesSent) / static_cast<double>(hands) : 0;
    const char* role = parsed->seat.server ? "server" : "client";
    if (parsed->json) {
        std::printf("{\"role\":\"%s\",\"matches\":%zu,\"hands\":%lld,\"matches_won\":%d,\"seconds\":%.3f,"
                    "\"matches_per_minute\":%.1f,\"bytes_sent\":%lld,\"messages_sent\":%lld,"
                    "\"bytes_sent_per_hand\":%.1f,\"deck_digest\":\"%016llx\",\"gave_up\":%s}\n",
                    role, r.matches.size(), hands, won[0], r.seconds, perMinute, r.bytesSent, r.messagesSent, bytesPerHand,
                    deckDigest(r), r.gaveUp ? "true" : "false");
    } else {
        std::printf("%s: %zu matches (%d won), %lld hands in %.2f s: %.1f matches/min; sent %lld bytes in %lld messages, "
                    "%.1f bytes per hand; deck digest %016llx%s\n",
                    role, r.matches.size(), won[0], hands, r.seconds, perMinute, r.bytesSent, r.messagesSent, bytesPerHand,
                    deckDigest(r), r.gaveUp ? "; GAVE UP" : "");
    }
    return r.connected && !r.gaveUp && static_cast<int>(r.matches.size()) == parsed->seat.matches ? 0 : 1;
}

} // namespace qel::sim
