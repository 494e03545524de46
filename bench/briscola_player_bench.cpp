// Time of one ChooseBriscolaCard decision through ComputerPlayer::chooseNow (no think time),
// over the positions of whole seeded hands that the player plays against itself.
#include <benchmark/benchmark.h>

#include <deque>
#include <utility>

#include "engine/pacer.h"
#include "engine/virtual_host.h"
#include "players/computer_player.h"

namespace qel {
namespace {

// One stored decision point: a table snapshot with its own host, pacer and player. The pacer and
// player are built from references to this Position's own s and host, so calling chooseNow on it
// decides from that snapshot alone.
struct Position {
    TableState s;
    VirtualHost host{5};
    Pacer pacer{host, s.abortFlag};
    ComputerPlayer player{s, host, pacer};
};

// Takes the top talon card (index talonCount-1, counting down) into the seat's first empty slot
// among 4*seat .. 4*seat+briscolaLastSlot, and does nothing if the hand is full. The caller must
// ensure talonCount > 0.
void drawInto(TableState& s, int seat) {
    for (int k = 0; k <= s.briscolaLastSlot; ++k) {
        auto& slot = s.hands[static_cast<std::size_t>(4 * seat + k)];
        if (slot == EmptySlot) {
            slot = s.deck[static_cast<std::size_t>(--s.talonCount)];
            return;
        }
    }
}

// The winner of a full two-seat trick: the leader when the best card lies at an even position.
int trickWinner(const TableState& s) {
    int best = 0;
    for (int p = 1; p < s.briscolaTrickSize; ++p) {
        const Card c = s.trick[static_cast<std::size_t>(p)];
        const Card b = s.trick[static_cast<std::size_t>(best)];
        const bool trumpC = suitOfCard(c) == s.trumpSuit;
        const bool trumpB = suitOfCard(b) == s.trumpSuit;
        // A card beats the best so far only if it follows suit and is stronger, or is a trump over
        // a non-trump.
        if ((suitOfCard(c) == suitOfCard(b) && s.tables.strengthOf[c] > s.tables.strengthOf[b]) || (trumpC && !trumpB))
            best = p;
    }
    // Play alternates leader, follower, leader, and so on, so even positions belong to the leader.
    return best % 2 == 0 ? s.leaderSeat : 1 - s.leaderSeat;
}

// A deque keeps existing elements in place on emplace_back, so the references each Position's
// pacer and player hold into its own members stay valid.
std::deque<Position> collectPositions(int hands, bool dbl) {
    std::deque<Position> out;
    Position game;
    TableState& s = game.s;
    for (int hand = 0; hand < hands; ++hand) {
        s = TableState{};
        s.abortFlag = false;
        s.variantChecked = {!dbl, dbl};
        s.applyVariant();
        for (int c = 0; c < DeckSize; ++c) s.deck[static_cast<std::size_t>(c)] = static_cast<Card>(c);
        // The shuffle draws from game.host, so every run deals the same sequence of hands.
        for (int i = DeckSize - 1; i > 0; --i)
            std::swap(s.deck[static_cast<std::size_t>(i)], s.deck[static_cast<std::size_t>(randomBelow(game.host, i + 1))]);
        // deck[0] is drawn last because drawing counts talonCount down.
        s.trumpSuit = suitOfCard(s.deck[0]);
        s.talonCount = DeckSize;
        for (int k = 0; k <= s.briscolaLastSlot; ++k)
            for (int seat : {0, 1}) drawInto(s, seat);
        // The leader alternates from hand to hand.
        s.leaderSeat = hand % 2;
        while (s.tricksDone < DeckSize / s.briscolaTrickSize) {
            for (int p = 0; p < s.briscolaTrickSize; ++p) {
                const int seat = s.leaderSeat ^ (p % 2);
                s.moverSeat = seat;
                s.briscolaHandBase = 4 * seat;
                // The snapshot is taken before the move, so each stored Position is exactly the
                // state this decision saw.
                out.emplace_back().s = s;
                out.back().s.abortFlag = false;
                // game.player was built on game.s, which is s, so it decides for the seat just set
                // in moverSeat.
                const int slot = game.player.chooseNow();
                const auto at = static_cast<std::size_t>(4 * seat + slot);
                s.trick[static_cast<std::size_t>(p)] = s.hands[at];
                s.playedFlag[s.hands[at]] = true;
                s.hands[at] = EmptySlot;
                s.trickCount = p + 1;
            }
            const int winner = trickWinner(s);
            for (int p = 0; p < s.briscolaTrickSize; ++p)
                s.handPoints[static_cast<std::size_t>(winner)] += s.tables.pointsOf[s.trick[static_cast<std::size_t>(p)]];
            s.trick.fill(EmptySlot);
            s.trickCount = 0;
            s.leaderSeat = winner;
            // The winner draws first, then the loser, until the talon is empty.
            for (int d = 0; d < s.briscolaTrickSize && s.talonCount > 0; ++d) drawInto(s, d % 2 == 0 ? winner : 1 - winner);
            ++s.tricksDone;
        }
    }
    return out;
}

void BM_ChooseBriscolaCard(benchmark::State& state) {
    // An argument of 1 selects the second variant flag.
    std::deque<Position> positions = collectPositions(50, state.range(0) == 1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(positions[i].player.chooseNow());
        // Iterations cycle round-robin over all collected positions.
        if (++i == positions.size()) i = 0;
    }
    state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_ChooseBriscolaCard)->ArgName("double")->Arg(0)->Arg(1);

} // namespace
} // namespace qel

BENCHMARK_MAIN();
