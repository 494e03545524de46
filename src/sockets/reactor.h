#pragma once
// The Reactor seam: the socket layer asks it to watch descriptors and to run timers, and
// every callback it makes runs on the one thread that owns it (the UI thread in the program).
// Implementations: PollReactor (Qt-free, tests and tools) and QtReactor (the program).
#include <cstdint>
#include <functional>

namespace qel {

// Runs one callback of a reactor: a failure inside it must not unwind through the loop nor
// stop the other callbacks.
template <typename F>
void runGuarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

class Reactor {
public:
    // Interest and readiness flags.
    enum : int { Read = 1, Write = 2 };

    using ReadyCallback = std::function<void(int readyFlags)>;
    using Task = std::function<void()>;
    using TimerHandle = std::uint64_t;

    virtual ~Reactor() = default;

    // Starts watching fd with no interest; replaces an earlier watch of the same fd.
    // The callback gets Read and/or Write; errors and hang-ups are reported as readiness so
    // that the owner's next system call sees them.
    virtual void watch(int fd, ReadyCallback onReady) = 0;
    // Which readiness to report; 0 keeps the watch but reports nothing.
    virtual void setInterest(int fd, int interestFlags) = 0;
    // Stops watching; safe inside fd's own callback and for an fd that is not watched.
    virtual void unwatch(int fd) = 0;

    // Runs task after intervalMs, once or every intervalMs. Cancel is safe inside the task.
    virtual TimerHandle addTimer(int intervalMs, bool repeat, Task task) = 0;
    virtual void cancelTimer(TimerHandle handle) = 0;

    // Thread-safe: runs task on the reactor's thread soon. The caller makes sure the reactor
    // still exists while it posts (the name lookups do it through their mailbox).
    virtual void post(Task task) = 0;
};

} // namespace qel
