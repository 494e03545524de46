/*
 * Numbers outgoing messages from 1 and keeps each in a 100-slot array until the server
 * acknowledges them in order; newer ones wait in a deque capped at 10000, which refill moves in as
 * acknowledgements free slots.
 */
#include "gameserver/outgoing_ring.h"

namespace qel::gameserver {
namespace {
constexpr std::size_t overflowLimit = 10000;
// Message 101 reuses slot 1, which acknowledge emptied when message 1 was confirmed.
std::size_t slotOf(std::int64_t n) { return static_cast<std::size_t>(n % 100); }
} // namespace

bool OutgoingRing::queue(std::string encoded) {
    if (outQueued - outAcked >= static_cast<std::int64_t>(Slots) || !overflow_.empty()) {
        if (overflow_.size() >= overflowLimit) return false;
        overflow_.push_back(std::move(encoded));
        return true;
    }
    ++outQueued;
    slots_[slotOf(outQueued)] = std::move(encoded);
    return true;
}

void OutgoingRing::acknowledge(std::int64_t n) {
    // Only the next number counts: with outAcked 4, an acknowledgement of 5 advances, while 4, 6
    // or a number never queued is ignored.
    if (n != outAcked + 1 || n > outQueued) return;
    slots_[slotOf(n)].clear();
    outAcked = n;
    refill();
}

void OutgoingRing::refill() {
    while (!overflow_.empty() && outQueued - outAcked < static_cast<std::int64_t>(Slots)) {
        ++outQueued;
        slots_[slotOf(outQueued)] = std::move(overflow_.front());
        overflow_.pop_front();
    }
}

const std::string* OutgoingRing::next() const {
    if (!waiting()) return nullptr;
    const std::string& slot = slots_[slotOf(outAcked + 1)];
    return slot.empty() ? nullptr : &slot;
}

void OutgoingRing::clear() {
    for (auto& s : slots_) s.clear();
    overflow_.clear();
    outQueued = outAcked = 0;
}

} // namespace qel::gameserver
