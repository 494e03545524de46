/*
 * Implements the socket layer's Reactor on the Qt event loop. Each watched fd gets a read and a
 * write QSocketNotifier, each timer a QTimer, all children of this object and tracked in watches_
 * and timers_. Their signals reach activated and timerFired, which look the entry up again and run
 * the callback through runGuarded. Every removal goes through retire, since a notifier or timer
 * may be removed from inside its own signal; serial numbers keep a late signal from an old
 * notifier away from a newer watch on the same fd.
 */
#include "presentation/qt/qt_reactor.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>

#include <utility>

namespace qel {

QtReactor::QtReactor(QObject* parent) : QObject(parent) {}

QtReactor::~QtReactor() {
    // Only entries still in the maps are deleted here; retired objects are already out of both
    // maps.
    for (auto& [fd, w] : watches_) {
        delete w.read;
        delete w.write;
    }
    for (auto& [handle, t] : timers_) delete t.timer;
}

void QtReactor::retire(QObject* object) {
    // It may be the sender whose signal is being delivered right now.
    if (auto* notifier = qobject_cast<QSocketNotifier*>(object)) notifier->setEnabled(false);
    if (auto* timer = qobject_cast<QTimer*>(object)) timer->stop();
    // Dropping all connections means a signal already on its way cannot reach the lambdas.
    object->disconnect();
    // Deferred deletion: deleting the sender while Qt is still delivering its signal would destroy
    // it from under the emit.
    object->deleteLater();
}

void QtReactor::watch(int fd, ReadyCallback onReady) {
    // Watching an fd again replaces its old notifiers, so there is at most one Watch per fd.
    unwatch(fd);
    Watch& w = watches_[fd];
    // The lambdas carry this serial; for example fd 7 watched with serial 3, unwatched, then
    // watched with serial 4: a stale activation tagged 3 is dropped in activated.
    w.serial = nextSerial_++;
    w.onReady = std::move(onReady);
    w.read = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    w.write = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    // Both start off; setInterest turns on only what the socket layer asks for.
    w.read->setEnabled(false);
    w.write->setEnabled(false);
    const std::uint64_t serial = w.serial;
    connect(w.read, &QSocketNotifier::activated, this,
            [this, fd, serial] { activated(fd, serial, Read); });
    connect(w.write, &QSocketNotifier::activated, this,
            [this, fd, serial] { activated(fd, serial, Write); });
}

void QtReactor::setInterest(int fd, int interestFlags) {
    auto it = watches_.find(fd);
    if (it == watches_.end()) return;
    const bool read = (interestFlags & Read) != 0;
    const bool write = (interestFlags & Write) != 0;
    // A notifier is only touched when its state actually changes.
    if (it->second.read->isEnabled() != read) it->second.read->setEnabled(read);
    if (it->second.write->isEnabled() != write) it->second.write->setEnabled(write);
}

void QtReactor::unwatch(int fd) {
    auto it = watches_.find(fd);
    if (it == watches_.end()) return;
    retire(it->second.read);
    retire(it->second.write);
    watches_.erase(it);
}

void QtReactor::activated(int fd, std::uint64_t serial, int flag) {
    auto it = watches_.find(fd);
    if (it == watches_.end() || it->second.serial != serial) return;
    // The copy keeps the callback alive if it calls unwatch(fd), which erases the Watch holding
    // onReady.
    ReadyCallback callback = it->second.onReady;  // the watch may go away while it runs
    runGuarded([&] { callback(flag); });
}

Reactor::TimerHandle QtReactor::addTimer(int intervalMs, bool repeat, Task task) {
    const TimerHandle handle = nextTimer_++;
    auto* timer = new QTimer(this);
    timer->setSingleShot(!repeat);
    timer->setTimerType(Qt::PreciseTimer);  // the coarse kind fires up to 5% early
    connect(timer, &QTimer::timeout, this, [this, handle] { timerFired(handle); });
    timers_[handle] = Timer{timer, repeat, std::move(task)};
    // A negative interval is clamped to 0, which fires on a later pass of the event loop.
    timer->start(intervalMs < 0 ? 0 : intervalMs);
    return handle;
}

void QtReactor::cancelTimer(TimerHandle handle) {
    auto it = timers_.find(handle);
    if (it == timers_.end()) return;
    retire(it->second.timer);
    timers_.erase(it);
}

void QtReactor::timerFired(TimerHandle handle) {
    auto it = timers_.find(handle);
    if (it == timers_.end()) return;
    // The task is copied before a one-shot is cancelled, because cancelTimer erases the map entry
    // that owns it; so a one-shot task that cancels its own handle finds nothing left to cancel.
    Task task = it->second.task;
    if (!it->second.repeat) cancelTimer(handle);
    runGuarded(task);
}

void QtReactor::post(Task task) {
    // Queued to this object's thread; dropped by Qt if the reactor is gone by then.
    QMetaObject::invokeMethod(
        this, [task = std::move(task)] { runGuarded(task); }, Qt::QueuedConnection);
}

} // namespace qel
