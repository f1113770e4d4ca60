#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ChiSquare.h"
#include "account/Common.h"
#include "platform/Random.h"
#include "platform/sodium/ChaChaRandom.h"

namespace corvana::test {
namespace {

// A short statistical battery, run on every uniform stream the games draw
// from: the seeded generator, the terminal's ChaCha20 generator (on a fixed
// key, so that the run repeats) and the same through the shared pool. Each
// table counts one outcome per group of draws, uniform over its cells for a
// sound stream; the long outside batteries run on corvana-sim rng instead.
using Stream = std::function<double()>;

// Key and reseed bytes for a repeatable ChaCha20 generator.
ChaChaRandom::EntropyReader fixedEntropy(std::uint8_t start) {
    return [next = start](std::span<std::uint8_t> out) mutable -> std::optional<std::string> {
        for (std::uint8_t& byte : out) byte = next += 37;
        return std::nullopt;
    };
}

using Tables = std::vector<std::vector<long long>>;
// Draws one group from the stream and counts it in the tables.
using Count = void (*)(const Stream& next, Tables& counts);

// The verdict on `tables` tables of `cells` cells each, filled by `groups`
// calls of `count`.
Verdict verdictOf(const Stream& next, std::size_t tables, std::size_t cells, int groups,
                  Count count) {
    Tables counts(tables, std::vector<long long>(cells));
    for (int g = 0; g < groups; ++g) count(next, counts);
    return worstOf(counts);
}

// The 32-bit word a battery reads from corvana-sim rng for the uniform u.
std::uint32_t word(double u) {
    return static_cast<std::uint32_t>(u * 0x1.0p32);
}

constexpr std::size_t kFineBins = 4096;
void countFineBin(const Stream& next, Tables& counts) {
    ++counts[0][static_cast<std::size_t>(next() * kFineBins)];
}

// Four tables: byte 0 to 3 of the word.
void countWordBytes(const Stream& next, Tables& counts) {
    const std::uint32_t w = word(next());
    for (int b = 0; b < 4; ++b) ++counts[static_cast<std::size_t>(b)][w >> 8 * b & 0xFF];
}

// Bits 0 to 7 of the uniform's 53 bits, below what the words show.
void countLowBits(const Stream& next, Tables& counts) {
    ++counts[0][static_cast<std::uint64_t>(next() * 0x1.0p53) & 0xFF];
}

// The top three bits of three consecutive uniforms, 512 cells; the triples
// do not overlap, so that the counts are independent.
void countTriple(const Stream& next, Tables& counts) {
    std::size_t cell = 0;
    for (int k = 0; k < 3; ++k) cell = cell << 3 | static_cast<std::size_t>(next() * 8);
    ++counts[0][cell];
}

class GeneratorQuality : public ::testing::Test {
protected:
    struct Source {
        const char* name;
        Stream next;
    };

    void SetUp() override {
        chacha_ = ChaChaRandom::create(fixedEntropy(11)).generator;
        pooledChaCha_ = ChaChaRandom::create(fixedEntropy(12)).generator;
        Common::resetPool();
        ASSERT_TRUE(chacha_ && pooledChaCha_);
    }
    void TearDown() override {
        Common::useRandomSource(nullptr);
        Common::resetPool();
    }

    // The streams under test; the pooled one draws through Common's pool.
    std::vector<Source> sources() {
        return {
            {"seeded Xoshiro256", [this] { return xoshiro_.next(); }},
            {"ChaCha20", [this] { return chacha_->next(); }},
            {"ChaCha20 through the pool",
             [this] {
                 Common::useRandomSource(pooledChaCha_.get());
                 const double u = Common::rand(Draw::Pooled);
                 Common::useRandomSource(nullptr);
                 return u;
             }},
        };
    }

    // Every source passes the tables.
    void expectEven(std::size_t tables, std::size_t cells, int groups, Count count) {
        for (const Source& source : sources()) {
            const Verdict v = verdictOf(source.next, tables, cells, groups, count);
            EXPECT_GT(v.pValue, kBiasPValue) << source.name << ": " << v;
        }
    }

    Xoshiro256 xoshiro_{977};
    std::unique_ptr<ChaChaRandom> chacha_, pooledChaCha_;
};

TEST_F(GeneratorQuality, UniformsFillFineBinsEvenly) {
    expectEven(1, kFineBins, 1 << 20, countFineBin);
}

TEST_F(GeneratorQuality, EveryByteOfTheWordsIsEven) {
    expectEven(4, 256, 1 << 18, countWordBytes);
}

TEST_F(GeneratorQuality, TheLowestBitsOfTheUniformsAreEven) {
    expectEven(1, 256, 1 << 18, countLowBits);
}

TEST_F(GeneratorQuality, ThreeDrawsInARowAreIndependent) {
    expectEven(1, 512, 1 << 18, countTriple);
}

TEST(GeneratorQualityTables, RejectFlawedStreams) {
    // Two faults a generator's code could have, each caught with a quarter
    // of the draws the tests above use.
    Xoshiro256 base(5);
    // Uniforms made from 32 bits only: the low bits of the 53 are all zero.
    const Stream thirtyTwoBits = [&] {
        return static_cast<double>(base.nextU64() >> 32) * 0x1.0p-32;
    };
    EXPECT_LT(verdictOf(thirtyTwoBits, 1, 256, 1 << 16, countLowBits).pValue, kBiasPValue);
    // Every third draw keeps the top bits of the draw two before it.
    int position = 0;
    double first = 0;
    const Stream echoing = [&] {
        double u = base.next();
        if (position == 0) first = u;
        if (position == 2) u = std::floor(first * 8) / 8 + u / 8;
        position = (position + 1) % 3;
        return u;
    };
    EXPECT_LT(verdictOf(echoing, 1, 512, 1 << 16, countTriple).pValue, kBiasPValue);
    // Uniforms of 25 bits: the words' lowest seven bits are always zero.
    const Stream coarse = [&] { return std::floor(base.next() * 0x1.0p25) * 0x1.0p-25; };
    EXPECT_LT(verdictOf(coarse, 4, 256, 1 << 16, countWordBytes).pValue, kBiasPValue);
}

}  // namespace
}  // namespace corvana::test
