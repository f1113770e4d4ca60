/*
 * Runs the simulator's rng command as a child process and checks the raw 32-bit words it writes.
 * Seeded runs are compared with the same generator run inside the test, unseeded runs with each
 * other, and bad arguments by exit status. All of them go through readStream, which gathers words,
 * leftover bytes and status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "account/Common.h"
#include "platform/Random.h"

namespace corvana::test {
namespace {

struct Stream {
    // Stays -1 if the pipe can't be opened or the child doesn't exit normally.
    int status = -1;
    std::vector<std::uint32_t> words;
    std::size_t strayBytes = 0;  // bytes past the last whole word
};

// Runs `corvana-sim rng ARGUMENTS`, reads at most `limit` words of its
// output and closes the pipe, as a test battery that has enough would.
Stream readStream(const std::string& arguments, std::size_t limit = 1u << 20) {
    const std::string command =
        std::string(CORVANA_BINARY_DIR "/corvana-sim rng ") + arguments + " 2>/dev/null";
    Stream stream;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return stream;
    unsigned char bytes[4];
    std::size_t got = 0;
    // The limit is tested before reading, so stopping there leaves got at 4 and no stray bytes are
    // reported; a short read means the output ended.
    while (stream.words.size() < limit && (got = std::fread(bytes, 1, 4, pipe)) == 4) {
        // Lowest byte first: 01 02 00 00 gives 513. The top byte is cast before its shift because
        // 128 or more would overflow a signed int.
        stream.words.push_back(static_cast<std::uint32_t>(bytes[0]) | bytes[1] << 8 |
                               bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
    }
    if (got != 4) stream.strayBytes = got;
    // Closes the reading end, then waits for the child; the result is a wait status, not yet an
    // exit code.
    const int raw = pclose(pipe);
    stream.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return stream;
}

std::uint32_t word(double u) {
    // Needs u in [0, 1): 0.5 gives 2147483648, while 1.0 would not fit in 32 bits.
    return static_cast<std::uint32_t>(u * 0x1.0p32);
}

TEST(RandomStream, SeededWordsAreTheDrawsScaledToThirtyTwoBits) {
    Xoshiro256 direct(5);
    const Stream stream = readStream("--seed 5 --words 6");
    EXPECT_EQ(stream.status, 0);
    EXPECT_EQ(stream.strayBytes, 0u);
    ASSERT_EQ(stream.words.size(), 6u);
    for (std::uint32_t w : stream.words) EXPECT_EQ(w, word(direct.next()));
}

TEST(RandomStream, PooledWordsComeFromTheEndOfTheBatch) {
    // The batch must have the pool's full capacity, since the first word out is the last number
    // filled in.
    std::vector<double> batch(Common::poolCapacity);
    Xoshiro256(9).fill(batch.data(), batch.size());
    const Stream stream = readStream("--pooled --seed 9 --words 3");
    EXPECT_EQ(stream.status, 0);
    ASSERT_EQ(stream.words.size(), 3u);
    EXPECT_EQ(stream.words[0], word(batch[batch.size() - 1]));
    EXPECT_EQ(stream.words[1], word(batch[batch.size() - 2]));
    EXPECT_EQ(stream.words[2], word(batch[batch.size() - 3]));
}

TEST(RandomStream, TheTerminalsGeneratorDiffersFromRunToRunAndEndsWithThePipe) {
    // Endless without --words: closing the pipe ends it with status 0.
    const Stream first = readStream("", 1000);
    const Stream second = readStream("--pooled", 1000);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(second.status, 0);
    ASSERT_EQ(first.words.size(), 1000u);
    ASSERT_EQ(second.words.size(), 1000u);
    EXPECT_NE(first.words, second.words);
    // Both runs here draw unpooled, so equal words would mean that the generator started from the
    // same state twice.
    EXPECT_NE(first.words, readStream("--words 1000").words);
}

TEST(RandomStream, RejectsBadArguments) {
    // In order: a missing value, a non-number, a negative count, an unaccepted option and a
    // surplus argument.
    for (const char* arguments : {"--seed", "--seed x", "--words -1", "--count 3", "--seed 1 2"}) {
        const Stream stream = readStream(arguments);
        EXPECT_EQ(stream.status, 2) << arguments;
        EXPECT_TRUE(stream.words.empty()) << arguments;
    }
}

}  // namespace
}  // namespace corvana::test
