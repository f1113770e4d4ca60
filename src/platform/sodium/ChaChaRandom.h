#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/Random.h"

namespace corvana {

// The terminal's unpredictable generator: the ChaCha20 stream cipher (the
// IETF form, as libsodium implements it) used as a keystream generator.
//
// Each refill of the buffer runs ChaCha20 under the current key from block 0
// and takes the first 32 bytes of the keystream as the next key before
// handing out the rest, so the key that made a number is gone once the
// number is out: a look at the state never shows past draws. Every
// reseedRefills refills, 32 fresh bytes of the operating system's entropy
// are mixed into the key as well, so that even a known state stops telling
// the future after the next reseed.
class ChaChaRandom final : public RandomSource {
public:
    using Key = std::array<std::uint8_t, 32>;
    using Nonce = std::array<std::uint8_t, 12>;
    // Fills its span with entropy; returns nothing on success, else why not.
    using EntropyReader = std::function<std::optional<std::string>(std::span<std::uint8_t>)>;

    // Bytes of keystream made per refill (the first 32 of them are the next key).
    static constexpr std::size_t bufferBytes = 4096;
    // Refills between two reseeds from the entropy reader: every 64 KiB.
    static constexpr int reseedRefills = 16;

    // A generator or, when its seed cannot be read, why not.
    struct Seeded {
        std::unique_ptr<ChaChaRandom> generator;
        std::string error;
    };
    // A generator keyed with 32 bytes from `reader` (the operating system's
    // entropy by default), which it also reseeds from.
    static Seeded create(EntropyReader reader);
    static Seeded fromOsEntropy();

    ~ChaChaRandom() override;
    ChaChaRandom(const ChaChaRandom&) = delete;
    ChaChaRandom& operator=(const ChaChaRandom&) = delete;

    // Uniform in [0, 1) from the top 53 bits of the next 64 keystream bits.
    double next() override { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }
    void fill(double* out, std::size_t n) override;
    // The next 32 bits of the keystream, little-endian.
    std::uint32_t nextU32();
    // The next 64 bits of the keystream, little-endian.
    std::uint64_t nextU64();

    // ChaCha20 keystream (RFC 8439) for `key` and `nonce` from block
    // `counter` on, written over `out`.
    static void keystream(const Key& key, const Nonce& nonce, std::uint32_t counter,
                          std::span<std::uint8_t> out);

private:
    explicit ChaChaRandom(EntropyReader reader);
    void refill();

    EntropyReader reader_;
    Key key_{};
    std::array<std::uint8_t, bufferBytes> buffer_{};
    std::size_t position_ = bufferBytes;  // next unused byte of buffer_
    int refillsSinceReseed_ = 0;
};

}  // namespace corvana
