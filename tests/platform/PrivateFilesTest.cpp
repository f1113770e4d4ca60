/*
 * Tests the permission bits of folders, files and SQLite stores on the real file system, in a
 * temporary folder and with the umask cleared. Each kind is tried both new, where the owner alone
 * may have access, and already present, where creating must leave mode and content alone.
 * Replacing a file differs: the result is private even over an open one. The last test goes
 * through SqliteDatabase and catches the debug output to see when an open store is reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ManualEventLoop.h"
#include "platform/PrivateFiles.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

// The player's folder and files are made for the owner alone, whatever the
// umask; what a player already has is left as it is.
namespace corvana {
namespace {

namespace fs = std::filesystem;
using test::slurp;

// Masking with 07777 drops the file type bits, so the result compares directly with a chmod value.
// A failed stat is recorded as a test failure without ending the test, because ASSERT cannot be
// used in a function that returns a value.
unsigned modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return static_cast<unsigned>(status.st_mode & 07777);
}

// With no umask at all, anything not made private explicitly is open to all.
class PrivateFilesTest : public ::testing::Test {
protected:
    // The umask belongs to the whole process, so the old one is kept here and put back in
    // TearDown, which runs even after a failed assertion; otherwise later tests would create files
    // under mask 0.
    void SetUp() override { oldMask = umask(0); }
    void TearDown() override { umask(oldMask); }
    mode_t oldMask = 0;
    test::TempDir dir{"corvana-private-"};
};

TEST_F(PrivateFilesTest, FolderIsMadeForItsOwnerAndAnExistingOneIsLeftAlone) {
    std::string error;
    const std::string nested = dir.file("share/corvana");
    ASSERT_TRUE(privatefiles::createFolder(nested, error)) << error;
    EXPECT_EQ(modeOf(nested), 0700u);

    const std::string existing = dir.file("existing");
    fs::create_directory(existing);
    // With umask 0 the folder was made open to all; the explicit 0755 gives it a mode that differs
    // from both that and 0700, so any change would be seen.
    chmod(existing.c_str(), 0755);
    ASSERT_TRUE(privatefiles::createFolder(existing, error)) << error;
    EXPECT_EQ(modeOf(existing), 0755u) << "the player's own choice";

    // A plain file in the folder's place is an error, not an existing folder, and the message must
    // name the path.
    std::ofstream(dir.file("plain")) << "x";
    EXPECT_FALSE(privatefiles::createFolder(dir.file("plain"), error));
    EXPECT_NE(error.find(dir.file("plain")), std::string::npos) << error;
}

TEST_F(PrivateFilesTest, NewFilesAreTheOwnersAndExistingOnesKeepModeAndContent) {
    std::string error;
    const std::string created = dir.file("new.db");
    ASSERT_TRUE(privatefiles::createFile(created, error)) << error;
    EXPECT_EQ(modeOf(created), 0600u);
    EXPECT_EQ(fs::file_size(created), 0u);

    const std::string existing = dir.file("old.db");
    // Content is written so that an open that truncates the file would be noticed, not just a
    // changed mode.
    std::ofstream(existing) << "account";
    chmod(existing.c_str(), 0644);
    ASSERT_TRUE(privatefiles::createFile(existing, error)) << error;
    EXPECT_EQ(modeOf(existing), 0644u);
    EXPECT_EQ(slurp(existing), "account");

    EXPECT_FALSE(privatefiles::createFile(dir.file("no/such/folder/x.db"), error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

TEST_F(PrivateFilesTest, ReplacedFilesArePrivateWhateverWasThereBefore) {
    struct Case {
        const char* label;
        bool oldFile;
        bool oldTemporary;  // left behind by a run that crashed while writing
    };
    for (const Case c : {Case{"new", false, false}, Case{"over a 0644 file", true, false},
                         Case{"over a stale 0666 temporary", true, true}}) {
        const std::string path = dir.file(std::string(c.label) + ".json");
        if (c.oldFile) {
            std::ofstream(path) << "old";
            chmod(path.c_str(), 0644);
        }
        if (c.oldTemporary) {
            // The mode given to open counts only when the file is created. Writing into this
            // leftover as it stands and renaming it would carry 0666 over to the final file, where
            // 0600 is expected.
            std::ofstream(path + ".tmp") << "half";
            chmod((path + ".tmp").c_str(), 0666);
        }
        std::string error;
        ASSERT_TRUE(privatefiles::replaceFile(path, "{\"sound\":\"on\"}\n", error))
            << c.label << ": " << error;
        EXPECT_EQ(slurp(path), "{\"sound\":\"on\"}\n") << c.label;
        EXPECT_EQ(modeOf(path), 0600u) << c.label;
        EXPECT_FALSE(fs::exists(path + ".tmp")) << c.label;
    }
    std::string error;
    EXPECT_FALSE(privatefiles::replaceFile(dir.file("gone/x.json"), "x", error));
    // The error names the temporary, since that is the file that cannot be made when the folder is
    // missing.
    EXPECT_NE(error.find(dir.file("gone/x.json.tmp")), std::string::npos) << error;
}

TEST_F(PrivateFilesTest, OthersAccessIsTheGroupAndWorldBits) {
    const std::string path = dir.file("f");
    std::ofstream(path) << "x";
    // The expected value is the mode without the owner's digit: 0640 gives 040, and 0602 gives 02,
    // so write access counts as well as read. A missing file gives 0.
    for (const auto& [mode, others] : {std::pair{0600u, 0u}, std::pair{0640u, 040u},
                                       std::pair{0644u, 044u}, std::pair{0602u, 02u}}) {
        chmod(path.c_str(), mode);
        EXPECT_EQ(privatefiles::othersAccess(path), others) << std::oct << mode;
    }
    EXPECT_EQ(privatefiles::othersAccess(dir.file("absent")), 0u);
}

// SQLite makes the store, its write-ahead log and shared memory; all three
// are the owner's, and a store others can open is said in the debug output.
TEST_F(PrivateFilesTest, TheStoreAndItsLogAreTheOwnersAndAnOpenStoreIsReported) {
    std::vector<std::string> lines;
    const debug::Sink old = debug::setSink([&](std::string_view l) { lines.emplace_back(l); });
    const auto useStore = [&](const std::string& path) {
        // The database is given the loop, so the loop is declared first and outlives it. The
        // result in opened is read only after drain and runPending.
        ManualEventLoop loop;
        SqliteDatabase database(loop);
        bool opened = false;
        database.open(path, [&](bool ok, const std::string& error) {
            opened = ok;
            EXPECT_TRUE(ok) << error;
        });
        database.execute("CREATE TABLE IF NOT EXISTS t (v TEXT)", [](bool, const std::string&) {});
        database.execute("INSERT INTO t VALUES ('1#2')", [](bool, const std::string&) {});
        database.drain();
        loop.runPending();
        EXPECT_TRUE(opened);
        // The empty suffix is the store itself. The check stays inside the lambda because SQLite
        // normally deletes the log and shared memory when the last connection closes. A failed
        // ASSERT here leaves only the lambda, not the test.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            ASSERT_TRUE(fs::exists(path + suffix)) << suffix << ": there while the store is open";
            EXPECT_EQ(modeOf(path + suffix), 0600u) << suffix;
        }
    };
    useStore(dir.file("properties.db"));
    EXPECT_EQ(lines, std::vector<std::string>{}) << "a private store is not worth a line";

    // A store made by an earlier version, open to all.
    const std::string shared = dir.file("shared.db");
    useStore(shared);
    // The first useStore made the file private and has closed it, so the mode is opened up by
    // hand; clearing lines then lets the count below cover the reopening alone.
    chmod(shared.c_str(), 0644);
    lines.clear();
    {
        ManualEventLoop loop;
        SqliteDatabase database(loop);
        database.open(shared, [](bool, const std::string&) {});
        database.drain();
    }
    EXPECT_EQ(modeOf(shared), 0644u) << "the player's file keeps its mode";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("other users can open the store " + shared + " (mode 0644)"),
              std::string::npos)
        << lines[0];
    // The sink refers to the local lines, so the old one goes back before lines is destroyed.
    debug::setSink(old);
}

}  // namespace
}  // namespace corvana
