// libFuzzer target: any received text handed to dispatchFour, on a four-seat table in the
// middle of a hand, as the server (from a client) or as a client (from the server). Whatever
// the bytes, nothing may crash, hang, lay a card twice or put more than four on the table.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/table.h"
#include "engine/virtual_host.h"
#include "net/four_player_link.h"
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
        table.selectPlayerMode(2);
        table.state().playerMode = qel::PlayerMode::Network4;
    }
    // A hand under way: every seat holds ten cards (three in Briscola), chosen by the input.
    void midHand(std::uint8_t choice) {
        qel::TableState& s = table.state();
        s.game = static_cast<qel::GameKind>(choice % 3);
        s.tables = qel::buildCardTables(s.game);
        s.abortFlag = s.noGame = s.dealPending = false;
        s.mySeat = (choice >> 2) & 3;
        s.leaderSeat = s.moverSeat = (choice >> 4) & 3;
        s.hands.fill(qel::EmptySlot);
        for (auto& row : s.seatHands) row.fill(qel::EmptySlot);
        const int row = s.game == qel::GameKind::Briscola ? 3 : 10;
        for (int seat = 0; seat < 4; ++seat)
            for (int k = 0; k < row; ++k) {
                const auto card = static_cast<qel::Card>(seat * 10 + k);
                s.seatHands[static_cast<std::size_t>(k)][static_cast<std::size_t>(seat)] = card;
                if (seat == s.mySeat) s.hands[static_cast<std::size_t>(k)] = card;
            }
        s.trick.fill(qel::EmptySlot);
        s.trickCount = 0;
        s.tricksDone = 0;
        s.mayPlay4 = true;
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
    qel::net::FourPlayerLink link{table, sockets};
};

void checkCards(const qel::TableState& s) {
    if (s.trickCount < 0 || s.trickCount > 4) std::abort();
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
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    bench->midHand(choice);
    const int from = 1 + (choice >> 6) % 3;
    bench->link.dispatchFour(from, std::string_view(reinterpret_cast<const char*>(data), size));
    checkCards(bench->table.state());
    return 0;
}
