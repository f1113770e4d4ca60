// A history table damaged or made hostile by hand: every bad row is skipped with a
// reason, nothing crashes, and only the rounds kept are ever read.

#include <gtest/gtest.h>

#include <string>

#include "history/RoundLog.h"
#include "platform/ManualEventLoop.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// Writes rows by hand into the history table of a temporary database, reads them back through
// RoundLog::readStored, and checks which rounds and problems come out. SetUp opens the file and
// creates the table, which both put and read rely on. Each test stores its rows first and then
// reads once.
class HostileHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        database.open(dir.file("properties.db"),
                      [](bool ok, const std::string& e) { ASSERT_TRUE(ok) << e; });
        database.execute("CREATE TABLE history (name TEXT PRIMARY KEY, value TEXT)",
                         [](bool ok, const std::string& e) { ASSERT_TRUE(ok) << e; });
    }
    void put(const std::string& name, const std::string& value) {
        database.upsertValue(RoundLog::kTable, name, value,
                             [](bool ok, const std::string& e) { ASSERT_TRUE(ok) << e; });
    }
    std::string round(std::int64_t seq) const {
        return R"({"seq": )" + std::to_string(seq) +
               R"(, "source": "52", "kind": "game", "state": "complete", "taken": 0})";
    }
    // The callback writes to locals by reference, so it has to run before this method returns.
    // Draining the database and then running the loop's pending work gets it delivered, and done
    // proves that it was.
    StoredHistory read() {
        StoredHistory history;
        bool done = false;
        RoundLog::readStored(database, [&](StoredHistory h, std::string error) {
            EXPECT_EQ(error, "");
            history = std::move(h);
            done = true;
        });
        database.drain();
        loop.runPending();
        EXPECT_TRUE(done);
        return history;
    }

    // Members are destroyed in reverse order, so the database goes before the loop it refers to
    // and the folder holding its file.
    test::TempDir dir;
    ManualEventLoop loop;
    SqliteDatabase database{loop};
};

TEST_F(HostileHistoryTest, BadRowsAreSkippedWithAReason) {
    const struct {
        const char* name;
        std::string value;
    } rows[] = {
        {"nested 60,000 levels", std::string(60000, '[') + std::string(60000, ']')},
        {"nested 300,000 levels in an object",
         R"({"seq": 3, "x": )" + std::string(300000, '[') + std::string(300000, ']') + "}"},
        {"larger than a row may be",
         R"({"seq": 4, "pad": ")" + std::string(RoundLog::kMaxRowBytes, 'x') + R"("})"},
        {"numbered at the 64-bit bound", round(std::numeric_limits<std::int64_t>::max())},
        {"numbered below 1", round(-5)},
    };
    put(RoundLog::rowName(1), round(1));
    // The five bad rows take names 2 to 6, leaving seq at 7 for a good row after them. Good rounds
    // on both sides show that a bad row does not end the reading.
    std::int64_t seq = 2;
    for (const auto& row : rows) put(RoundLog::rowName(seq++), row.value);
    put(RoundLog::rowName(seq), round(seq));
    const StoredHistory history = read();
    ASSERT_EQ(history.rounds.size(), 2u);
    EXPECT_EQ(history.rounds.front().seq, 1);
    EXPECT_EQ(history.rounds.back().seq, seq);
    EXPECT_EQ(history.problems.size(), std::size(rows));
}

TEST_F(HostileHistoryTest, OnlyTheNewestKeptRoundsAreRead) {
    const std::int64_t stored = RoundLog::kKeptRounds + 500;
    for (std::int64_t seq = 1; seq <= stored; ++seq) put(RoundLog::rowName(seq), round(seq));
    const StoredHistory history = read();
    ASSERT_EQ(history.rounds.size(), static_cast<std::size_t>(RoundLog::kKeptRounds));
    // With 1000 rounds kept, 1500 are stored and the oldest one read is 1500 - 1000 + 1 = 501.
    EXPECT_EQ(history.rounds.front().seq, stored - RoundLog::kKeptRounds + 1) << "oldest first";
    EXPECT_EQ(history.rounds.back().seq, stored);
}

}  // namespace
}  // namespace corvana
