// What the dispatcher fuzz targets share: a table with a link on a virtual clock, a hand put in
// the middle of play, and the check that no card is in two places after the input.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/table.h"
#include "engine/virtual_host.h"
#include "players/computer_player.h"
#include "sockets/mod_socket_master.h"
#include "sockets/poll_reactor.h"

namespace qel::fuzz {

template <class Link>
struct TableBench {
    explicit TableBench(int playerModeIndex) {
        table.setNetSeam(&link);
        table.setComputerPlayer(&player);
        table.soundOn = false;
        table.startUp();
        table.selectPlayerMode(playerModeIndex);
    }
    // The common start of a hand under way: the game chosen, nothing aborted or pending, no
    // card in any hand or on the table yet. Gives the number of cards in a full row.
    int clearForHand(GameKind game) {
        TableState& s = table.state();
        s.game = game;
        s.tables = buildCardTables(s.game);
        s.abortFlag = s.noGame = s.dealPending = false;
        s.hands.fill(EmptySlot);
        s.trick.fill(EmptySlot);
        s.trickCount = 0;
        s.playedFlag.fill(false);
        link.flags().clearGameFlags();
        return s.game == GameKind::Briscola ? 3 : 10;
    }
    PollReactor reactor;
    modSocketMaster sockets{reactor};
    VirtualHost host{1};
    Scene scene;
    OptionsModel options;
    Table table{host, scene, options};
    ComputerPlayer player{table.state(), host, table.pacer()};
    Link link{table, sockets};
};

// Aborts (a finding) when a card is in two hand slots, in a hand and on the table at once, when
// a slot holds something that is not a card, or when the trick holds more than its seats.
inline void checkCards(const TableState& s, int seats) {
    if (s.trickCount < 0 || s.trickCount > seats) std::abort();
    int seen[DeckSize] = {};
    for (Card c : s.hands)
        if (c != EmptySlot) {
            if (!isCard(c)) std::abort();
            ++seen[c];
        }
    for (int p = 0; p < s.trickCount; ++p) {
        const Card c = s.trick[static_cast<std::size_t>(p)];
        if (!isCard(c)) std::abort();
        ++seen[c];
    }
    for (int n : seen)
        if (n > 1) std::abort();
}

} // namespace qel::fuzz
