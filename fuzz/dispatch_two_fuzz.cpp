// libFuzzer target: received data on a table in the middle of a hand, arrival by arrival as
// the socket hands it over. The first byte chooses the game and who leads; the rest is a run
// of arrivals separated by NUL bytes. Each arrival joins what is still buffered, and the link
// takes the buffer when it ends with the terminator, as it does on a real socket. Whatever the
// bytes, nothing may crash, hang or leave a card twice in play.
//
// Seeds: fuzz/corpus/dispatch_two, the client's arrivals in real matches of every game
// (written by dispatch_two_seeds).
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_table.h"
#include "net/two_player_link.h"

namespace {

// The socket's cap on buffered received data.
constexpr std::size_t ReceiveLimit = 8u << 20;

struct Bench : qel::fuzz::TableBench<qel::net::TwoPlayerLink> {
    Bench() : TableBench(1) {}
    // A hand under way: both rows full, the opponent to move, a game chosen by the input.
    void midHand(std::uint8_t choice) {
        const int row = clearForHand(static_cast<qel::GameKind>(choice % 3));
        qel::TableState& s = table.state();
        s.gameMismatch = false;
        for (int k = 0; k < row; ++k) {
            s.hands[static_cast<std::size_t>(s.slotBase(0) + k)] = static_cast<qel::Card>(k);
            s.hands[static_cast<std::size_t>(s.slotBase(1) + k)] = static_cast<qel::Card>(20 + k);
        }
        s.leaderSeat = s.moverSeat = (choice >> 2) & 1;
    }
};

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
        qel::fuzz::checkCards(bench->table.state(), 2);
        start = end + 1;
    }
    return 0;
}