// The real game keeps the player's data folder to the player: a folder it
// makes is 0700 and every file it writes there 0600, whatever the umask it is
// started with; a folder the player already has keeps its modes, and a store
// other users can open is named in the debug output.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return static_cast<unsigned>(status.st_mode & 07777);
}

class DataFolderPrivacy : public ::testing::Test {
protected:
    // Plays a moment and mutes the sound (a settings file is written), with
    // no umask: what is not made private explicitly is open to all.
    CommandRun play(const std::string& dataDir) {
        std::ofstream(dir.file("script.txt")) << "wait 1500\nkey S\nwait 500\nquit\n";
        return runCommand("umask 0 && " CORVANA_BINARY_DIR
                          "/corvana --headless --lang en --time-service none: --data-dir " +
                              dataDir + " --script " + dir.file("script.txt"),
                          dir.file("output.txt"));
    }
    TempDir dir{"corvana-privacy-"};
};

TEST_F(DataFolderPrivacy, ANewFolderAndEveryFileInItAreThePlayersAlone) {
    const std::string data = dir.file("home/.local/share/corvana");
    const CommandRun run = play(data);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(modeOf(data), 0700u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) {
        names.push_back(entry.path().filename().string());
        EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
    }
    for (const char* expected : {"properties.db", "sound.json"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    EXPECT_EQ(run.output.find("other users can open"), std::string::npos) << run.output;
}

TEST_F(DataFolderPrivacy, AFolderAlreadyThereKeepsItsModesAndAnOpenStoreIsNamed) {
    const std::string data = dir.file("data");
    ASSERT_EQ(play(data).status, 0);
    // As an earlier version left them.
    chmod(data.c_str(), 0755);
    chmod((data + "/properties.db").c_str(), 0644);

    const CommandRun run = play(data);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(modeOf(data), 0755u);
    EXPECT_EQ(modeOf(data + "/properties.db"), 0644u);
    EXPECT_NE(
        run.output.find("other users can open the store " + data + "/properties.db (mode 0644)"),
        std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace corvana::test
