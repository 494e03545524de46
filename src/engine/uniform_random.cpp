/*
 * Mixes the wall clock with the monotonic clock, then multiplies by an odd constant to spread the
 * bits.
 */
#include "engine/uniform_random.h"

#include <chrono>

namespace qel {

std::uint64_t clockSeed() {
    const auto t = std::chrono::system_clock::now().time_since_epoch().count() ^
                   std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(t) * 0x9E3779B97F4A7C15ull;
}

} // namespace qel
