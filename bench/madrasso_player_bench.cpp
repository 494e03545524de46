// Nanoseconds per ChooseMadrassoCard decision over a fixed set of mid-hand tables (leading
// and following, face-up and chosen trump, talon full to empty), the think time left out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/virtual_host.h"
#include "players/madrasso_player.h"

namespace qel {
namespace {

// A random table: both hands, some cards played, the talon between 0 and 20 cards, the
// opponent's led card on the table half of the time.
TableState randomTable(VirtualHost& host) {
    TableState s;
    s.game = GameKind::Madrasso;
    s.tables = buildCardTables(GameKind::Madrasso);
    std::array<Card, DeckSize> deck{};
    for (int i = 0; i < DeckSize; ++i) deck[static_cast<std::size_t>(i)] = static_cast<Card>(i);
    for (int i = DeckSize - 1; i > 0; --i) std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(randomBelow(host, i + 1))]);
    const int tricks = randomBelow(host, 20);
    const int held = tricks < 10 ? 10 : 20 - tricks;
    s.tricksDone = tricks;
    s.talonCount = tricks < 10 ? 20 - 2 * tricks : 0;
    s.deckCut = randomBelow(host, 2) == 0;
    std::size_t next = 0;
    for (int seat = 0; seat < 2; ++seat)
        for (int k = 0; k < held; ++k) s.hands[static_cast<std::size_t>(10 * seat + k)] = deck[next++];
    for (int i = 0; i < s.talonCount; ++i) s.deck[static_cast<std::size_t>(i)] = deck[next++];
    while (next < DeckSize) s.playedFlag[deck[next++]] = true;
    s.trumpSuit = (s.deckCut && s.talonCount > 0) ? suitOfCard(s.deck[0]) : static_cast<Suit>(randomBelow(host, 5));
    if (s.trumpSuit == 4) s.trumpSuit = EmptySlot;
    s.moverSeat = 1;
    s.handBase = 10;
    s.matchScore = {randomBelow(host, 400), randomBelow(host, 400)};
    if (randomBelow(host, 2) == 0) {
        s.leaderSeat = 0;
        s.trickCount = 1;
        s.trick[0] = s.hands[0];
        s.hands[0] = EmptySlot;
        s.playedFlag[s.trick[0]] = true;
    } else {
        s.leaderSeat = 1;
    }
    return s;
}

// One decision per iteration; the copy of the table it starts from (about 1 KB) is included,
// pausing the timer for it would cost more than the copy.
void BM_ChooseMadrassoCard(benchmark::State& state) {
    VirtualHost host(2024);
    std::vector<TableState> tables;
    for (int i = 0; i < 256; ++i) tables.push_back(randomTable(host));
    TableState s;
    PlayerFramework f(s, host);
    MadrassoPlayer player(f);
    std::size_t i = 0;
    for (auto _ : state) {
        s = tables[i++ % tables.size()];
        benchmark::DoNotOptimize(player.ChooseMadrassoCard());
    }
}
BENCHMARK(BM_ChooseMadrassoCard);

} // namespace
} // namespace qel

BENCHMARK_MAIN();
