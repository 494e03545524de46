/*
 * Runs a single-threaded event loop on poll(2). Each round polls an eventfd plus every watched
 * descriptor whose interest is nonzero, then dispatches ready callbacks, drains posted tasks and
 * fires due timers, all on the calling thread. Watches and timers live in plain maps that only the
 * loop thread touches. The posted queue is guarded by a mutex and the stop flag is atomic, because
 * post() and stop() may come from other threads. Both of those write to the eventfd so that a poll
 * with no limit returns at once. Each callback goes through runGuarded, so one that throws does
 * not end the round.
 */
#include "sockets/poll_reactor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace qel {

namespace {

// Maps Reactor interest bits to poll events; interest 0 yields 0, and runOnce never registers such
// a watch.
short pollEvents(int interest) {
    short events = 0;
    if (interest & Reactor::Read) events |= POLLIN;
    if (interest & Reactor::Write) events |= POLLOUT;
    return events;
}

// Returns only bits the owner asked for: revents POLLHUP with interest Read gives Read, while
// POLLOUT with interest Read gives 0.
int readyFlags(short revents, int interest) {
    int flags = 0;
    if (revents & (POLLIN | POLLPRI)) flags |= Reactor::Read;
    if (revents & POLLOUT) flags |= Reactor::Write;
    // Errors and hang-ups go to whatever the owner waits for, so its next call sees them.
    if (revents & (POLLERR | POLLHUP)) flags |= interest;
    return flags & interest;
}

} // namespace

PollReactor::PollReactor() {
    // Nonblocking so that drainWakeup's read cannot block when the counter is already zero.
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

PollReactor::~PollReactor() { ::close(wakeFd_); }

void PollReactor::watch(int fd, ReadyCallback onReady) {
    // operator[] creates or replaces the watch; the fresh serial makes dispatchReady skip any
    // entry collected for an earlier watch of this fd.
    Watch& w = watches_[fd];
    w.serial = nextSerial_++;
    // A new watch stays out of poll until setInterest gives it a nonzero interest.
    w.interest = 0;
    w.onReady = std::move(onReady);
}

void PollReactor::setInterest(int fd, int interestFlags) {
    auto it = watches_.find(fd);
    // Unknown fds are ignored, and bits other than Read and Write are masked off.
    if (it != watches_.end()) it->second.interest = interestFlags & (Read | Write);
}

void PollReactor::unwatch(int fd) { watches_.erase(fd); }

Reactor::TimerHandle PollReactor::addTimer(int intervalMs, bool repeat, Task task) {
    const TimerHandle handle = nextTimer_++;
    if (intervalMs < 0) intervalMs = 0;
    // addTimer(-5, true, t) is clamped to 0 and then to 1, so it fires at most once per
    // millisecond; a one-shot with 0 fires on the next round.
    if (repeat && intervalMs == 0) intervalMs = 1;  // a zero-interval repeat would spin
    timers_[handle] = Timer{Clock::now() + std::chrono::milliseconds(intervalMs), intervalMs,
                            repeat, std::move(task)};
    return handle;
}

void PollReactor::cancelTimer(TimerHandle handle) { timers_.erase(handle); }

void PollReactor::post(Task task) {
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.push_back(std::move(task));
    }
    const std::uint64_t one = 1;
    // Each write adds to the eventfd counter, so many posts before the loop wakes collapse into
    // one readable event that drainWakeup clears.
    [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
}

void PollReactor::stop() {
    // Set before the write so that the woken loop sees the flag when it checks it.
    stopRequested_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
}

int PollReactor::pollTimeout(int timeoutMs) const {
    if (timers_.empty()) return timeoutMs;
    Clock::time_point first = timers_.begin()->second.due;
    // A linear scan is needed because timers_ is ordered by handle, not by due time.
    for (const auto& [handle, timer] : timers_)
        if (timer.due < first) first = timer.due;
    const auto untilDue =
        std::chrono::duration_cast<std::chrono::milliseconds>(first - Clock::now()).count() + 1;
    const int timerMs = untilDue < 0 ? 0 : static_cast<int>(untilDue);
    // A negative timeoutMs means no limit, so the timer alone decides; otherwise the shorter wait
    // wins, and an overdue timer gives 0.
    return (timeoutMs < 0 || timerMs < timeoutMs) ? timerMs : timeoutMs;
}

bool PollReactor::runOnce(int timeoutMs) {
    std::vector<pollfd> fds;
    fds.reserve(watches_.size() + 1);
    // The eventfd is always index 0, which is why dispatchReady starts at 1.
    fds.push_back(pollfd{wakeFd_, POLLIN, 0});
    for (const auto& [fd, w] : watches_)
        if (w.interest != 0) fds.push_back(pollfd{fd, pollEvents(w.interest), 0});

    const int n = ::poll(fds.data(), fds.size(), pollTimeout(timeoutMs));
    std::size_t ran = 0;
    if (n > 0) {
        // Reading resets the counter; left unread, the eventfd stays readable and every later poll
        // returns at once.
        if (fds[0].revents) drainWakeup();
        ran += dispatchReady(fds, fds.size());
    }
    // These run even when poll returned 0 or failed, so posted tasks and timers still make
    // progress.
    ran += runPosted();
    ran += runDueTimers();
    return ran > 0;
}

std::size_t PollReactor::dispatchReady(const std::vector<pollfd>& fds, std::size_t count) {
    // Take a snapshot of who was ready: callbacks may unwatch, close and reopen descriptors,
    // so every entry is checked against the serial of the watch it was polled for.
    struct Ready {
        int fd;
        std::uint64_t serial;
        short revents;
    };
    std::vector<Ready> ready;
    std::size_t ran = 0;
    for (std::size_t i = 1; i < count; ++i) {
        if (fds[i].revents == 0) continue;
        auto it = watches_.find(fds[i].fd);
        if (it != watches_.end()) ready.push_back({fds[i].fd, it->second.serial, fds[i].revents});
    }
    for (const Ready& r : ready) {
        auto it = watches_.find(r.fd);
        // Skips fds that an earlier callback in this round unwatched or watched again.
        if (it == watches_.end() || it->second.serial != r.serial) continue;
        if (r.revents & POLLNVAL) {  // closed behind our back: forget it rather than spin
            watches_.erase(it);
            continue;
        }
        const int flags = readyFlags(r.revents, it->second.interest);
        if (flags == 0) continue;
        // Copying keeps the function alive if the callback unwatches or rewatches its own fd.
        ReadyCallback cb = it->second.onReady;  // the watch may go away while cb runs
        runGuarded([&] { cb(flags); });
        ++ran;
    }
    return ran;
}

void PollReactor::drainWakeup() {
    std::uint64_t value = 0;
    [[maybe_unused]] auto n = ::read(wakeFd_, &value, sizeof value);
}

std::size_t PollReactor::runPosted() {
    std::vector<Task> tasks;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Swapping before running lets tasks post further tasks without deadlocking; those run in
        // the next round.
        tasks.swap(posted_);
    }
    for (Task& task : tasks) runGuarded(task);
    return tasks.size();
}

std::size_t PollReactor::runDueTimers() {
    const Clock::time_point now = Clock::now();
    std::vector<TimerHandle> due;
    // Handles are collected first because a task may add or cancel timers and so change the map.
    for (const auto& [handle, timer] : timers_)
        if (timer.due <= now) due.push_back(handle);
    for (TimerHandle handle : due) {
        auto it = timers_.find(handle);
        // Skips a handle that an earlier task in this loop cancelled.
        if (it == timers_.end()) continue;
        // Copied because a one-shot entry is erased before its task runs.
        Task task = it->second.task;
        if (it->second.repeat)
            it->second.due = now + std::chrono::milliseconds(it->second.intervalMs);
        else
            timers_.erase(it);
        runGuarded(task);
    }
    return due.size();
}

void PollReactor::runFor(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    // exchange(false) both tests and clears the flag, so one stop() ends one run.
    while (!stopRequested_.exchange(false)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) break;
        // Each round waits no longer than the time left.
        runOnce(static_cast<int>(left));
    }
}

bool PollReactor::runUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        runOnce(static_cast<int>(left));
    }
    return true;
}

void PollReactor::run() {
    // A stop() that came before run() still counts; it is used up when run() returns.
    while (!stopRequested_.exchange(false)) runOnce(-1);
}

} // namespace qel
