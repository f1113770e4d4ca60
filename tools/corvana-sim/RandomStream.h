#pragma once

#include <cstdint>
#include <optional>

#include "account/Common.h"

namespace corvana::sim {

// `rng [--pooled] [--seed S] [--words N]`: writes the system's uniform draws
// to standard output as raw 32-bit little-endian words, floor(u x 2^32) of
// each draw u, for outside test batteries. Direct draws by default, pooled
// with --pooled; the terminal's ChaCha20 generator keyed from the operating
// system, or the seeded Xoshiro256 with --seed. Endless unless --words N;
// a closed pipe ends it quietly. Returns the process exit status.
int rngCommand(Draw draw, std::optional<std::uint64_t> seed, std::optional<std::uint64_t> words);

}  // namespace corvana::sim
