#pragma once
// The outgoing ring: messages numbered from 1, kept in slot number mod 100 until the Game
// Server confirms their number. Should more than 100 wait, the newer ones queue behind the
// ring instead of overwriting the oldest.
#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace qel::gameserver {

class OutgoingRing {
public:
    static constexpr std::size_t Slots = 100;

    // Stores an encoded message; false only when even the overflow is full (it is dropped).
    bool queue(std::string encoded);
    // The server stored message n: only the next one counts.
    void acknowledge(std::int64_t n);
    // The next message to post, or nullptr when none waits (or its slot is empty).
    const std::string* next() const;
    bool waiting() const { return outQueued > outAcked; }
    void clear();

    std::int64_t outQueued = 0;
    std::int64_t outAcked = 0;

private:
    void refill();

    std::array<std::string, Slots> slots_;
    std::deque<std::string> overflow_;
};

} // namespace qel::gameserver
