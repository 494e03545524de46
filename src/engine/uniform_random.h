#pragma once
#include <array>
#include <cstdint>

namespace qel {

// The 64-bit Mersenne twister (MT19937-64): the same numbers as std::mt19937_64 from the
// same seed, which the recorded matches depend on. Written out because the library's refill
// takes a branch on a random bit for each of its 312 words, which the processor mispredicts
// half the time; here the twist is a mask.
class MersenneTwister64 {
public:
    explicit MersenneTwister64(std::uint64_t seed) { this->seed(seed); }

    void seed(std::uint64_t seed) {
        state_[0] = seed;
        for (std::size_t i = 1; i < N; ++i)
            state_[i] = 6364136223846793005ull * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
        next_ = N;
    }

    std::uint64_t operator()() {
        if (next_ >= N) refill();
        std::uint64_t y = state_[next_++];
        y ^= (y >> 29) & 0x5555555555555555ull;
        y ^= (y << 17) & 0x71D67FFFEDA60000ull;
        y ^= (y << 37) & 0xFFF7EEE000000000ull;
        y ^= y >> 43;
        return y;
    }

private:
    static constexpr std::size_t N = 312, M = 156;
    static constexpr std::uint64_t Upper = 0xFFFFFFFF80000000ull, Lower = 0x7FFFFFFFull;
    static constexpr std::uint64_t MatrixA = 0xB5026F5AA96619E9ull;

    static std::uint64_t twist(std::uint64_t upper, std::uint64_t lower, std::uint64_t far) {
        const std::uint64_t x = (upper & Upper) | (lower & Lower);
        return far ^ (x >> 1) ^ ((0 - (x & 1u)) & MatrixA);
    }
    void refill() {
        std::size_t i = 0;
        for (; i < N - M; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + M]);
        for (; i < N - 1; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + M - N]);
        state_[N - 1] = twist(state_[N - 1], state_[0], state_[M - 1]);
        next_ = 0;
    }

    std::array<std::uint64_t, N> state_{};
    std::size_t next_ = N;
};

// Uniform draws in [0, 1) with 53 bits of precision from a 64-bit Mersenne twister.
class UniformRandom {
public:
    explicit UniformRandom(std::uint64_t seed) : engine_(seed) {}
    double next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

private:
    MersenneTwister64 engine_;
};

// A seed taken from the clock, for the real program's one seeding at start-up.
std::uint64_t clockSeed();

} // namespace qel
