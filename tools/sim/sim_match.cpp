#include "sim_match.h"

#include "engine/table.h"
#include "engine/virtual_host.h"
#include "players/computer_player.h"

namespace qel::sim {
namespace {

constexpr int MaxSteps = 20'000;  // deals and trick clicks in one match; far above any real match
constexpr int MaxKeptErrors = 10;

// Answers the table's question for each seat: the rule player or a uniformly random card.
// It also checks the answer before the table's own fallback could hide a fault.
class SeatPlayers : public ComputerPlayerApi {
public:
    SeatPlayers(Table& table, const SimArgs& args, InvariantLog& log, long long match)
        : table_(table), ai_(table.state(), table.host(), table.pacer()), args_(args), log_(log), match_(match) {}

    int ChooseComputerCard() override {
        const TableState& s = table_.state();
        const SeatKind kind = s.moverSeat == 0 ? args_.seat0 : args_.seat1;
        const int slot = kind == SeatKind::Ai ? ai_.ChooseComputerCard() : randomSlot();
        ++decisions;
        if (!s.abortFlag && holdsAnyCard() && !holdsCard(slot)) {
            log_.report("match " + std::to_string(match_) + ", trick " + std::to_string(s.tricksDone + 1) +
                        ": seat " + std::to_string(s.moverSeat) + (kind == SeatKind::Ai ? " (ai" : " (random") +
                        ", rule " + std::string(ai_.lastRule()) + ") chose slot " + std::to_string(slot) +
                        ", which holds no card");
        }
        return slot;
    }
    void AnalyseForPlayer() override { ai_.AnalyseForPlayer(); }
    void MarkLegalSlots() override { ai_.MarkLegalSlots(); }
    bool legalSlot(int slot) const override { return ai_.legalSlot(slot); }
    int suitCount(int suit, int seat) const override { return ai_.suitCount(suit, seat); }

    long long decisions = 0;

private:
    Card moverCard(int slot) const {
        const TableState& s = table_.state();
        return s.hands[static_cast<std::size_t>(s.briscolaHandBase + slot)];
    }
    bool holdsCard(int slot) const {
        return slot >= 0 && slot <= table_.state().briscolaLastSlot && moverCard(slot) != EmptySlot;
    }
    bool holdsAnyCard() const {
        for (int k = 0; k <= table_.state().briscolaLastSlot; ++k)
            if (moverCard(k) != EmptySlot) return true;
        return false;
    }
    int randomSlot() {
        std::array<int, 4> held{};
        int n = 0;
        for (int k = 0; k <= table_.state().briscolaLastSlot; ++k)
            if (moverCard(k) != EmptySlot) held[static_cast<std::size_t>(n++)] = k;
        return n == 0 ? EmptySlot : held[static_cast<std::size_t>(randomBelow(table_.host(), n))];
    }

    Table& table_;
    ComputerPlayer ai_;
    const SimArgs& args_;
    InvariantLog& log_;
    long long match_;
};

void startMatch(Table& table, OptionsModel& options, const SimArgs& args, long long index) {
    options.clickBriscolaType(args.game == "briscola-double" ? 1 : 0);
    options.clickWhoGoesFirst(index % 2 == 0 ? 0 : 1);
    // Every hand is played out, so that each one can be checked for its 120 card points.
    if (options.options().op23.checked) options.clickOnVictoryBreak();
    // Both seats are asked through the computer player.
    if (!options.options().op26.checked) options.clickComputerInsteadOfYou();
    table.soundOn = false;
    table.startUp();
    table.selectGame(static_cast<int>(GameKind::Briscola));
    table.selectPlayerMode(0);
    table.clickStart();
}

} // namespace

void InvariantLog::report(const std::string& what) {
    ++count;
    if (first.size() < MaxKeptErrors) first.push_back(what);
}

std::uint64_t matchSeed(std::uint64_t runSeed, long long index) {
    // splitmix64 of the run seed and the match number: neighbouring matches get unrelated seeds.
    std::uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

MatchResult playMatch(const SimArgs& args, std::uint64_t seed, long long index, InvariantLog& log) {
    VirtualHost host(seed);
    Scene scene;
    OptionsModel options;
    Table table(host, scene, options);
    SeatPlayers seats(table, args, log, index);
    table.setComputerPlayer(&seats);
    startMatch(table, options, args, index);

    MatchResult r;
    TableState& s = table.state();
    const std::string where = "match " + std::to_string(index);
    for (int step = 0; step < MaxSteps && !scene.gameover.visible; ++step) {
        if (scene.cmdCont.visible) {
            table.clickContinue();
            if (scene.picSplit.visible) {
                table.selectCutOption(randomBelow(host, 3));
                table.clickSplit();
            }
        } else if (scene.Command3.visible) {
            table.clickNext();
            if (!scene.cmdCont.visible && !scene.gameover.visible) continue;
            ++r.hands;
            const int taken = s.handPoints[0] + s.handPoints[1];
            if (taken != deckPoints(s.tables))
                log.report(where + ", hand " + std::to_string(r.hands) + ": the card points of the hand add up to " +
                           std::to_string(taken) + ", not 120");
            for (int seat = 0; seat < 2; ++seat) {
                r.handPoints[static_cast<std::size_t>(seat)] += s.handPoints[static_cast<std::size_t>(seat)];
                if (s.handPoints[static_cast<std::size_t>(seat)] > 60) ++r.handsWon[static_cast<std::size_t>(seat)];
            }
        } else {
            log.report(where + ": the table waits for nothing the simulator can click");
            break;
        }
    }
    if (scene.gameover.visible) {
        r.winner = s.matchScore[0] > s.matchScore[1] ? 0 : 1;
    } else {
        log.report(where + ": the match did not end");
    }
    r.decisions = seats.decisions;
    return r;
}

} // namespace qel::sim
