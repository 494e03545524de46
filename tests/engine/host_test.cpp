/*
 * Tests the virtual time source and the Pacer built on it. VirtualHost keeps a nanosecond clock,
 * seeded random draws and a queue of callbacks scheduled at later times; here the clock moves
 * through pacer waits and advanceMs. A Pacer wait runs the queued callbacks that fall due inside
 * it, in time order (even from inside another callback), and ends early once the shared abort flag
 * turns true. PerformanceTimer and the random helpers are checked against the same host, and
 * MersenneTwister64 is checked against std::mt19937_64.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/pacer.h"
#include "engine/uniform_random.h"
#include "engine/virtual_host.h"

namespace qel {
namespace {

// nowNs counts nanoseconds, so one millisecond is a million of them.
constexpr std::int64_t Ms = 1'000'000;

// pacer is built from host and abortFlag. They are declared above it because members are
// initialised in declaration order.
struct HostFixture : ::testing::Test {
    VirtualHost host{7};
    bool abortFlag = false;
    Pacer pacer{host, abortFlag};
};

TEST_F(HostFixture, WaitMsAdvancesTheVirtualClock) {
    const auto t0 = host.nowNs();
    pacer.waitMs(250);
    EXPECT_GE(host.nowNs() - t0, 250 * Ms);
    // The upper bound allows the wait less than one millisecond beyond what was asked.
    EXPECT_LT(host.nowNs() - t0, 251 * Ms);
}

TEST_F(HostFixture, WaitsEndAtOnceOnAbortFlag) {
    abortFlag = true;
    const auto t0 = host.nowNs();
    pacer.waitMs(1000);
    pacer.timer(ThinkTimer).StartTimer();
    pacer.waitTimer(1000, ThinkTimer);
    EXPECT_EQ(host.nowNs(), t0);
}

TEST_F(HostFixture, AbortSetByAnEventInsideTheWaitEndsIt) {
    const auto t0 = host.nowNs();
    host.scheduleAfterMs(100, [&] { abortFlag = true; });
    pacer.waitMs(5000);
    // The clock stops at the event's time, 100 ms, not at the 5000 ms asked for.
    EXPECT_EQ(host.nowNs() - t0, 100 * Ms);
}

TEST_F(HostFixture, WaitTimerMeasuresFromTheTimersStart) {
    pacer.timer(TrumpSlideTimer).StartTimer();
    host.advanceMs(10);  // work done before the wait does not lengthen it
    const auto t0 = host.nowNs();
    pacer.waitTimer(14, TrumpSlideTimer);
    EXPECT_GE(host.nowNs() - t0, 4 * Ms);
    // The timer was started 10 ms earlier, so waiting until 14 ms after the start leaves about 4
    // ms.
    EXPECT_LT(host.nowNs() - t0, 5 * Ms);
}

TEST_F(HostFixture, ScheduledEventsRunInTimeOrderInsideAWait) {
    std::vector<int> order;
    host.scheduleAfterMs(30, [&] { order.push_back(3); });
    host.scheduleAfterMs(10, [&] { order.push_back(1); });
    host.scheduleAfterMs(20, [&] { order.push_back(2); });
    // The 500 ms event lies beyond the 100 ms wait, so it stays queued until runAll.
    host.scheduleAfterMs(500, [&] { order.push_back(9); });
    pacer.waitMs(100);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    host.runAll();
    EXPECT_EQ(order.back(), 9);
}

TEST_F(HostFixture, NestedWaitsInsideEvents) {
    std::vector<int> order;
    host.scheduleAfterMs(10, [&] {
        order.push_back(1);
        pacer.waitMs(50);  // an event that itself waits
        order.push_back(3);
    });
    host.scheduleAfterMs(20, [&] { order.push_back(2); });
    pacer.waitMs(100);
    // The inner 50 ms wait runs the 20 ms event, so 2 lands between 1 and 3.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(PerformanceTimerTest, EmptyUntilStoppedThenMilliseconds) {
    VirtualHost host;
    PerformanceTimer t(host);
    EXPECT_TRUE(t.Supported());
    t.StartTimer();
    EXPECT_FALSE(t.TimeElapsed(1000).has_value());
    host.advanceMs(42);
    t.StopTimer();
    EXPECT_DOUBLE_EQ(*t.TimeElapsed(1000), 42.0);
    // The argument scales the result: 42 ms reads as 42 with 1000 and as 42000 with 1000000.
    EXPECT_DOUBLE_EQ(*t.TimeElapsed(1000000), 42000.0);
}

TEST(RandomTest, SeededDrawsRepeatAndStayBelowOne) {
    // Two hosts given the same seed must give identical draws.
    VirtualHost a(5), b(5);
    for (int i = 0; i < 1000; ++i) {
        const double x = a.random();
        EXPECT_EQ(x, b.random());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    for (int i = 0; i < 1000; ++i) {
        const int v = randomBelow(a, 40);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 40);
    }
}

// Every recorded match depends on the generator's numbers: the written-out twister must give
// the standard library's sequence for any seed, across many refills and after a reseed.
TEST(RandomTest, TwisterGivesTheStandardSequence) {
    // The seeds include 0 and the all-ones value. Each seed is run through more draws than one
    // internal refill and then reseeded.
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489}, std::uint64_t{2026},
                                     std::uint64_t{0x9E3779B97F4A7C15ull}, ~std::uint64_t{0}}) {
        MersenneTwister64 ours(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << i;
        ours.seed(seed + 1);
        standard.seed(seed + 1);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(ours(), standard()) << "reseeded " << seed + 1 << ", draw " << i;
    }
}

} // namespace
} // namespace qel
