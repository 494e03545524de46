// CPU of a slow trickle after a long unfinished line: a peer sends 4 MiB without a terminator,
// then one byte at a time; the two-player link must look only at what arrives instead of
// copying the whole buffer at every byte. Prints the CPU per arrival and the bytes copied.
//   link_trickle_probe [arrivals]
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/table.h"
#include "net/reactor_virtual_host.h"
#include "net/two_player_link.h"
#include "sockets/csocket_master.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace {

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

} // namespace

int main(int argc, char** argv) {
    using namespace qel;
    const int arrivals = argc > 1 ? std::atoi(argv[1]) : 200;
    PollReactor reactor;
    modSocketMaster sockets{reactor};
    net::ReactorVirtualHost host{reactor, 1};
    Scene scene;
    OptionsModel options;
    Table table{host, scene, options};
    net::TwoPlayerLink link{table, sockets};
    link.idle = [&] { host.idle(5); };
    table.setNetSeam(&link);
    table.startUp();
    table.selectPlayerMode(static_cast<int>(PlayerMode::Network2));

    CSocketMaster listener{sockets}, peer{sockets};
    listener.events.ConnectionRequest = [&](long id) { peer.Accept(id); };
    listener.Bind(0, "127.0.0.1");
    listener.Listen();
    net::PanelChoice choice;
    choice.address = "127.0.0.1";
    choice.port = std::to_string(listener.LocalPort());
    table.clickStart();
    link.openConnection(choice);
    if (!reactor.runUntil([&] { return peer.State() == SocketState::Connected && link.connected(); }, 5000)) {
        std::fprintf(stderr, "link_trickle_probe: no connection\n");
        return 1;
    }
    const std::string line(4u << 20, 'x');
    peer.SendData(line);
    reactor.runUntil([&] { return link.winsock().BytesReceived() >= static_cast<long>(line.size()); }, 10000);

    // What every arrival cost when the whole buffer was peeked to look for the terminator.
    const double peekStart = cpuSeconds();
    std::string peeked;
    for (int i = 0; i < 10; ++i) link.winsock().PeekData(peeked);
    const double peekMs = 1000.0 * (cpuSeconds() - peekStart) / 10;

    const auto copiedBefore = link.winsock().bytesCopiedOut();
    const double start = cpuSeconds();
    for (int i = 0; i < arrivals; ++i) {
        const long before = link.winsock().BytesReceived();
        peer.SendData("y");
        reactor.runUntil([&] { return link.winsock().BytesReceived() > before; }, 1000);
    }
    const double cpu = cpuSeconds() - start;
    std::printf("%d arrivals after 4 MiB: %.3f ms CPU per arrival, %llu bytes copied out; "
                "peeking the whole buffer once: %.3f ms CPU\n",
                arrivals, 1000.0 * cpu / arrivals,
                static_cast<unsigned long long>(link.winsock().bytesCopiedOut() - copiedBefore), peekMs);
    return 0;
}
