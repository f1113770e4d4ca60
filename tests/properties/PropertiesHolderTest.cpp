/*
 * Checks the store of named text values against real SQLite files. A request through
 * PropertiesHolder returns at once; its outcome arrives later as a read, write or failure event
 * while pumpUntil() drives the loop, so the tests send requests, pump until enough events are in
 * and then look at them. Recorder gathers these events, and reopen() replaces the store on the
 * same file to see what was really saved. The last part sends requests to places without a usable
 * database and expects failures in place of results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ManualEventLoop.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "properties/PropertiesHolder.h"
#include "support/RealStore.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

using test::RealStore;

// Collects every event the store dispatches, by kind, in arrival order.
struct Recorder {
    std::vector<PropertiesEvent> events;
    std::vector<PropertiesHolder::ListenerId> ids;

    explicit Recorder(std::vector<std::string> kinds = {PropertiesEvent::READ_RESULT,
                                                        PropertiesEvent::WRITE_RESULT,
                                                        PropertiesEvent::FAILURE}) {
        // The listener keeps this, so a recorder has to stay where it is while registered; nothing
        // here copies or moves one.
        for (const auto& kind : kinds)
            ids.push_back(PropertiesHolder::instance().addEventListener(
                kind, [this](PropertiesEvent& e) { events.push_back(e); }));
    }
    ~Recorder() {
        for (auto id : ids) PropertiesHolder::instance().removeEventListener(id);
    }
    std::vector<PropertiesEvent> of(const std::string& kind) const {
        std::vector<PropertiesEvent> out;
        for (const auto& e : events)
            if (e.type == kind) out.push_back(e);
        return out;
    }
};

class PropertiesHolderTest : public test::PlatformFixture {
protected:
    std::optional<RealStore> store{std::in_place, *this};
    // Asked for anew at each use, so no test holds on to an instance across reopen().
    PropertiesHolder& holder() { return PropertiesHolder::instance(); }

    // Reopens the same file with a fresh store and database connection.
    void reopen() {
        // Ends the old store before the new one is built, so the values read afterwards come from
        // the file.
        store.reset();
        store.emplace(*this);
    }
};

TEST_F(PropertiesHolderTest, FirstReadCreatesTheFileAndReportsAMissingRow) {
    Recorder recorder;
    int inits = 0;
    holder().addEventListener(PropertiesEvent::INIT_SUCCESS, [&](PropertiesEvent&) { ++inits; });
    holder().getValue("never_written");
    EXPECT_TRUE(recorder.events.empty()) << "results never come from inside the call";
    ASSERT_TRUE(store->pumpUntil([&] { return !recorder.events.empty(); }));
    // pumpUntil() stops at the first event and a surplus one could still be under way, so the
    // exact count is taken after settling.
    store->settle();

    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].type, PropertiesEvent::READ_RESULT);
    EXPECT_EQ(recorder.events[0].data.name, "never_written");
    // A missing row is an ordinary read result without a value, not a failure.
    EXPECT_FALSE(recorder.events[0].data.value.has_value());
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(holder().isInitialised());
    EXPECT_TRUE(std::filesystem::exists(store->path()));
    EXPECT_TRUE(debugContains(store->path()));
    EXPECT_TRUE(debugContains("Database is opened"));

    // Writes go through the write-ahead log (the journal that is synced on commit).
    holder().setValue("k", "v");
    ASSERT_TRUE(store->pumpUntil([&] { return recorder.events.size() == 2; }));
    // SQLite removes this file when the last connection closes cleanly, so it has to be looked for
    // while the store is still open.
    EXPECT_TRUE(std::filesystem::exists(store->path() + "-wal"));
}

TEST_F(PropertiesHolderTest, ValuesRoundTripUnchangedThroughAReopenedFile) {
    // Several values would break a shortcut: the quotes and the SQL text fail if values are pasted
    // into the statement, and the mixed line ends fail if they are translated on the way.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"empty", ""},
        {"quotes", "it's \"quoted\" ''"},
        {"hash", "950#650#1,0,0,-1#1#1#2###"},
        {"commas", "a,b,,c"},
        {"lines", "first\nsecond\r\nthird\n"},
        {"sql", "'); DROP TABLE properties; --"},
        {"unicode", "Grüße, привет"},
        {"long", std::string(100000, 'x')},
    };
    Recorder recorder;
    // Each read is issued right behind its write, before anything has run.
    for (const auto& [name, value] : rows) {
        // All sixteen requests are issued before the loop runs, yet each read must find the row
        // written just before it, so they have to be carried out in the order given.
        holder().setValue(name, value);
        holder().getValue(name);
    }
    ASSERT_TRUE(store->pumpUntil([&] { return recorder.events.size() == 2 * rows.size(); }));
    const auto reads = recorder.of(PropertiesEvent::READ_RESULT);
    ASSERT_EQ(reads.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(reads[i].data.name, rows[i].first);
        ASSERT_TRUE(reads[i].data.value.has_value()) << rows[i].first;
        EXPECT_EQ(*reads[i].data.value, rows[i].second) << rows[i].first;
    }

    reopen();
    Recorder after;
    for (const auto& row : rows) holder().getValue(row.first);
    ASSERT_TRUE(store->pumpUntil([&] { return after.events.size() == rows.size(); }));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(after.events[i].data.value.has_value()) << rows[i].first;
        EXPECT_EQ(*after.events[i].data.value, rows[i].second) << rows[i].first;
    }
}

TEST_F(PropertiesHolderTest, LaterWritesOfOneNameReplaceTheRowInIssueOrder) {
    Recorder recorder;
    holder().getValue("k");  // before the first write: no row yet
    holder().setValue("k", "first");
    holder().getValue("k");
    holder().setValue("k", "second");
    holder().setValue("other", "x");
    holder().getValue("k");
    ASSERT_TRUE(store->pumpUntil([&] { return recorder.events.size() == 6; }));

    std::vector<std::string> seen;
    for (const auto& e : recorder.events)
        seen.push_back(e.type + ":" + e.data.name + "=" + e.data.value.value_or("<none>"));
    EXPECT_EQ(seen, (std::vector<std::string>{"read_result:k=<none>", "write_result:k=first",
                                              "read_result:k=first", "write_result:k=second",
                                              "write_result:other=x", "read_result:k=second"}));
    reopen();
    Recorder after;
    holder().getValue("k");
    ASSERT_TRUE(store->pumpUntil([&] { return after.events.size() == 1; }));
    // Compares the optional itself, so an absent value fails the check instead of being read.
    EXPECT_EQ(after.events[0].data.value, "second");
}

TEST_F(PropertiesHolderTest, ReadAndWriteResultsReachOnlyTheirOwnListeners) {
    std::vector<std::string> readsSeen, writesSeen;
    holder().addEventListener(PropertiesEvent::READ_RESULT,
                              [&](PropertiesEvent& e) { readsSeen.push_back(e.type); });
    holder().addEventListener(PropertiesEvent::WRITE_RESULT,
                              [&](PropertiesEvent& e) { writesSeen.push_back(e.type); });
    holder().setValue("a", "1");
    holder().setValue("b", "2");
    holder().getValue("a");
    ASSERT_TRUE(store->pumpUntil([&] { return readsSeen.size() + writesSeen.size() == 3; }));
    store->settle();
    EXPECT_EQ(readsSeen, std::vector<std::string>{"read_result"});
    EXPECT_EQ(writesSeen, (std::vector<std::string>{"write_result", "write_result"}));
}

TEST_F(PropertiesHolderTest, AListenerMayRemoveItselfAndOthersInItsHandler) {
    int first = 0, second = 0, third = 0;
    PropertiesHolder::ListenerId secondId = 0;
    PropertiesHolder::ListenerId firstId = 0;
    // The handler captures firstId by reference, since the id is known only once this call
    // returns. That works because the event arrives from the pump, after the assignment.
    firstId = holder().addEventListener(PropertiesEvent::WRITE_RESULT, [&](PropertiesEvent&) {
        ++first;
        holder().removeEventListener(firstId);
        holder().removeEventListener(secondId);  // not called for this event any more
    });
    secondId = holder().addEventListener(PropertiesEvent::WRITE_RESULT,
                                         [&](PropertiesEvent&) { ++second; });
    holder().addEventListener(PropertiesEvent::WRITE_RESULT, [&](PropertiesEvent&) { ++third; });
    holder().setValue("a", "1");
    holder().setValue("a", "2");
    // The third listener still gets both events, so removing entries during dispatch must not cut
    // the round short. The second was registered when the first event came, yet gets nothing.
    ASSERT_TRUE(store->pumpUntil([&] { return third == 2; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(holder().hasEventListener(PropertiesEvent::READ_RESULT));
}

// Paths where no database can be opened or used: each request gives a debug
// line with SQLite's message and the file, a failure notice, and no result.
struct BrokenStoreCase {
    const char* label;
    void (*prepare)(const std::string& dataDir);
    const char* sqliteSays;
};

// Nothing to lay out: the test itself points the data folder at a path that does not exist.
void missingDirectory(const std::string&) {}
void directoryInPlace(const std::string& dir) {
    std::filesystem::create_directory(dir + "/properties.db");
}
void notADatabase(const std::string& dir) {
    // The content lacks the header SQLite expects. SQLite reads a file lazily, so the error may
    // come with the first use and not with the opening.
    std::ofstream(dir + "/properties.db") << std::string(4096, 'Z');
}
// A table made by hand without its key: every save would append a row and a
// read would find the oldest.
void tableWithoutKey(const std::string& dir) {
    ManualEventLoop loop;
    SqliteDatabase database(loop);
    database.open(dir + "/properties.db", [](bool, const std::string&) {});
    database.execute("CREATE TABLE properties (name TEXT, value TEXT)",
                     [](bool, const std::string&) {});
    database.execute("INSERT INTO properties VALUES ('cvn_terminal_data', '500#20000')",
                     [](bool, const std::string&) {});
    // Comes last so that the table and its row are in the file before this database goes away and
    // the store under test opens it.
    database.drain();
}

class BrokenStoreTest : public PropertiesHolderTest,
                        public ::testing::WithParamInterface<BrokenStoreCase> {};

TEST_P(BrokenStoreTest, GivesADebugLineAndAFailureNoticeButNoResult) {
    const auto& param = GetParam();
    // Matched by label, so renaming that case would leave it with a usable folder. SQLite creates
    // a missing file but not the folders above it, which is what makes this path fail.
    if (std::string(param.label) == "missing directory")
        device.dataDir = dataDirHolder.file("no/such/place");
    param.prepare(device.dataDir);
    reopen();  // the store reads the data directory when it opens

    Recorder recorder;
    holder().getValue("cvn_terminal_data");
    holder().setValue("cvn_terminal_data", "1#2");
    // Both requests were sent before either outcome was known, and each gets a notice of its own.
    ASSERT_TRUE(store->pumpUntil([&] { return recorder.events.size() == 2; }));
    store->settle();
    holder().getValue("later");  // a store that failed stays failed, still without crashing
    ASSERT_TRUE(store->pumpUntil([&] { return recorder.events.size() == 3; }));

    for (const auto& e : recorder.events) {
        EXPECT_EQ(e.type, PropertiesEvent::FAILURE);
        EXPECT_NE(e.data.error.find(param.sqliteSays), std::string::npos) << e.data.error;
    }
    EXPECT_EQ(recorder.events[0].data.name, "cvn_terminal_data");
    EXPECT_FALSE(holder().isInitialised());
    EXPECT_TRUE(debugContains(param.sqliteSays));
    EXPECT_TRUE(debugContains("PropertiesHolder->getValue(\"cvn_terminal_data\") failed"));
    EXPECT_TRUE(debugContains(device.dataDir + "/properties.db"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BrokenStoreTest,
    ::testing::Values(
        BrokenStoreCase{"missing directory", missingDirectory, "unable to open database file"},
        BrokenStoreCase{"directory in place", directoryInPlace, "unable to open database file"},
        BrokenStoreCase{"not a database", notADatabase, "file is not a database"},
        BrokenStoreCase{"table without key", tableWithoutKey,
                        "has no primary key on its column name"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "not a
        // database" becomes "not_a_database". The labels also have to stay distinct.
        std::string name = info.param.label;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace corvana
