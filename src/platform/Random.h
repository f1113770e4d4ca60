#pragma once

#include <cstddef>
#include <cstdint>

namespace corvana {

// The one uniform generator interface. Every draw of the system goes through
// a RandomSource; the terminal installs an unpredictable one (ChaChaRandom,
// keyed from the operating system), seeded runs, tests and tools the
// reproducible Xoshiro256.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
    // Fills out[0..n) with uniform draws in [0, 1), the same values n calls
    // of next() would give, in order.
    virtual void fill(double* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out[i] = next();
    }
};

// xoshiro256** seeded through splitmix64: fast, small state, good quality.
class Xoshiro256 final : public RandomSource {
public:
    explicit Xoshiro256(std::uint64_t seed);
    double next() override { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }
    void fill(double* out, std::size_t n) override;
    std::uint64_t nextU64() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

}  // namespace corvana
