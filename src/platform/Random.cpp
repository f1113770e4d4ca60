/*
 * Expands one seed into the four state words and draws doubles in bulk.
 */
#include "platform/Random.h"

namespace corvana {

Xoshiro256::Xoshiro256(std::uint64_t seed) {
    std::uint64_t z = seed;
    for (auto& s : s_) {
        z += 0x9E3779B97F4A7C15ull;
        std::uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        s = x ^ (x >> 31);
    }
}

void Xoshiro256::fill(double* out, std::size_t n) {
    // The top 53 bits fit a double exactly, keeping the result below 1.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<double>(nextU64() >> 11) * 0x1.0p-53;
}

}  // namespace corvana
