#pragma once
// The program's Reactor: socket notifiers and timers of the Qt event loop, so socket events
// reach the UI thread like any other window event. Write notifiers are on only while the
// socket layer asks for them (one left on with nothing to send fires without end).
#include <QObject>

#include <cstdint>
#include <map>
#include <unordered_map>

#include "sockets/reactor.h"

class QSocketNotifier;
class QTimer;

namespace qel {

class QtReactor : public QObject, public Reactor {
public:
    explicit QtReactor(QObject* parent = nullptr);
    ~QtReactor() override;

    void watch(int fd, ReadyCallback onReady) override;
    void setInterest(int fd, int interestFlags) override;
    void unwatch(int fd) override;
    TimerHandle addTimer(int intervalMs, bool repeat, Task task) override;
    void cancelTimer(TimerHandle handle) override;
    void post(Task task) override;

    std::size_t watchedCount() const { return watches_.size(); }

private:
    struct Watch {
        std::uint64_t serial = 0;
        ReadyCallback onReady;
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };
    struct Timer {
        QTimer* timer = nullptr;
        bool repeat = false;
        Task task;
    };

    void activated(int fd, std::uint64_t serial, int flag);
    void timerFired(TimerHandle handle);
    static void retire(QObject* object);

    std::unordered_map<int, Watch> watches_;
    std::uint64_t nextSerial_ = 1;
    std::map<TimerHandle, Timer> timers_;
    TimerHandle nextTimer_ = 1;
};

} // namespace qel
