/*
 * Forks a child process that keeps writing numbered records to the on-disk store, kills it with
 * SIGKILL at an unplanned point and then checks what the database holds, fifty times over one
 * directory. The child sends the number of each finished write through a pipe, and the parent
 * compares the last number received with the one in the stored row. Each round starts one past the
 * record found on disk, so numbers keep rising across kills and a row left from an earlier round
 * cannot pass for a new one.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "platform/ManualEventLoop.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "properties/PropertiesHolder.h"
#include "support/RealStore.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

constexpr const char* kKey = "cvn_terminal_data";
// Also the bound on how far the stored record may run ahead of the last report: after the first
// three, a write is issued only when an earlier one has finished.
constexpr int kInFlight = 3;

// Only the first field varies, so a stored row can be rebuilt from its number and compared in
// full.
std::string recordOf(std::int64_t seq) {
    return std::to_string(seq) + "#20000#0,0,0,-1#1#1#-1###";
}
std::int64_t seqOf(const std::string& record) {
    return std::stoll(record.substr(0, record.find('#')));
}

// The child: saves records through the real store without pause, keeping a
// few writes in flight, and reports on the pipe each one the store reported
// finished. It runs until it is killed.
[[noreturn]] void saveForever(const std::string& dataDir, std::int64_t first, int reportFd) {
    ManualEventLoop loop;
    test::FakeDevice device;
    device.dataDir = dataDir;
    SqliteDatabase database(loop);
    Platform platform;
    platform.loop = &loop;
    platform.device = &device;
    platform.database = &database;
    Platform::install(platform);
    debug::setSink([](std::string_view) {});
    // Fork copies the parent's memory, so a holder created in an earlier round would otherwise be
    // carried into this child.
    PropertiesHolder::resetInstance();
    PropertiesHolder& store = PropertiesHolder::instance();
    std::int64_t next = first;
    store.addEventListener(PropertiesEvent::WRITE_RESULT, [&](PropertiesEvent& e) {
        const std::int64_t done = seqOf(*e.data.value);
        // The report goes out before the next write is issued. Leaving by _exit skips the exit
        // handlers and stream buffers inherited from the test process.
        if (write(reportFd, &done, sizeof done) != sizeof done) _exit(3);
        store.setValue(kKey, recordOf(next++));
    });
    store.addEventListener(PropertiesEvent::FAILURE, [](PropertiesEvent&) { _exit(4); });
    for (int i = 0; i < kInFlight; ++i) store.setValue(kKey, recordOf(next++));
    while (true) {
        loop.runPending();
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

// Reads one report; false at the end of the pipe or after the safety cap.
bool readReport(int fd, std::int64_t& seq, int capMs) {
    char* out = reinterpret_cast<char*>(&seq);
    std::size_t got = 0;
    // A pipe read may return part of the number, so bytes are gathered until all eight are in. The
    // cap applies to each wait anew, not to the whole report.
    while (got < sizeof seq) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, capMs) <= 0) return false;
        const ssize_t n = read(fd, out + got, sizeof seq - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(StoreCrash, AKilledWriterLeavesASoundFileWithTheLastFinishedRecordOrALaterOne) {
    constexpr int kKills = 50;
    test::TempDir dir;
    Xoshiro256 random(20240611);
    std::int64_t next = 1;
    int reportsTotal = 0, unreportedStored = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(dir.path(), next, fds[1]);
        }
        // The parent must drop its copy of the write end, or the draining loop below would not see
        // the end of the pipe after the child's death.
        close(fds[1]);

        // Let it finish a random number of writes, then kill it at a random
        // moment in the middle of the next ones.
        const int wanted = 1 + static_cast<int>(random.next() * 12);
        std::int64_t last = next - 1, seq = 0;
        for (int i = 0; i < wanted; ++i) {
            ASSERT_TRUE(readReport(fds[0], seq, 20000)) << "the writer stopped reporting";
            last = seq;
            ++reportsTotal;
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<int>(random.next() * 3000)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Exit code 3 means the pipe write failed and 4 that the store reported a failure.
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer ended on its own with " << WEXITSTATUS(status);
        while (readReport(fds[0], seq, 20000)) {  // reports that were still in the pipe
            last = seq;
            ++reportsTotal;
        }
        close(fds[0]);

        ASSERT_EQ(SqliteDatabase::integrityCheck(dir.file("properties.db")), "ok")
            << "after kill " << kill;
        std::optional<std::string> stored;
        {
            // The platform and store live in this block only, so they are gone before the next
            // fork.
            test::TestPlatform platform;
            platform.device.dataDir = dir.path();
            test::RealStore store(platform);
            stored = store.readRow(kKey);
        }
        ASSERT_TRUE(stored.has_value());
        const std::int64_t kept = seqOf(*stored);
        // With last at 7, records 7 to 10 pass: 8, 9 and 10 may have been issued, and even stored,
        // before their reports got out.
        EXPECT_GE(kept, last) << "a write reported finished was lost (kill " << kill << ")";
        EXPECT_LE(kept, last + kInFlight) << "a record that was never issued";
        ASSERT_EQ(*stored, recordOf(kept));
        if (kept > last) ++unreportedStored;
        next = kept + 1;
    }
    std::cout << "[ figures  ] " << kKills << " kills, " << reportsTotal
              << " finished writes reported, " << unreportedStored
              << " kills with a later record already stored, last record " << next - 1 << "\n";
}

}  // namespace
}  // namespace corvana
