/*
 * Checks how the game picks its assets folder: candidates() lists the places to look, find()
 * inspects them in order and stops at the first usable one, and inspect() classifies a single
 * folder. The fixture builds a complete installation and a complete build tree in a temporary
 * folder, and tests then remove parts to force a fallback or a failure. The outcome is read from
 * found(), path(), tried() and failureMessage().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/native/AssetFolder.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

namespace fs = std::filesystem;
using State = AssetFolder::State;
using Source = AssetFolder::Source;

// An installed game (prefix/bin/corvana beside prefix/share/corvana/assets)
// and a build tree's assets folder, each with one manifest.
class AssetFolderSearch : public ::testing::Test {
protected:
    // Stays first among the members, since the paths below are derived from it in their
    // initialisers.
    test::TempDir dir;
    std::string prefix = dir.file("prefix");
    std::string executable = prefix + "/bin/corvana";
    std::string installed = prefix + "/share/corvana/assets";
    std::string buildTree = dir.file("source/assets");

    // Both folders start out usable, so a test removes just the part whose absence it is about.
    void SetUp() override {
        fs::create_directories(prefix + "/bin");
        std::ofstream(executable) << "binary";
        addManifest(installed);
        addManifest(buildTree);
    }
    // One .json file somewhere below art is what makes a folder usable; its content is not looked
    // at by these tests.
    static void addManifest(const std::string& assets) {
        fs::create_directories(assets + "/art");
        std::ofstream(assets + "/art/lobby.json") << "{}";
    }
    // The empty first argument stands for no folder given. The relative path starts from the
    // executable's folder, so prefix/bin and ../share/corvana/assets give
    // prefix/share/corvana/assets, the same string as installed.
    AssetFolder findDefault() const {
        return AssetFolder::find(
            AssetFolder::candidates("", executable, "../share/corvana/assets", buildTree));
    }
};

TEST_F(AssetFolderSearch, TheFolderGivenIsTheOnlyCandidate) {
    const auto list = AssetFolder::candidates("/my/assets", executable, "../x", buildTree);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].path, "/my/assets");
    EXPECT_EQ(list[0].source, Source::CommandLine);
}

TEST_F(AssetFolderSearch, WithoutOneTheInstalledFolderComesBeforeTheBuildTree) {
    const auto list = AssetFolder::candidates("", executable, "../share/corvana/assets", buildTree);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, installed) << "taken from the executable's folder, normalised";
    EXPECT_EQ(list[0].source, Source::Installed);
    EXPECT_EQ(list[1].path, buildTree);
    EXPECT_EQ(list[1].source, Source::BuildTree);

    // Without an executable path the relative path has no starting point, so the installed
    // candidate is left out rather than guessed.
    const auto unknownExecutable = AssetFolder::candidates("", "", "../x", buildTree);
    ASSERT_EQ(unknownExecutable.size(), 1u);
    EXPECT_EQ(unknownExecutable[0].source, Source::BuildTree);
}

TEST_F(AssetFolderSearch, TheInstalledAssetsWinOverTheBuildTree) {
    const AssetFolder folder = findDefault();
    ASSERT_TRUE(folder.found());
    EXPECT_EQ(folder.path(), installed);
    EXPECT_EQ(folder.tried().size(), 1u) << "the search stops at the first usable folder";
}

TEST_F(AssetFolderSearch, ABrokenInstallationFallsBackOnTheBuildTree) {
    // The installed folder itself remains, which is why its state is NoArtwork and not Missing.
    fs::remove_all(installed + "/art");
    const AssetFolder folder = findDefault();
    ASSERT_TRUE(folder.found());
    EXPECT_EQ(folder.path(), buildTree);
    ASSERT_EQ(folder.tried().size(), 2u);
    EXPECT_EQ(folder.tried()[0].state, State::NoArtwork);
}

TEST_F(AssetFolderSearch, NothingUsableNamesEveryFolderTriedAndWhatItLacked) {
    // One folder is removed whole and the other loses just its art, so the message has to give two
    // different reasons, in the order of the search.
    fs::remove_all(installed);
    fs::remove_all(buildTree + "/art");
    const AssetFolder folder = findDefault();
    EXPECT_FALSE(folder.found());
    EXPECT_TRUE(folder.path().empty());
    EXPECT_EQ(folder.failureMessage(),
              "no artwork in the folders tried:\n  " + installed +
                  " (installed beside the game): no such folder\n  " + buildTree +
                  " (of the build tree): holds no art folder with manifests");
}

TEST_F(AssetFolderSearch, AnUnusableFolderGivenIsNotReplacedByAnother) {
    // An explicit choice yields a single candidate. Both fixture folders are usable here, yet
    // neither may be used silently in its place.
    const AssetFolder folder = AssetFolder::find(
        AssetFolder::candidates(dir.file("nowhere"), executable, "../x", buildTree));
    EXPECT_FALSE(folder.found());
    ASSERT_EQ(folder.tried().size(), 1u);
    EXPECT_EQ(folder.tried()[0].state, State::Missing);
    EXPECT_NE(folder.failureMessage().find(dir.file("nowhere") + " (given with --assets)"),
              std::string::npos);
}

TEST_F(AssetFolderSearch, TheMessageShowsControlCharactersOfAPathInert) {
    // The other arguments are empty and add no candidates. The escape byte 0x1b must come out as
    // the four printable characters \x1b, so that printing the message cannot drive a terminal.
    const AssetFolder folder =
        AssetFolder::find(AssetFolder::candidates("/tmp/x\x1b[2Jy", "", "", ""));
    EXPECT_EQ(folder.failureMessage(),
              "no artwork in the folders tried:\n  /tmp/x\\x1b[2Jy (given with --assets): no such "
              "folder");
}

// One folder tree for inspect() to judge, described relative to the candidate folder.
struct Layout {
    const char* name;
    std::vector<const char*> folders;  // made below the candidate, in order
    std::vector<const char*> files;    // written below the candidate
    State expected;
};

TEST_F(AssetFolderSearch, InspectTellsWhatAFolderLacks) {
    // The last row makes no folders, which leaves the name art free for a plain file.
    const std::vector<Layout> cases{
        {"a manifest", {"art"}, {"art/a.json"}, State::Usable},
        {"a manifest deeper down", {"art/games/52"}, {"art/games/52/a.json"}, State::Usable},
        {"no art folder", {"sounds"}, {"sounds/common.json"}, State::NoArtwork},
        {"an empty art folder", {"art"}, {}, State::NoArtwork},
        {"no manifest among the files", {"art"}, {"art/logo.svg"}, State::NoArtwork},
        {"art as a file", {}, {"art"}, State::NoArtwork},
    };
    for (const Layout& c : cases) {
        const std::string root = dir.file(std::string("case ") + c.name);
        fs::create_directories(root);
        // Folders come before files, because an ofstream does not create missing parents.
        for (const char* f : c.folders) fs::create_directories(root + "/" + f);
        for (const char* f : c.files) std::ofstream(root + "/" + f) << "{}";
        EXPECT_EQ(AssetFolder::inspect(root), c.expected) << c.name;
    }
}

TEST_F(AssetFolderSearch, InspectTellsMissingFilesAndLoopsApart) {
    std::ofstream(dir.file("plain")) << "x";
    // A link to itself exists but cannot be resolved, so it must be reported as Unreadable and not
    // as Missing.
    fs::create_symlink(dir.file("loop"), dir.file("loop"));
    fs::create_symlink(buildTree, dir.file("link"));
    EXPECT_EQ(AssetFolder::inspect(dir.file("none")), State::Missing);
    EXPECT_EQ(AssetFolder::inspect(dir.file("plain")), State::NotAFolder);
    EXPECT_EQ(AssetFolder::inspect(dir.file("loop")), State::Unreadable);
    EXPECT_EQ(AssetFolder::inspect(dir.file("link")), State::Usable) << "a link is followed";
}

TEST_F(AssetFolderSearch, TheExecutableIsTheRunningProgramsRealPath) {
    const std::string self = AssetFolder::executablePath();
    ASSERT_FALSE(self.empty());
    // Ties the test to the name of the test program; renaming that target means changing this
    // line.
    EXPECT_EQ(fs::path(self).filename(), "corvana_tests");
    // Canonicalising changes nothing when no links or dot parts are left in the path.
    EXPECT_EQ(fs::canonical(self).string(), self);
}

}  // namespace
}  // namespace corvana
