// The cost of a Briscola hand at the speed of the rules alone: a minimal two-player Briscola
// with a greedy (or uniformly random) player on each seat, no table flow, no pacing, no scene,
// a small fast generator. qel-sim's hands per second are compared against this program's.
//
// usage: greedy_briscola_reference [--hands N] [--seed S] [--players greedy|random]
// Prints one JSON object: hands, seconds, hands_per_second, the hand win rates and the
// average points of each seat (every hand's points must add up to 120).
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int DeckSize = 40;
constexpr int NoCard = -1;

// Rank index 0..9 within a suit: ace, two, three, four, five, six, seven, jack, horse, king.
constexpr std::array<int, 10> PointsOfRank = {11, 0, 10, 0, 0, 0, 0, 2, 3, 4};
constexpr std::array<int, 10> StrengthOfRank = {9, 0, 8, 1, 2, 3, 4, 5, 6, 7};

int suitOf(int c) { return c / 10; }
int pointsOf(int c) { return PointsOfRank[static_cast<std::size_t>(c % 10)]; }
int strengthOf(int c) { return StrengthOfRank[static_cast<std::size_t>(c % 10)]; }

// xorshift64*: small and fast; quality is ample for dealing cards.
struct FastRandom {
    std::uint64_t x;
    explicit FastRandom(std::uint64_t seed) : x(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        x ^= x >> 12;
        x ^= x << 25;
        x ^= x >> 27;
        return x * 0x2545F4914F6CDD1Dull;
    }
    int below(int n) { return static_cast<int>((next() >> 32) * static_cast<std::uint64_t>(n) >> 32); }
};

// Does card c, played second, take the trick led by `led` under trump suit `trump`?
bool beats(int c, int led, int trump) {
    if (suitOf(c) == suitOf(led)) return strengthOf(c) > strengthOf(led);
    return suitOf(c) == trump;
}

struct Hand {
    std::array<int, 3> card{NoCard, NoCard, NoCard};
    int count() const { return (card[0] != NoCard) + (card[1] != NoCard) + (card[2] != NoCard); }
};

// The cheapest card to give away: fewest points, a side card before a trump, then the weakest.
int cheapestSlot(const Hand& h, int trump) {
    int best = -1;
    for (int k = 0; k < 3; ++k) {
        const int c = h.card[static_cast<std::size_t>(k)];
        if (c == NoCard) continue;
        if (best < 0) {
            best = k;
            continue;
        }
        const int b = h.card[static_cast<std::size_t>(best)];
        const auto key = [&](int x) { return pointsOf(x) * 100 + (suitOf(x) == trump) * 20 + strengthOf(x); };
        if (key(c) < key(b)) best = k;
    }
    return best;
}

// Greedy: leading, the cheapest card; following, take the trick with the card that gains most
// (points on the table plus its own, a trump only when the table holds ten points or more),
// else give the cheapest card.
int greedySlot(const Hand& h, int led, int trump) {
    if (led == NoCard) return cheapestSlot(h, trump);
    int best = -1, bestGain = -1;
    for (int k = 0; k < 3; ++k) {
        const int c = h.card[static_cast<std::size_t>(k)];
        if (c == NoCard || !beats(c, led, trump)) continue;
        const bool trumping = suitOf(c) == trump && suitOf(led) != trump;
        if (trumping && pointsOf(led) < 10) continue;
        const int gain = pointsOf(led) + pointsOf(c) - (trumping ? strengthOf(c) : 0);
        if (gain > bestGain) {
            bestGain = gain;
            best = k;
        }
    }
    return best >= 0 ? best : cheapestSlot(h, trump);
}

int randomSlot(const Hand& h, FastRandom& rng) {
    int k = rng.below(h.count());
    for (int s = 0; s < 3; ++s)
        if (h.card[static_cast<std::size_t>(s)] != NoCard && k-- == 0) return s;
    return -1;
}

struct HandResult {
    std::array<int, 2> points{};
};

HandResult playHand(FastRandom& rng, bool greedy, int firstSeat) {
    std::array<int, DeckSize> deck{};
    for (int i = 0; i < DeckSize; ++i) deck[static_cast<std::size_t>(i)] = i;
    for (int i = DeckSize - 1; i > 0; --i) std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(rng.below(i + 1))]);
    const int trump = suitOf(deck[0]);  // the bottom card, drawn last
    int talon = DeckSize;
    std::array<Hand, 2> hands;
    for (int k = 0; k < 3; ++k)
        for (int seat : {firstSeat, 1 - firstSeat}) hands[static_cast<std::size_t>(seat)].card[static_cast<std::size_t>(k)] = deck[static_cast<std::size_t>(--talon)];

    HandResult r;
    int leader = firstSeat;
    for (int trick = 0; trick < DeckSize / 2; ++trick) {
        const int follower = 1 - leader;
        Hand& lh = hands[static_cast<std::size_t>(leader)];
        Hand& fh = hands[static_cast<std::size_t>(follower)];
        const int ls = greedy ? greedySlot(lh, NoCard, trump) : randomSlot(lh, rng);
        const int led = lh.card[static_cast<std::size_t>(ls)];
        lh.card[static_cast<std::size_t>(ls)] = NoCard;
        const int fs = greedy ? greedySlot(fh, led, trump) : randomSlot(fh, rng);
        const int answer = fh.card[static_cast<std::size_t>(fs)];
        fh.card[static_cast<std::size_t>(fs)] = NoCard;
        const int winner = beats(answer, led, trump) ? follower : leader;
        r.points[static_cast<std::size_t>(winner)] += pointsOf(led) + pointsOf(answer);
        if (talon > 0) {
            hands[static_cast<std::size_t>(winner)].card[static_cast<std::size_t>(winner == leader ? ls : fs)] = deck[static_cast<std::size_t>(--talon)];
            hands[static_cast<std::size_t>(1 - winner)].card[static_cast<std::size_t>(winner == leader ? fs : ls)] = deck[static_cast<std::size_t>(--talon)];
        }
        leader = winner;
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    long long handsWanted = 1'000'000;
    std::uint64_t seed = 1;
    bool greedy = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--hands") handsWanted = std::stoll(value);
        else if (key == "--seed") seed = std::stoull(value);
        else if (key == "--players" && (value == "greedy" || value == "random")) greedy = value == "greedy";
        else {
            std::fprintf(stderr, "usage: %s [--hands N] [--seed S] [--players greedy|random]\n", argv[0]);
            return 2;
        }
    }
    FastRandom rng(seed);
    std::array<long long, 2> won{}, points{};
    long long broken = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long h = 0; h < handsWanted; ++h) {
        const HandResult r = playHand(rng, greedy, static_cast<int>(h % 2));
        if (r.points[0] + r.points[1] != 120) ++broken;
        for (std::size_t s = 0; s < 2; ++s) {
            points[s] += r.points[s];
            if (r.points[s] > 60) ++won[s];
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double n = static_cast<double>(handsWanted);
    std::printf("{\"players\": \"%s\", \"seed\": %llu, \"hands\": %lld, \"seconds\": %.6g, \"hands_per_second\": %.6g, "
                "\"hand_win_rate\": [%.6g, %.6g], \"avg_hand_points\": [%.6g, %.6g], \"invariant_errors\": %lld}\n",
                greedy ? "greedy" : "random", static_cast<unsigned long long>(seed), handsWanted, seconds,
                seconds > 0 ? n / seconds : 0.0, won[0] / n, won[1] / n, points[0] / n, points[1] / n, broken);
    return broken == 0 ? 0 : 1;
}
