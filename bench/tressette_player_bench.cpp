// Time of one ChooseTressetteCard decision (without the one-second think time), over positions
// taken from whole hands that the player plays against itself.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tressette.h"
#include "engine/virtual_host.h"
#include "players/tressette_player.h"

namespace qel {
namespace {

// Members are built in declaration order, so f and player bind to this Position's own s and host;
// moving s below them would hand them unbuilt members. Players hold references, so positions live
// in a std::deque, whose emplace_back never moves existing elements.
struct Position {
    TableState s;
    VirtualHost host{5};
    PlayerFramework f{s, host};
    TressettePlayer player{f};
};

// Seat slots run from 10*seat to 10*seat+9; gives the first empty one, or 0 when all ten are full.
int lowestEmptySlot(const TableState& s, int seat) {
    for (int k = 0; k < 10; ++k)
        if (s.hands[static_cast<std::size_t>(10 * seat + k)] == EmptySlot) return k;
    return 0;
}

// Takes the card at index talonCount-1, so the talon is used up from the end of the shuffled deck;
// it needs talonCount >= 1.
void draw(TableState& s, int seat, int slot) {
    const Card c = s.deck[static_cast<std::size_t>(s.talonCount - 1)];
    recordDrawnCard(s, seat, c);
    s.hands[static_cast<std::size_t>(10 * seat + slot)] = c;
    --s.talonCount;
}

// Plays hands and keeps every position in which a seat had to choose.
std::deque<Position> collectPositions(int hands) {
    std::deque<Position> out;
    Position game;
    TableState& s = game.s;
    for (int hand = 0; hand < hands; ++hand) {
        s = TableState{};
        s.game = GameKind::Tressette;
        s.tables = buildCardTables(GameKind::Tressette);
        for (int c = 0; c < DeckSize; ++c) s.deck[static_cast<std::size_t>(c)] = static_cast<Card>(c);
        // Fisher–Yates shuffle on game.host, which carries over between hands so each hand gets a
        // different deal.
        for (int i = DeckSize - 1; i > 0; --i)
            std::swap(s.deck[static_cast<std::size_t>(i)], s.deck[static_cast<std::size_t>(randomBelow(game.host, i + 1))]);
        s.talonCount = DeckSize;
        for (int seat : {0, 1})
            for (int k = 0; k < 10; ++k) draw(s, seat, k);
        clearDrawMarksAfterDeal(s);
        // The leader alternates by hand: hand 0 is led by seat 0, hand 1 by seat 1.
        s.leaderSeat = hand % 2;
        while (s.tricksDone < 20) {
            for (int p = 0; p < 2; ++p) {
                // With two seats, p=0 gives the leader and p=1 the other seat.
                const int seat = s.leaderSeat ^ p;
                s.moverSeat = seat;
                s.handBase = 10 * seat;
                // The copy is taken before the choice, so each benchmark iteration replays exactly
                // the decision made here.
                out.emplace_back().s = s;
                const int slot = game.player.ChooseTressetteCard();
                const auto at = static_cast<std::size_t>(10 * seat + slot);
                s.trick[static_cast<std::size_t>(s.trickCount)] = s.hands[at];
                s.playedFlag[s.hands[at]] = true;
                recordThrownCard(s, seat, slot);
                s.hands[at] = EmptySlot;
                ++s.trickCount;
            }
            s.trickCount = 0;
            const int winner = collectTressetteTrick(s);
            // The trick winner draws first, each into the slot it just emptied.
            if (s.talonCount >= 1)
                for (int seat : {winner, 1 - winner}) draw(s, seat, lowestEmptySlot(s, seat));
            ++s.tricksDone;
        }
    }
    return out;
}

void BM_ChooseTressetteCard(benchmark::State& state) {
    // Hands are played before the timed loop, so collecting positions is not measured.
    std::deque<Position> positions = collectPositions(50);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(positions[i].player.ChooseTressetteCard());
        if (++i == positions.size()) i = 0;
    }
    state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_ChooseTressetteCard);

void BM_AnalyseTressette(benchmark::State& state) {
    std::deque<Position> positions = collectPositions(50);
    std::size_t i = 0;
    for (auto _ : state) {
        positions[i].player.AnalyseTressette();
        // AnalyseTressette returns nothing, so this keeps its writes from being optimised away.
        benchmark::ClobberMemory();
        if (++i == positions.size()) i = 0;
    }
}
BENCHMARK(BM_AnalyseTressette);

} // namespace
} // namespace qel

BENCHMARK_MAIN();
