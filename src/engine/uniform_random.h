#pragma once
#include <cstdint>
#include <random>

namespace qel {

// Uniform draws in [0, 1) with 53 bits of precision from a 64-bit Mersenne twister.
class UniformRandom {
public:
    explicit UniformRandom(std::uint64_t seed) : engine_(seed) {}
    double next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

// A seed taken from the clock, for the real program's one seeding at start-up.
std::uint64_t clockSeed();

} // namespace qel
