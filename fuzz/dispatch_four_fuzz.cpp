// libFuzzer target: any received text handed to dispatchFour, on a four-seat table in the
// middle of a hand, as the server (from a client) or as a client (from the server). Whatever
// the bytes, nothing may crash, hang, lay a card twice or put more than four on the table.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_table.h"
#include "net/four_player_link.h"

namespace {

struct Bench : qel::fuzz::TableBench<qel::net::FourPlayerLink> {
    Bench() : TableBench(2) { table.state().playerMode = qel::PlayerMode::Network4; }
    // The server's approval: four seat messages complete the lobby, as before any hand (an
    // earlier input may have told of fewer than four connected).
    void completeLobby() {
        if (link.lobbyComplete()) return;
        table.state().noGame = true;  // no hand yet
        for (int k = 0; k < 4; ++k) link.dispatchFour(0, ":sys0803800" + std::to_string(k) + "Seat" + std::to_string(k) + "|");
        if (!link.lobbyComplete()) std::abort();
    }
    // A hand under way: every seat holds ten cards (three in Briscola), chosen by the input.
    void midHand(std::uint8_t choice) {
        completeLobby();
        const int row = clearForHand(static_cast<qel::GameKind>(choice % 3));
        qel::TableState& s = table.state();
        s.mySeat = (choice >> 2) & 3;
        s.leaderSeat = s.moverSeat = (choice >> 4) & 3;
        for (auto& seats : s.seatHands) seats.fill(qel::EmptySlot);
        for (int seat = 0; seat < 4; ++seat)
            for (int k = 0; k < row; ++k) {
                const auto card = static_cast<qel::Card>(seat * 10 + k);
                s.seatHands[static_cast<std::size_t>(k)][static_cast<std::size_t>(seat)] = card;
                if (seat == s.mySeat) s.hands[static_cast<std::size_t>(k)] = card;
            }
        s.tricksDone = 0;
        s.mayPlay4 = true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bench* bench = new Bench;
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    bench->midHand(choice);
    const int from = 1 + (choice >> 6) % 3;
    bench->link.dispatchFour(from, std::string_view(reinterpret_cast<const char*>(data), size));
    qel::fuzz::checkCards(bench->table.state(), 4);
    return 0;
}
