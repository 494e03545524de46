#pragma once
// A Reactor on poll(2) for tests, the simulator and the tools. Whoever owns it runs it on
// one thread with runOnce/runFor/runUntil; post() and stop() may be called from any thread.
#include <poll.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "sockets/reactor.h"

namespace qel {

class PollReactor : public Reactor {
public:
    PollReactor();
    ~PollReactor() override;
    PollReactor(const PollReactor&) = delete;
    PollReactor& operator=(const PollReactor&) = delete;

    void watch(int fd, ReadyCallback onReady) override;
    void setInterest(int fd, int interestFlags) override;
    void unwatch(int fd) override;
    TimerHandle addTimer(int intervalMs, bool repeat, Task task) override;
    void cancelTimer(TimerHandle handle) override;
    void post(Task task) override;

    // Waits up to timeoutMs (-1: no limit) for something to do and does it: ready
    // descriptors, posted tasks, due timers. Nested calls from a callback are allowed.
    // Tells whether any callback ran.
    bool runOnce(int timeoutMs);
    // Runs until stop() or until the time has passed.
    void runFor(int ms);
    // Runs until done() holds (checked after each round) or timeoutMs has passed; tells which.
    bool runUntil(const std::function<bool()>& done, int timeoutMs);
    // Runs until stop(); stop() may come from another thread or from a callback.
    void run();
    void stop();

    std::size_t watchedCount() const { return watches_.size(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Watch {
        std::uint64_t serial = 0;
        int interest = 0;
        ReadyCallback onReady;
    };
    struct Timer {
        Clock::time_point due;
        int intervalMs = 0;
        bool repeat = false;
        Task task;
    };

    int pollTimeout(int timeoutMs) const;
    std::size_t dispatchReady(const std::vector<pollfd>& fds, std::size_t count);
    std::size_t runPosted();
    std::size_t runDueTimers();
    void drainWakeup();

    int wakeFd_ = -1;
    std::unordered_map<int, Watch> watches_;
    std::uint64_t nextSerial_ = 1;
    std::map<TimerHandle, Timer> timers_;
    TimerHandle nextTimer_ = 1;
    std::mutex postedMutex_;
    std::vector<Task> posted_;
    std::atomic<bool> stopRequested_{false};
};

} // namespace qel
