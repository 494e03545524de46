// libFuzzer target: any received text handed to dispatchTwo, on a table in the middle of a
// hand. Whatever the bytes, nothing may crash, hang or leave a card twice in play.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/table.h"
#include "engine/virtual_host.h"
#include "net/two_player_link.h"
#include "players/computer_player.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace {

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
    bench->link.dispatchTwo(std::string_view(reinterpret_cast<const char*>(data), size));
    checkCards(bench->table.state());
    return 0;
}
