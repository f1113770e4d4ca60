#include "RandomStream.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "account/Common.h"
#include "platform/Random.h"
#include "platform/sodium/ChaChaRandom.h"

namespace corvana::sim {
namespace {

// Writes `words` words (forever when empty) of `draw` draws; false when the
// output would not take them.
bool stream(Draw draw, std::optional<std::uint64_t> words) {
    constexpr std::size_t kChunk = 16384;
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[4 * kChunk]);
    std::uint64_t left = words.value_or(0);
    while (!words || left > 0) {
        const std::size_t n = words && left < kChunk ? static_cast<std::size_t>(left) : kChunk;
        for (std::size_t i = 0; i < n; ++i) {
            // A draw of 0.5 becomes 0x80000000 and goes out as 00 00 00 80, whatever the host's
            // byte order. The cast needs a draw below 1, as 2^32 does not fit the word.
            const auto word = static_cast<std::uint32_t>(Common::rand(draw) * 0x1.0p32);
            for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<std::uint8_t>(word >> 8 * b);
        }
        if (std::fwrite(bytes.get(), 4, n, stdout) != n) return false;
        if (words) left -= n;
    }
    // Flushing here brings out a write error that stdio's buffer may still hide, while errno can
    // still tell its cause.
    return std::fflush(stdout) == 0;
}

}  // namespace

int rngCommand(Draw draw, std::optional<std::uint64_t> seed, std::optional<std::uint64_t> words) {
    std::unique_ptr<RandomSource> generator;
    if (seed) {
        generator = std::make_unique<Xoshiro256>(*seed);
    } else {
        ChaChaRandom::Seeded seeded = ChaChaRandom::fromOsEntropy();
        if (!seeded.generator) {
            std::cerr << "corvana-sim: " << seeded.error << "\n";
            return 1;
        }
        generator = std::move(seeded.generator);
    }
    // A reader that closes the pipe (as a battery does when it has enough)
    // ends the stream with a failed write instead of a signal.
    std::signal(SIGPIPE, SIG_IGN);
    Common::useRandomSource(generator.get());
    Common::resetPool();
    const bool written = stream(draw, words);
    const int writeError = errno;
    Common::useRandomSource(nullptr);
    if (written || writeError == EPIPE) return 0;
    std::cerr << "corvana-sim: cannot write the stream\n";
    return 1;
}

}  // namespace corvana::sim
