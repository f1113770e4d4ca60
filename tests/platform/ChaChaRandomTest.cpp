/*
 * Checks a ChaCha20 random generator against published keystream blocks, and checks reads of
 * operating-system entropy. The keystream tests call the static block function directly and
 * compare its bytes with expected text decoded by hex and fixed. Most generator tests seed through
 * ScriptedEntropy, whose fixed bytes make the output repeatable, so drawn words can be compared
 * with a separately computed keystream or with a second generator. Draws are counted in refills,
 * because the key change and the reseed both happen at refill boundaries. The last two tests use
 * real system entropy, so they check success and difference rather than exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/OsEntropy.h"
#include "platform/sodium/ChaChaRandom.h"

namespace corvana {
namespace {

using Bytes = std::vector<std::uint8_t>;

// "76 b8 e0" -> {0x76, 0xb8, 0xe0}.
Bytes hex(std::string_view text) {
    Bytes out;
    // Holds the first digit of a pair until its second arrives, or -1 when none is waiting.
    // Skipped characters do not reset it, so "7 6" still gives 0x76, and an odd last digit is
    // dropped.
    int high = -1;
    for (char c : text) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        // Uppercase digits end up here too and are skipped like spaces, so the texts must be
        // lowercase.
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            // The shift binds tighter than the or: digits 7 and 6 give 7 * 16 + 6 = 0x76.
            out.push_back(static_cast<std::uint8_t>(high << 4 | v));
            high = -1;
        }
    }
    return out;
}

// Decodes into a fixed-size array and leaves zeros after a shorter text. The text must not decode
// to more bytes than the array holds, because std::copy does not check the end of its destination.
template <class Array>
Array fixed(std::string_view text) {
    Array out{};
    const Bytes bytes = hex(text);
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

// The keystream blocks of RFC 8439: section 2.3.2 and Appendix A.1.
struct KeystreamCase {
    const char* name;
    const char* key;
    const char* nonce;
    std::uint32_t counter;
    const char* block;
};

const char* const kZeroKey = "00000000000000000000000000000000 00000000000000000000000000000000";
const char* const kZeroNonce = "000000000000000000000000";
// Adjacent literals join without a space, as in "c7da", which hex still splits into two bytes.
const char* const kVector1Block =
    "76 b8 e0 ad a0 f1 3d 90 40 5d 6a e5 53 86 bd 28 bd d2 19 b8 a0 8d ed 1a a8 36 ef cc 8b 77 0d "
    "c7"
    "da 41 59 7c 51 57 48 8d 77 24 e0 3f b8 d8 4a 37 6a 43 b8 f4 15 18 a1 1c c3 87 b6 69 b2 ee 65 "
    "86";
const char* const kVector2Block =
    "9f 07 e7 be 55 51 38 7a 98 ba 97 7c 73 2d 08 0d cb 0f 29 a0 48 e3 65 69 12 c6 53 3e 32 ee 7a "
    "ed"
    "29 b7 21 76 9c e6 4e 43 d5 71 33 b0 74 d8 39 d5 31 ed 1f 28 51 0a fb 45 ac e1 0a 1f 4b 79 4d "
    "6f";

TEST(ChaChaKeystream, MatchesThePublishedBlocks) {
    const KeystreamCase cases[] = {
        {"block function", "000102030405060708090a0b0c0d0e0f 101112131415161718191a1b1c1d1e1f",
         "000000090000004a00000000", 1,
         "10 f1 e7 e4 d1 3b 59 15 50 0f dd 1f a3 20 71 c4 c7 d1 f4 c7 33 c0 68 03 04 22 aa 9a c3 "
         "d4 6c 4e"
         "d2 82 64 46 07 9f aa 09 14 c2 d7 05 d9 8b 02 a2 b5 12 9c d1 de 16 4e b9 cb d0 83 e8 a2 "
         "50 3c 4e"},
        {"vector 1", kZeroKey, kZeroNonce, 0, kVector1Block},
        {"vector 2", kZeroKey, kZeroNonce, 1, kVector2Block},
        {"vector 3", "00000000000000000000000000000000 00000000000000000000000000000001",
         kZeroNonce, 1,
         "3a eb 52 24 ec f8 49 92 9b 9d 82 8d b1 ce d4 dd 83 20 25 e8 01 8b 81 60 b8 22 84 f3 c9 "
         "49 aa 5a"
         "8e ca 00 bb b4 a7 3b da d1 92 b5 c4 2f 73 f2 fd 4e 27 36 44 c8 b3 61 25 a6 4a dd eb 00 "
         "6c 13 a0"},
        {"vector 4", "00ff0000000000000000000000000000 00000000000000000000000000000000",
         kZeroNonce, 2,
         "72 d5 4d fb f1 2e c4 4b 36 26 92 df 94 13 7f 32 8f ea 8d a7 39 90 26 5e c1 bb be a1 ae "
         "9a f0 ca"
         "13 b2 5a a2 6c b4 a6 48 cb 9b 9d 1b e6 5b 2c 09 24 a6 6c 54 d5 45 ec 1b 73 74 f4 87 2e "
         "99 f0 96"},
    };
    for (const KeystreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes expected = hex(c.block);
        // Catches a mistyped literal before the mismatch is blamed on the keystream.
        ASSERT_EQ(expected.size(), 64u);
        // The filler makes the comparison fail if keystream leaves the buffer unwritten or XORs
        // into it instead of overwriting it.
        Bytes out(64, 0xAA);
        ChaChaRandom::keystream(fixed<ChaChaRandom::Key>(c.key),
                                fixed<ChaChaRandom::Nonce>(c.nonce), c.counter, out);
        EXPECT_EQ(out, expected);
    }
}

TEST(ChaChaKeystream, EncryptsTheSunscreenTextAcrossTwoBlocks) {
    // RFC 8439 section 2.4.2: 114 bytes from block 1 on, so the counter
    // steps once inside the text.
    const std::string plain =
        "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the "
        "future, sunscreen would be it.";
    // The first 64 bytes use block 1 and the remaining 50 use the start of block 2.
    const Bytes cipher =
        hex("6e 2e 35 9a 25 68 f9 80 41 ba 07 28 dd 0d 69 81 e9 7e 7a ec 1d 43 60 c2 0a 27 af cc "
            "fd 9f ae 0b"
            "f9 1b 65 c5 52 47 33 ab 8f 59 3d ab cd 62 b3 57 16 39 d6 24 e6 51 52 ab 8f 53 0c 35 "
            "9f 08 61 d8"
            "07 ca 0d bf 50 0d 6a 61 56 a3 8e 08 8a 22 b6 5e 52 bc 51 4d 16 cc f8 06 81 8c e9 1a "
            "b7 79 37 36"
            "5a f9 0b bf 74 a3 5b e6 b4 0b 8e ed f2 78 5e 42 87 4d");
    // The loop below indexes cipher by the length of plain, so a difference has to stop the test
    // here.
    ASSERT_EQ(plain.size(), cipher.size());
    Bytes stream(plain.size());
    ChaChaRandom::keystream(
        fixed<ChaChaRandom::Key>(
            "000102030405060708090a0b0c0d0e0f 101112131415161718191a1b1c1d1e1f"),
        fixed<ChaChaRandom::Nonce>("000000000000004a00000000"), 1, stream);
    // Encryption is an XOR with the keystream: 'L' is 0x4c and the first cipher byte is 0x6e, so
    // the first stream byte must be 0x22.
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(static_cast<std::uint8_t>(plain[i]) ^ stream[i], cipher[i]) << "byte " << i;
}

// An entropy source for the tests: the seed first, then the given reseed
// bytes (or a failure) call after call; counts its calls.
struct ScriptedEntropy {
    std::vector<std::optional<std::uint8_t>> fills;  // nullopt: fail
    // Failed calls count as well, since the counter is raised before the fill is looked up.
    int calls = 0;

    // The returned function keeps a pointer to this object, so it must stay in place and outlive
    // the generators that may still call it.
    ChaChaRandom::EntropyReader reader() {
        return [this](std::span<std::uint8_t> out) -> std::optional<std::string> {
            const std::size_t i = static_cast<std::size_t>(calls++);
            // The last entry repeats once the script runs out: with {0x11, 0x22}, call 0 fills
            // 0x11 and every later call 0x22. An empty script makes at() throw.
            const auto fill = fills.at(std::min(i, fills.size() - 1));
            // Here a string means failure and nullopt success, the reverse of what nullopt means
            // in fills.
            if (!fill) return std::string("no entropy today");
            std::fill(out.begin(), out.end(), *fill);
            return std::nullopt;
        };
    }
};

// Reads four bytes with the lowest first: 76 b8 e0 ad gives 0xade0b876. Widening before the shift
// keeps the top byte from being shifted into the sign bit of an int. The caller must leave four
// bytes from at onwards.
std::uint32_t littleEndianWord(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The first 32 bytes of each refill are held back as the next key, so only the rest is handed out,
// as words of four bytes.
constexpr std::size_t kWordsPerRefill = (ChaChaRandom::bufferBytes - 32) / 4;

TEST(ChaChaRandom, HandsOutTheKeystreamPastTheBytesThatBecomeTheNextKey) {
    ScriptedEntropy entropy{{0x00}};
    auto seeded = ChaChaRandom::create(entropy.reader());
    ASSERT_TRUE(seeded.generator) << seeded.error;
    ChaChaRandom& random = *seeded.generator;

    // Keyed with zeros: block 0 is vector 1, whose first 32 bytes are the
    // next key; its second half and then block 1 (vector 2) come out.
    const Bytes block0 = hex(kVector1Block), block1 = hex(kVector2Block);
    // The second half of block 0 gives 8 words and block 1 gives 16, which is why the draining
    // loop further down starts at 24.
    for (std::size_t at = 32; at < 64; at += 4)
        EXPECT_EQ(random.nextU32(), littleEndianWord(block0, at)) << "byte " << at;
    for (std::size_t at = 0; at < 64; at += 4)
        EXPECT_EQ(random.nextU32(), littleEndianWord(block1, at)) << "byte " << at;

    // The second refill runs under the key taken from the first.
    for (std::size_t i = 24; i < kWordsPerRefill; ++i) random.nextU32();
    ChaChaRandom::Key nextKey{};
    std::copy(block0.begin(), block0.begin() + 32, nextKey.begin());
    Bytes second(64);
    // Each refill starts again at counter 0 with a zero nonce; only the key changes.
    ChaChaRandom::keystream(nextKey, ChaChaRandom::Nonce{}, 0, second);
    EXPECT_EQ(random.nextU32(), littleEndianWord(second, 32));
    // Changing the key at a refill takes no new entropy.
    EXPECT_EQ(entropy.calls, 1);
}

TEST(ChaChaRandom, ReseedsFromTheEntropySourceEverySixteenRefills) {
    // Two generators with the same seed and different fresh entropy agree
    // until the reseed and differ from then on.
    ScriptedEntropy a{{0x11, 0x22}}, b{{0x11, 0x33}};
    auto first = ChaChaRandom::create(a.reader());
    auto second = ChaChaRandom::create(b.reader());
    ASSERT_TRUE(first.generator && second.generator);
    // The reseed is made by the draw that needs the next refill, not by the one that empties the
    // buffer, so this many words still come from the seed alone.
    const std::size_t beforeReseed = kWordsPerRefill * ChaChaRandom::reseedRefills;
    for (std::size_t i = 0; i < beforeReseed; ++i)
        ASSERT_EQ(first.generator->nextU32(), second.generator->nextU32()) << "word " << i;
    EXPECT_EQ(a.calls, 1);

    int same = 0;
    for (int i = 0; i < 64; ++i) same += first.generator->nextU32() == second.generator->nextU32();
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 2);
    // Unrelated 32-bit words hardly ever match, while a reseed that ignored the fresh bytes would
    // give 64 matches.
    EXPECT_LT(same, 4);
}

TEST(ChaChaRandom, AFailedReseedIsReportedAndTriedAgain) {
    std::vector<std::string> lines;
    auto old = debug::setSink([&](std::string_view l) { lines.emplace_back(l); });
    ScriptedEntropy entropy{{0x11, std::nullopt, 0x22}};
    auto seeded = ChaChaRandom::create(entropy.reader());
    ASSERT_TRUE(seeded.generator);
    const std::size_t interval = kWordsPerRefill * ChaChaRandom::reseedRefills;
    // The one extra draw asks for the refill that is due a reseed, which is the call scripted to
    // fail.
    for (std::size_t i = 0; i < interval + 1; ++i) seeded.generator->nextU32();
    EXPECT_EQ(entropy.calls, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ChaChaRandom->reseed"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no entropy today"), std::string::npos) << lines[0];
    // Draws go on, and the next interval asks again.
    for (std::size_t i = 0; i < interval; ++i) seeded.generator->nextU32();
    // After a failure the generator waits a whole interval before asking again, instead of
    // retrying at each refill. The last of these draws makes the third call, which succeeds and so
    // adds no log line.
    EXPECT_EQ(entropy.calls, 3);
    EXPECT_EQ(lines.size(), 1u);
    debug::setSink(old);
}

TEST(ChaChaRandom, WithoutASeedThereIsNoGenerator) {
    ScriptedEntropy entropy{{std::nullopt}};
    auto seeded = ChaChaRandom::create(entropy.reader());
    // A failed seed yields an empty generator together with an error that carries the source's own
    // message.
    EXPECT_FALSE(seeded.generator);
    EXPECT_NE(seeded.error.find("entropy"), std::string::npos) << seeded.error;
    EXPECT_NE(seeded.error.find("no entropy today"), std::string::npos) << seeded.error;
}

TEST(ChaChaRandom, UniformsAreTheTopBitsOfTheWordsAndFillMatchesNext) {
    // All three generators share this source, and its single entry repeats, so they get equal
    // seeds and run in step.
    ScriptedEntropy entropy{{0x5a}};
    auto words = ChaChaRandom::create(entropy.reader());
    auto singles = ChaChaRandom::create(entropy.reader());
    auto batch = ChaChaRandom::create(entropy.reader());
    ASSERT_TRUE(words.generator && singles.generator && batch.generator);
    // Enough for three refills, so that fill crosses refills.
    std::vector<double> filled(3 * kWordsPerRefill / 2 + 7);
    batch.generator->fill(filled.data(), filled.size());
    for (std::size_t i = 0; i < filled.size(); ++i) {
        // Drawn in its own statement because the operands of | have no fixed order of evaluation,
        // and the low half must come first.
        const std::uint64_t low = words.generator->nextU32();
        const std::uint64_t word = low | static_cast<std::uint64_t>(words.generator->nextU32())
                                             << 32;
        const double u = singles.generator->next();
        // Dropping 11 bits leaves 53, which a double holds exactly. The largest result is (2^53 -
        // 1) / 2^53, so 1.0 is not reached.
        ASSERT_EQ(u, static_cast<double>(word >> 11) * 0x1.0p-53) << i;
        ASSERT_EQ(filled[i], u) << i;
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(ChaChaRandom, TwoGeneratorsFromTheSystemDiffer) {
    auto a = ChaChaRandom::fromOsEntropy();
    auto b = ChaChaRandom::fromOsEntropy();
    ASSERT_TRUE(a.generator) << a.error;
    ASSERT_TRUE(b.generator) << b.error;
    std::vector<std::uint32_t> first, second;
    for (int i = 0; i < 8; ++i) {
        first.push_back(a.generator->nextU32());
        second.push_back(b.generator->nextU32());
    }
    // Eight words are 256 bits, so an accidental match has chance 2^-256.
    EXPECT_NE(first, second);
}

TEST(OsEntropy, FillsLargeAndEmptyRequests) {
    // Larger than one getrandom call gives at once, so the reads are pieced.
    std::vector<std::uint8_t> big((32u << 20) + 4096, 0), other(64, 0);
    EXPECT_EQ(readOsEntropy(big), std::nullopt);
    EXPECT_EQ(readOsEntropy(other), std::nullopt);
    // An empty request succeeds instead of reporting an error.
    EXPECT_EQ(readOsEntropy({}), std::nullopt);
    // The last bytes were written too (a fixed 64 zero bytes has chance 2^-512).
    EXPECT_FALSE(std::all_of(big.end() - 64, big.end(), [](std::uint8_t v) { return v == 0; }));
    // Both buffers start as zeros, so this also fails if neither read wrote anything.
    EXPECT_FALSE(std::equal(other.begin(), other.end(), big.begin()));
}

}  // namespace
}  // namespace corvana
