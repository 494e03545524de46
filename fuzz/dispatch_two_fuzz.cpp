// libFuzzer target: received data on a table in the middle of a hand, arrival by arrival as
// the socket hands it over. The first byte chooses the game and who leads; the rest is a run
// of arrivals separated by NUL bytes. Each arrival joins what is still buffered, and the link
// takes the buffer when it ends with the terminator, as it does on a real socket. Whatever the
// bytes, nothing may crash, hang or leave a card twice in play.
//
// Seeds: fuzz/corpus/dispatch_two, the client's arrivals in real matches of every game
// (written by dispatch_two_seeds).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/table.h"
#include "engine/virtual_host.h"
#include "net/two_player_link.h"
#include "players/computer_player.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace {

// The socket's cap on buffered received data.
constexpr std::size_t ReceiveLimit = 8u << 20;

struct Bench {
    Bench() {
        table.setNetSeam(&link);
        table.setComputerPlayer(&player);
        table.soundOn = false;
        table.startUp();
        table.selectPlayerMode(1);
    }
    // A hand under way: both rows full, the opponent to move, a game chosen by the input.
    void midHand(std::uint8_t choice) {
        qel::TableState& s = table.state();
        s.game = static_cast<qel::GameKind>(choice % 3);
        s.tables = qel::buildCardTables(s.game);
        s.abortFlag = s.noGame = s.dealPending = false;
        s.gameMismatch = false;
        s.hands.fill(qel::EmptySlot);
        const int row = s.game == qel::GameKind::Briscola ? 3 : 10;
        for (int k = 0; k < row; ++k) {
            s.hands[static_cast<std::size_t>(s.slotBase(0) + k)] = static_cast<qel::Card>(k);
            s.hands[static_cast<std::size_t>(s.slotBase(1) + k)] = static_cast<qel::Card>(20 + k);
        }
        s.trick.fill(qel::EmptySlot);
        s.trickCount = 0;
        s.leaderSeat = s.moverSeat = (choice >> 2) & 1;
        s.playedFlag.fill(false);
        link.flags().clearGameFlags();
    }
    qel::PollReactor reactor;
    qel::modSocketMaster sockets{reactor};
    qel::VirtualHost host{1};
    qel::Scene scene;
    qel::OptionsModel options;
    qel::Table table{host, scene, options};
    qel::ComputerPlayer player{table.state(), host, table.pacer()};
    qel::net::TwoPlayerLink link{table, sockets};
};

void checkCards(const qel::TableState& s) {
    // No card may be in a hand and on the table at once, nor in two hand slots.
    int seen[qel::DeckSize] = {};
    for (qel::Card c : s.hands)
        if (c != qel::EmptySlot) {
            if (!qel::isCard(c)) std::abort();
            ++seen[c];
        }
    for (int p = 0; p < s.trickCount; ++p) {
        const qel::Card c = s.trick[static_cast<std::size_t>(p)];
        if (!qel::isCard(c)) std::abort();
        ++seen[c];
    }
    for (int n : seen)
        if (n > 1) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bench* bench = new Bench;
    bench->midHand(size > 0 ? data[0] : 0);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string buffered;
    std::size_t start = size > 0 ? 1 : 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        buffered.append(input.substr(start, end - start));
        if (buffered.size() > ReceiveLimit) buffered.clear();  // the socket fails instead
        if (bench->link.receiveArrival(buffered)) buffered.clear();
        checkCards(bench->table.state());
        start = end + 1;
    }
    return 0;
}