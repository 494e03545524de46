/*
 * Drives the virtual host's queue: events sit in a multimap keyed by due time. Running an event
 * moves the clock to its time, never backwards, and removes the event before calling it, so a
 * callback that waits can pump nested events without meeting itself again.
 */
#include "engine/virtual_host.h"

#include <algorithm>

namespace qel {

VirtualHost::VirtualHost(std::uint64_t seed) : random_(seed) {}

void VirtualHost::scheduleAt(std::int64_t atNs, std::function<void()> fn) {
    // A time already past becomes now; events with equal times run in the order they were
    // scheduled.
    events_.emplace(std::max(atNs, clockNs_), std::move(fn));
}

void VirtualHost::scheduleAfterMs(double ms, std::function<void()> fn) {
    scheduleAt(clockNs_ + static_cast<std::int64_t>(ms * 1e6), std::move(fn));
}

bool VirtualHost::runNextDue(std::int64_t limitNs) {
    if (events_.empty() || events_.begin()->first > limitNs) return false;
    auto it = events_.begin();
    clockNs_ = std::max(clockNs_, it->first);
    auto fn = std::move(it->second);
    events_.erase(it);
    fn();  // may itself wait and so pump nested events
    return true;
}

void VirtualHost::runAll() {
    while (runNextDue(INT64_MAX)) {
    }
}

void VirtualHost::advanceMs(double ms) {
    const std::int64_t until = clockNs_ + static_cast<std::int64_t>(ms * 1e6);
    while (runNextDue(until)) {
    }
    clockNs_ = std::max(clockNs_, until);
}

} // namespace qel
