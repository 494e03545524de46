// Writes the seed corpus of dispatch_two_fuzz: for every game, two computers play a whole
// match over loopback and the client's arrivals are kept as the socket handed them over. Each
// seed is one byte choosing the game (as the fuzz target reads it) and the arrivals of a part
// of the match, separated by NUL bytes.
//   dispatch_two_seeds OUTPUT_FOLDER
#include <cstdio>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "net/headless_seat.h"

namespace {

struct Game {
    const char* name;
    qel::GameKind kind;
    bool variant;
};

// Both seats of one match; the client's complete arrivals in order.
std::vector<std::string> clientArrivals(const Game& game, std::uint64_t seed) {
    std::vector<std::string> arrivals;
    std::promise<long> port;
    auto portReady = port.get_future();
    auto config = [&](bool server) {
        qel::net::HeadlessSeatConfig c;
        c.server = server;
        c.name = server ? "Server" : "Client";
        c.game = game.kind;
        c.doubleBriscola = game.variant;
        c.seed = seed + (server ? 0 : 1);
        c.giveUpSeconds = 120;
        return c;
    };
    qel::net::HeadlessSeatConfig serverConfig = config(true);
    serverConfig.onListening = [&port](long p) { port.set_value(p); };
    std::thread server([&] { qel::net::HeadlessSeat(serverConfig).run(); });
    qel::net::HeadlessSeatConfig clientConfig = config(false);
    clientConfig.port = portReady.get();
    {
        qel::net::HeadlessSeat client(clientConfig);
        qel::Socket& socket = client.link.winsock();
        auto handle = socket.events.DataArrival;
        socket.events.DataArrival = [&socket, &arrivals, handle](long bytes) {
            if (socket.LastByteReceived() == '|') {
                std::string text;
                socket.PeekData(text);
                arrivals.push_back(text);
            }
            handle(bytes);
        };
        client.run();
    }
    server.join();
    return arrivals;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dispatch_two_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    const Game games[] = {{"briscola", qel::GameKind::Briscola, false},
                          {"briscola-double", qel::GameKind::Briscola, true},
                          {"tressette31", qel::GameKind::Tressette, false},
                          {"tressette41", qel::GameKind::Tressette, true},
                          {"madrasso", qel::GameKind::Madrasso, false}};
    constexpr std::size_t arrivalsPerSeed = 120;
    for (const Game& game : games) {
        const std::vector<std::string> arrivals = clientArrivals(game, 17);
        for (std::size_t first = 0, part = 0; first < arrivals.size(); first += arrivalsPerSeed, ++part) {
            std::string seed(1, static_cast<char>(static_cast<int>(game.kind)));
            for (std::size_t i = first; i < arrivals.size() && i < first + arrivalsPerSeed; ++i) {
                if (i > first) seed += '\0';
                seed += arrivals[i];
            }
            const std::string path = std::string(argv[1]) + "/" + game.name + "-" + std::to_string(part);
            std::ofstream(path, std::ios::binary) << seed;
        }
        std::printf("%s: %zu arrivals\n", game.name, arrivals.size());
    }
    return 0;
}
