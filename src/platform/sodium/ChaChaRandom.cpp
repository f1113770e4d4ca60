/*
 * Serves random numbers out of a buffer of cipher output that is rebuilt when fewer than 4 bytes
 * are left. create() reads the key before it hands a generator out, and fromOsEntropy() is the
 * same path with the system's reader. Draws go from fill() through next() and nextU64() down to
 * nextU32(), which alone advances the position and calls refill(). Key, buffer and position change
 * together without a lock, so callers must not draw from one generator on two threads at once.
 */
#include "platform/sodium/ChaChaRandom.h"

#include <sodium.h>

#include <cstring>

#include "platform/DebugLog.h"
#include "platform/OsEntropy.h"

namespace corvana {
namespace {

// Every refill starts a fresh key at block 0, so one nonce serves all.
constexpr ChaChaRandom::Nonce kNonce{};
constexpr std::size_t kKeyBytes = sizeof(ChaChaRandom::Key);

}  // namespace

ChaChaRandom::Seeded ChaChaRandom::create(EntropyReader reader) {
    // Picks the fastest ChaCha20 code for this processor; safe to repeat.
    if (sodium_init() < 0) return {nullptr, "libsodium could not be initialised"};
    std::unique_ptr<ChaChaRandom> generator(new ChaChaRandom(std::move(reader)));
    // The generator already owns the key, so when the read fails its destructor wipes whatever was
    // written there.
    if (auto failure = generator->reader_(generator->key_))
        return {nullptr, "cannot read the operating system's entropy: " + *failure};
    return {std::move(generator), {}};
}

ChaChaRandom::Seeded ChaChaRandom::fromOsEntropy() {
    return create(readOsEntropy);
}

ChaChaRandom::ChaChaRandom(EntropyReader reader) : reader_(std::move(reader)) {}

ChaChaRandom::~ChaChaRandom() {
    sodium_memzero(key_.data(), key_.size());
    sodium_memzero(buffer_.data(), buffer_.size());
}

void ChaChaRandom::keystream(const Key& key, const Nonce& nonce, std::uint32_t counter,
                             std::span<std::uint8_t> out) {
    // The cipher XORs its stream into the input, so zeros in give the bare keystream out.
    std::memset(out.data(), 0, out.size());
    crypto_stream_chacha20_ietf_xor_ic(out.data(), out.data(), out.size(), nonce.data(), counter,
                                       key.data());
}

void ChaChaRandom::refill() {
    if (refillsSinceReseed_ == reseedRefills) {
        // Cleared before the read, so after a failure 16 more refills pass before the next
        // attempt.
        refillsSinceReseed_ = 0;
        Key fresh{};
        if (auto failure = reader_(fresh)) {
            // The key is still secret and keeps changing; try again next time.
            debug::line("ChaChaRandom->reseed: no fresh entropy, going on with the current key: " +
                        *failure);
        } else {
            // XOR keeps what was secret in the old key, where an assignment would rest on the
            // fresh bytes alone.
            for (std::size_t i = 0; i < kKeyBytes; ++i) key_[i] ^= fresh[i];
        }
        sodium_memzero(fresh.data(), fresh.size());
    }
    ++refillsSinceReseed_;
    keystream(key_, kNonce, 0, buffer_);
    // The next key is copied out before its place in the buffer is wiped. Draws then start at byte
    // 32, which leaves 4064 bytes, or 1016 values of 32 bits.
    std::memcpy(key_.data(), buffer_.data(), kKeyBytes);
    sodium_memzero(buffer_.data(), kKeyBytes);
    position_ = kKeyBytes;
}

std::uint32_t ChaChaRandom::nextU32() {
    // At position 4092 the last four bytes still fit, as 4092 + 4 is not above 4096; at 4096 the
    // buffer is rebuilt.
    if (position_ + 4 > bufferBytes) refill();
    const std::uint8_t* b = buffer_.data() + position_;
    position_ += 4;
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint64_t ChaChaRandom::nextU64() {
    // Drawn in a statement of its own, since the order of two calls within one expression is not
    // fixed and the halves could swap.
    const std::uint64_t low = nextU32();
    return low | static_cast<std::uint64_t>(nextU32()) << 32;
}

void ChaChaRandom::fill(double* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = next();
}

}  // namespace corvana
