// The poll reactor: timers, tasks posted from other threads, descriptors that go away.
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <thread>

#include "sockets/poll_reactor.h"

namespace qel {
namespace {

TEST(PollReactor, TimersFireOnceOrRepeatAndCancelInsideThemselves) {
    // The single-shot 5 ms timer fires once within 80 ms. The 1 ms repeating timer cancels itself
    // from inside its third call. handle is captured by reference, and addTimer returns before any
    // callback can run.
    PollReactor reactor;
    int once = 0, repeated = 0;
    reactor.addTimer(5, false, [&] { ++once; });
    Reactor::TimerHandle handle = 0;
    handle = reactor.addTimer(1, true, [&] {
        if (++repeated == 3) reactor.cancelTimer(handle);
    });
    reactor.runFor(80);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
}

TEST(PollReactor, TasksPostedFromAnotherThreadRunOnTheReactorThread) {
    PollReactor reactor;
    std::thread::id ranOn;
    // The task stops the reactor, so run() returns. The thread is joined after that, and the task
    // must have run on this thread.
    std::thread poster([&] {
        reactor.post([&] {
            ranOn = std::this_thread::get_id();
            reactor.stop();
        });
    });
    reactor.run();
    poster.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(PollReactor, ReadyCallbacksSeeOnlyLiveWatchesAndSurviveThrowing) {
    PollReactor reactor;
    // Both eventfds start with a count of 1, so they are readable in the same poll.
    const int a = eventfd(1, EFD_NONBLOCK);
    const int b = eventfd(1, EFD_NONBLOCK);
    int aCalls = 0, bCalls = 0;
    // Whichever runs first removes the other: the other must not be called afterwards.
    reactor.watch(a, [&](int) {
        ++aCalls;
        reactor.unwatch(b);
        reactor.unwatch(a);
        // The throw must not escape runOnce, or the test would fail.
        throw 1;
    });
    reactor.watch(b, [&](int) {
        ++bCalls;
        reactor.unwatch(a);
        reactor.unwatch(b);
    });
    reactor.setInterest(a, Reactor::Read);
    reactor.setInterest(b, Reactor::Read);
    reactor.runOnce(100);
    EXPECT_EQ(aCalls + bCalls, 1);
    EXPECT_EQ(reactor.watchedCount(), 0u);
    ::close(a);
    ::close(b);
}

// The descriptor is readable from the start, but with no interest set, 20 ms pass without a
// callback. After setInterest, a single runOnce calls it once.
TEST(PollReactor, NoInterestMeansNoCallback) {
    PollReactor reactor;
    const int fd = eventfd(1, EFD_NONBLOCK);
    int calls = 0;
    reactor.watch(fd, [&](int) { ++calls; });
    reactor.runFor(20);
    reactor.setInterest(fd, Reactor::Read);
    reactor.runOnce(20);
    EXPECT_EQ(calls, 1);
    reactor.unwatch(fd);
    ::close(fd);
}

} // namespace
} // namespace qel
