// gameserver_load: plays N two-player games against a running qel-gameserver the way the game's
// client talks to it (one new TCP connection per request, "Connection: close"), and prints the
// requests per second and the latency percentiles.
//
//   gameserver_load --port P[,P2...] [--games N] [--seconds S] [--interval-ms 300] [--threads T]
//                   [--seats 2|4]
//
// With several ports (server processes sharing one database) the requests take them in turn,
// as a round-robin load balancer in front of them would hand them out.
// Each game: player 1 creates it, player 2 joins with the GameID; then both poll the other
// every interval (as the client's polling channel does) and answer each message they fetch
// with one of their own (as a game's moves go back and forth). Four seats: player 1 creates,
// three join; each polls each of the three others every interval (the client's three polling
// channels) and answers the messages of the player before it, so the turn goes round.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Args {
    std::vector<int> ports;
    int games = 100;
    double seconds = 10;
    int intervalMs = 300;
    int threads = 16;
    int seats = 2;
};

struct Player {
    std::string gameId, passcode;
    int number = 0;
    int seats = 2;
    int polled = 0;                        // four seats: whose messages the next poll asks for
    std::array<long long, 5> receivedFrom{};  // four seats: last message number fetched per player
    long long received = 0;  // last message number fetched
    long long posted = 0;    // last message number the server confirmed
    long long owed = 0;      // fetched messages not answered yet
    Clock::time_point due;
};

const char* scriptOf(int seats) { return seats == 4 ? "/qel4p" : "/qel2p"; }

std::string request(int port, int seats, const std::string& query) {
    return "GET " + std::string(scriptOf(seats)) + query + " HTTP/1.1\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; "
           ".NET CLR 1.1.4322)\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nConnection: close\r\n\r\n\r\n";
}

// One request on a new connection; the body, or empty on failure.
std::string exchange(int port, int seats, const std::string& query) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const std::string r = request(port, seats, query);
        if (send(fd, r.data(), r.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(r.size())) {
            char buf[4096];
            for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    const auto body = reply.find("\r\n\r\n");
    return reply.find("200 OK") == std::string::npos || body == std::string::npos ? std::string() : reply.substr(body + 4);
}

bool join(int port, int seats, const std::string& query, Player& p) {
    const std::string body = exchange(port, seats, query);
    std::smatch m;
    if (!std::regex_search(body, m, std::regex(":sysgameID([A-Za-z0-9]{7})"))) return false;
    p.gameId = m[1];
    if (!std::regex_search(body, m, std::regex(":sysgamecode([A-Za-z0-9]+)"))) return false;
    p.passcode = m[1];
    if (!std::regex_search(body, m, std::regex(":sysplayer_number([1-4])"))) return false;
    p.number = std::stoi(m[1]);
    return true;
}

long long numberAfter(const std::string& body, const char* tag) {
    const auto at = body.find(tag);
    return at == std::string::npos ? 0 : std::atoll(body.c_str() + at + std::strlen(tag));
}

struct Stats {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    long long failures = 0;
};

// Four seats: a poll of the next other player; the messages of the player before this one
// are answered.
void pollFour(int port, Player& p, const std::string& common, long long& failures) {
    p.polled = p.polled % 4 + 1;
    if (p.polled == p.number) p.polled = p.polled % 4 + 1;
    long long& received = p.receivedFrom[static_cast<std::size_t>(p.polled)];
    const std::string body = exchange(port, 4, "?action=get_move&player_orig=" + std::to_string(p.number) +
                                                    "&player_number=" + std::to_string(p.polled) + common +
                                                    "&getnar=" + std::to_string(received + 1));
    if (body.empty()) ++failures;
    if (numberAfter(body, ":sys69get") != received + 1) return;
    ++received;
    if (p.polled == (p.number + 2) % 4 + 1) ++p.owed;
}

// One request of a player: a post while it owes an answer, else a poll.
double step(int port, Player& p, long long& failures) {
    const auto started = Clock::now();
    const std::string common = "&game_id=" + p.gameId + "&game_passcode=" + p.passcode;
    if (p.owed > 0) {
        const std::string body = exchange(port, p.seats, "?action=post_move&player_number=" + std::to_string(p.number) +
                                                             common + "&comnd=%3Asys6372%23" + std::to_string(p.posted % 40) +
                                                             "&putnar=" + std::to_string(p.posted + 1));
        if (numberAfter(body, ":sys78put") == p.posted + 1) {
            ++p.posted;
            --p.owed;
        } else {
            ++failures;
        }
    } else if (p.seats == 4) {
        pollFour(port, p, common, failures);
    } else {
        const std::string body = exchange(port, 2, "?action=get_move&player_number=" + std::to_string(3 - p.number) +
                                                    common + "&getnar=" + std::to_string(p.received + 1));
        if (body.empty()) ++failures;
        if (numberAfter(body, ":sys69get") == p.received + 1) {
            ++p.received;
            ++p.owed;
        }
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// "8792,8793": every port above zero, or nothing.
std::vector<int> portList(const char* text) {
    std::vector<int> ports;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p || v <= 0 || v > 65535 || (*end != ',' && *end != '\0')) return {};
        ports.push_back(static_cast<int>(v));
        p = *end ? end + 1 : end;
    }
    return ports;
}

// The next server process in turn.
int nextPort(const Args& a) {
    static std::atomic<std::size_t> turn{0};
    return a.ports[turn++ % a.ports.size()];
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string f = argv[i];
        const char* v = argv[i + 1];
        if (f == "--port") a.ports = portList(v);
        else if (f == "--games") a.games = std::atoi(v);
        else if (f == "--seconds") a.seconds = std::atof(v);
        else if (f == "--interval-ms") a.intervalMs = std::atoi(v);
        else if (f == "--threads") a.threads = std::atoi(v);
        else if (f == "--seats") a.seats = std::atoi(v);
        else return false;
    }
    return !a.ports.empty() && a.games > 0 && a.threads > 0 && a.seconds > 0 && (a.seats == 2 || a.seats == 4);
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: gameserver_load --port P[,P2...] [--games N] [--seconds S] [--interval-ms MS] [--threads T] "
                             "[--seats 2|4]\n");
        return 2;
    }
    // Set up the games: creator and friends, the creator posting first.
    const auto seats = static_cast<std::size_t>(args.seats);
    std::vector<Player> players(static_cast<std::size_t>(args.games) * seats);
    for (std::size_t g = 0; g < static_cast<std::size_t>(args.games); ++g) {
        Player& a = players[seats * g];
        bool ok = join(nextPort(args), args.seats, "?action=create_for_friend", a);
        for (std::size_t k = 1; k < seats && ok; ++k)
            ok = join(nextPort(args), args.seats, "?action=join_with_friend&game_id=" + a.gameId, players[seats * g + k]);
        if (!ok) {
            std::fprintf(stderr, "could not set up game %zu (limits of the server?)\n", g);
            return 1;
        }
        for (std::size_t k = 0; k < seats; ++k) players[seats * g + k].seats = args.seats;
        a.owed = 1;
    }
    // Four seats poll three players in the time two seats poll one.
    const int pollMs = args.seats == 4 ? args.intervalMs / 3 : args.intervalMs;
    Stats stats;
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(static_cast<long long>(args.seconds * 1000));
    // Spread the players' first polls over one interval.
    for (std::size_t i = 0; i < players.size(); ++i)
        players[i].due = start + std::chrono::microseconds(static_cast<long long>(args.intervalMs) * 1000 * static_cast<long long>(i) /
                                                           static_cast<long long>(players.size()));
    std::vector<std::thread> workers;
    for (int t = 0; t < args.threads; ++t) {
        workers.emplace_back([&, t] {
            std::vector<double> mine;
            long long failures = 0;
            while (Clock::now() < end) {
                Player* next = nullptr;
                for (std::size_t i = static_cast<std::size_t>(t); i < players.size(); i += static_cast<std::size_t>(args.threads))
                    if (!next || players[i].due < next->due) next = &players[i];
                if (!next) break;
                if (next->due > Clock::now()) std::this_thread::sleep_until(std::min(next->due, end));
                if (Clock::now() >= end) break;
                mine.push_back(step(nextPort(args), *next, failures));
                // Posts follow each other at once; a poll waits for the channel's interval.
                next->due = Clock::now() + (next->owed > 0 ? std::chrono::milliseconds(0) : std::chrono::milliseconds(pollMs));
            }
            std::lock_guard lock(stats.mutex);
            stats.latenciesMs.insert(stats.latenciesMs.end(), mine.begin(), mine.end());
            stats.failures += failures;
        });
    }
    for (auto& w : workers) w.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    auto& l = stats.latenciesMs;
    std::sort(l.begin(), l.end());
    auto pct = [&](double p) { return l.empty() ? 0.0 : l[std::min(l.size() - 1, static_cast<std::size_t>(p * static_cast<double>(l.size())))]; };
    long long moves = 0;
    for (const Player& p : players) moves += p.posted;
    std::printf("seats %d, games %d, players %zu, interval %d ms, threads %d, %.1f s\n", args.seats, args.games, players.size(), args.intervalMs,
                args.threads, elapsed);
    std::printf("requests %zu (%.0f per second), failed %lld, messages stored %lld\n", l.size(),
                static_cast<double>(l.size()) / elapsed, stats.failures, moves);
    std::printf("latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", pct(0.50), pct(0.90), pct(0.99), l.empty() ? 0.0 : l.back());
    return 0;
}
