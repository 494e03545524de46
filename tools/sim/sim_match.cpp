/*
 * Drives one headless match through the real table. It builds a host seeded for this match, an
 * unpainted scene, the options and the table, and wires the hand watch into both the animator and
 * the seat players. It then clicks whichever of Continue or Next the scene shows, until game over
 * or the step limit. A hand opens on Continue and closes when Continue or game over shows again
 * after a click, and each closed hand's outcome is added to the MatchResult.
 */
#include "sim_match.h"

#include <functional>

#include "engine/table.h"
#include "engine/virtual_host.h"
#include "sim_game.h"
#include "sim_hand_watch.h"
#include "sim_seats.h"

namespace qel::sim {
namespace {

constexpr int MaxSteps = 20'000;  // deals and trick clicks in one match; far above any real match

// The pacing animator, telling the watch when a trick has been credited and is gathered.
class WatchingAnimator : public PacingAnimator {
public:
    explicit WatchingAnimator(HandWatch& watch) : watch_(watch) {}
    // Tells the watch first, so it reads the trick's last marriage lines before the base class
    // gathers the trick.
    void gatherTrick(int winnerSeat) override {
        watch_.trickGathered();
        PacingAnimator::gatherTrick(winnerSeat);
    }

private:
    HandWatch& watch_;
};

// The two option clicks toggle, which is why each is made only from the unwanted state.
void startMatch(Table& table, OptionsModel& options, const GameSpec& game, long long index) {
    if (game.kind == GameKind::Briscola) options.clickBriscolaType(game.variant);
    if (game.kind == GameKind::Tressette) options.clickTressetteType(game.variant);
    options.clickWhoGoesFirst(index % 2 == 0 ? 0 : 1);
    // Every Briscola hand is played out, so that each one can be checked for its 120 points.
    if (options.options().op23.checked) options.clickOnVictoryBreak();
    // Both seats are asked through the computer player; it also chooses seat 0's trump.
    if (!options.options().op26.checked) options.clickComputerInsteadOfYou();
    table.soundOn = false;
    table.startUp();
    table.selectGame(static_cast<int>(game.kind));
    table.selectPlayerMode(0);
    table.clickStart();
}

// A seat wins a hand only with strictly more than half the card points, so a 60-60 Briscola hand
// goes to neither.
void addHand(MatchResult& r, const HandOutcome& o, const GameSpec& game) {
    if (!o.full) return;
    ++r.fullHands;
    for (std::size_t seat = 0; seat < 2; ++seat) {
        r.handPoints[seat] += o.handPoints[seat];
        if (2 * o.handPoints[seat] > game.handCardPoints) ++r.handsWon[seat];
    }
}

} // namespace

std::uint64_t matchSeed(std::uint64_t runSeed, long long index) {
    // splitmix64 of the run seed and the match number: neighbouring matches get unrelated seeds.
    std::uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

MatchResult playMatch(const SimArgs& args, std::uint64_t seed, long long index, InvariantLog& log) {
    // parseSimArgs has already refused unknown names, so the lookup is dereferenced directly.
    const GameSpec& game = *findGame(args.game);
    VirtualHost host(seed);
    Scene scene;
    OptionsModel options;
    Table table(host, scene, options);
    MatchResult r;
    // Captures r by reference, so each message names the hand count at the moment of the report.
    const auto where = [&] { return "match " + std::to_string(index) + ", hand " + std::to_string(r.hands); };
    HandWatch watch(game, table.state(), scene, log, where);
    WatchingAnimator animator(watch);
    table.setAnimator(&animator);
    SeatPlayers seats(table, args, log, where);
    seats.onAsked = [&] { watch.observe(); };
    table.setComputerPlayer(&seats);
    startMatch(table, options, game, index);

    bool handOpen = false;
    for (int step = 0; step < MaxSteps && !scene.gameover.visible; ++step) {
        // Since startMatch makes the computer choose seat 0's trump, a visible trump dialog is
        // reported and ends the loop.
        if (scene.picTrump.visible) {
            log.report(where() + ": the trump dialog is shown although the computer plays for seat 0");
            break;
        }
        if (scene.cmdCont.visible) {
            watch.handStarting();
            ++r.hands;
            handOpen = true;
            table.clickContinue();
            if (scene.picSplit.visible) {
                // A cut dialog is answered with one of three options drawn from the match's host.
                table.selectCutOption(randomBelow(host, 3));
                table.clickSplit();
            }
        } else if (scene.Command3.visible) {
            watch.beforeNext();
            table.clickNext();
        } else {
            log.report(where() + ": the table waits for nothing the simulator can click");
            break;
        }
        // Checked after the click: the hand is over when the next Continue or the game-over screen
        // is showing.
        if (handOpen && (scene.cmdCont.visible || scene.gameover.visible)) {
            handOpen = false;
            addHand(r, watch.handEnded(), game);
        }
    }
    if (scene.gameover.visible) {
        const auto& score = table.state().matchScore;
        // Without game over, winner stays -1 and tie stays false.
        r.tie = score[0] == score[1];
        if (!r.tie) r.winner = score[0] > score[1] ? 0 : 1;
    } else {
        log.report(where() + ": the match did not end");
    }
    r.decisions = seats.decisions;
    return r;
}

} // namespace qel::sim
