#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/native/DataFolderLock.h"
#include "support/ChildProcess.h"
#include "support/HeadlessRun.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
    test::TempDir one, two;
    std::string error;
    // Held by pointer so that reset can destroy it mid-test; the destructor is what lets the
    // folder go.
    auto first = std::make_unique<DataFolderLock>();
    ASSERT_EQ(first->acquire(one.path(), error), DataFolderLock::Outcome::Locked) << error;
    DataFolderLock second;
    // Both objects live in one process. A classic POSIX record lock belongs to the process and
    // would let this request through, so the lock has to tell holders apart within it.
    EXPECT_EQ(second.acquire(one.path(), error), DataFolderLock::Outcome::HeldElsewhere);
    EXPECT_FALSE(second.held());
    DataFolderLock elsewhere;
    EXPECT_EQ(elsewhere.acquire(two.path(), error), DataFolderLock::Outcome::Locked);
    first.reset();
    // The object refused above is used again: a failed attempt must leave it able to lock later.
    EXPECT_EQ(second.acquire(one.path(), error), DataFolderLock::Outcome::Locked);
    EXPECT_TRUE(second.held());
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileIsAnError) {
    test::TempDir dir;
    std::string error;
    DataFolderLock lock;
    EXPECT_EQ(lock.acquire(dir.file("missing"), error), DataFolderLock::Outcome::Failed);
    EXPECT_NE(error.find(dir.file("missing/corvana.lock")), std::string::npos) << error;
}

TEST(DataFolderLock, OneHolderPerStoreWhateverTheLinksThatLeadToIt) {
    test::TempDir one, two;
    std::string error;
    DataFolderLock first;
    ASSERT_EQ(first.acquireStore(one.file("properties.db"), error), DataFolderLock::Outcome::Locked)
        << error;
    // A second folder whose store is a link to the first one's.
    ASSERT_EQ(symlink(one.file("properties.db").c_str(), two.file("properties.db").c_str()), 0);
    DataFolderLock second;
    EXPECT_EQ(second.acquire(two.path(), error), DataFolderLock::Outcome::Locked) << error;
    EXPECT_EQ(second.acquireStore(two.file("properties.db"), error),
              DataFolderLock::Outcome::HeldElsewhere);
}

TEST(DataFolderLock, AStoreThatIsNotARegularFileIsRefusedAtOnce) {
    test::TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo.db").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.file("folder.db").c_str(), 0700), 0);
    for (const char* name : {"fifo.db", "folder.db", "/dev/null"}) {
        SCOPED_TRACE(name);
        const std::string path = name[0] == '/' ? std::string(name) : dir.file(name);
        std::string error;
        DataFolderLock lock;
        EXPECT_EQ(lock.acquireStore(path, error), DataFolderLock::Outcome::Failed);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// Whether some process holds the folder's lock; looks without taking it.
bool lockedByAnother(const std::string& folder) {
    // Without O_CREAT the probe leaves no file behind, and a file that does not exist yet reads as
    // no holder.
    const int fd = open((folder + "/" + DataFolderLock::kFileName).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // The zeroed start and length cover the whole file, and the OFD commands require the zero
    // l_pid.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // The call overwrites probe with a conflicting lock, or sets l_type to F_UNLCK when a write
    // lock could be had.
    const bool held = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    close(fd);
    return held;
}

// The game with the arguments and a dead time service; status and output.
std::pair<int, std::string> runGame(const test::TempDir& dir, const std::string& args) {
    const std::string out = dir.file("output.txt");
    const std::string command = std::string(CORVANA_BINARY_DIR "/corvana ") + args +
                                " --time-service http://127.0.0.1:1/ >" + out + " 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

TEST(DataFolderLock, ASecondTerminalOnTheFolderSaysSoAndAKilledOneLeavesNoStaleLock) {
    test::TempDir dir;
    const std::string data = dir.file("data");
    std::ofstream(dir.file("script.txt")) << "wait 100\n";
    const std::string scripted =
        "--headless --data-dir " + data + " --script " + dir.file("script.txt");

    // The first terminal plays on real time until it is killed.
    test::ChildProcess first({"/bin/sh", "-c",
                              "exec " CORVANA_BINARY_DIR "/corvana --headless --data-dir " + data +
                                  " --time-service http://127.0.0.1:1/ 2>/dev/null"});
    // Starting the scripted game too early could let it take the folder first, so the test polls
    // every 20 ms, for 20 seconds at most.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!lockedByAnother(data) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(lockedByAnother(data)) << "the first terminal never took the folder";

    const auto [status, output] = runGame(dir, scripted);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("another corvana is running on the data folder " + data),
              std::string::npos)
        << output;

    // The shell replaced itself with the game through exec, so the signal hits the holder itself,
    // which gets no chance to clean up.
    first.signal(SIGKILL);
    // The kernel drops the lock as the process ends; without this wait the next run could still
    // meet it.
    first.wait();
    const auto [after, afterOutput] = runGame(dir, scripted);
    EXPECT_EQ(after, 0) << afterOutput;
}

// Two terminals on one store through a linked properties.db: the second one refuses to
// start, says which store is in use, and the first one's account stays as it was.
TEST(DataFolderLock, ASecondTerminalOnALinkedStoreIsRefusedAndTheFirstsAccountStays) {
    test::TempDir dir;
    // The first terminal's folder is the run's data folder, so its account can be read.
    test::ScriptRun firstRun;
    const std::string first = firstRun.dir.file("data"), second = dir.file("second");
    std::ofstream(dir.file("script.txt")) << "wait 1000\ntap **/game_btn_48\nwait 800\nkey 7\n"
                                             "wait 3000\nkey 7\nwait 3000\n";
    // A first run plays a spin, so the account holds more than the opening balance.
    const auto [made, madeOutput] = runGame(
        dir, "--headless --seed 45 --data-dir " + first + " --script " + dir.file("script.txt"));
    ASSERT_EQ(made, 0) << madeOutput;
    const std::optional<std::string> account = test::storedRecord(firstRun);
    ASSERT_TRUE(account.has_value());
    // Scripted runs keep their own clock, so the weekly bonuses they scheduled would fall
    // due in the running terminal and credit it; without a schedule it only waits.
    std::filesystem::remove(first + "/notifications.json");

    test::ChildProcess running({"/bin/sh", "-c",
                                "exec " CORVANA_BINARY_DIR "/corvana --headless --data-dir " +
                                    first + " --time-service http://127.0.0.1:1/ 2>/dev/null"});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!lockedByAnother(first) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(lockedByAnother(first)) << "the first terminal never took its folder";

    ASSERT_EQ(mkdir(second.c_str(), 0700), 0);
    ASSERT_EQ(symlink((first + "/properties.db").c_str(), (second + "/properties.db").c_str()), 0);
    const auto [status, output] = runGame(
        dir, "--headless --seed 45 --data-dir " + second + " --script " + dir.file("script.txt"));
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("another corvana is running on the store " + second + "/properties.db"),
              std::string::npos)
        << output;
    EXPECT_EQ(test::storedRecord(firstRun), account) << "the refused terminal wrote nothing";

    running.signal(SIGTERM);
    running.wait();
    EXPECT_EQ(test::storedRecord(firstRun), account) << "the first terminal's balance is its own";
}

}  // namespace
}  // namespace corvana
