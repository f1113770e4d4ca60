/*
 * Installs the finished build into a temporary prefix, or packs it into a .deb, and judges the
 * result with the tools that a real system would use on it: gzip, the desktop and AppStream
 * validators, systemd and dpkg. InstallTest and Package do this work in SetUp, once for each test,
 * so the tests share no files and can run in any order. Every command goes through runCommand,
 * which hands back the exit status and the output and is given a file in the fixture's temporary
 * folder. The build tree, the source tree, the version and the application id arrive as CORVANA_
 * macros.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

// The game as players and operators get it: installed into a prefix with the
// build's install rules, or packed into a .deb, and started from there.
namespace corvana {
namespace {

namespace fs = std::filesystem;
using test::CommandRun;
using test::runCommand;
using test::slurp;

// The relative paths of every file below `root`.
std::vector<std::string> filesBelow(const fs::path& root) {
    // Directory iteration has no defined order, so the list is sorted to let two trees be compared
    // with ==. Folders are left out, so an empty folder makes no difference. A file at
    // root/a/b.png is listed as "a/b.png".
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) out.push_back(fs::relative(entry.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

// The value of `key=` on its own line of an INI-style file; empty when absent.
std::string keyOf(const std::string& text, const std::string& key) {
    // The group before the key ties it to the start of a line, so "Name" is not found inside
    // "GenericName=". The first match wins and its value runs to the end of the line:
    // "Exec=corvana" gives "corvana" for "Exec". The key enters the pattern unescaped, so it must
    // hold no regex characters.
    std::smatch found;
    if (!std::regex_search(text, found, std::regex("(^|\n)" + key + "=([^\n]*)"))) return {};
    return found[2];
}

// A fresh installation of the build into a folder of its own.
class InstallTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in the order of their declaration, and
    // `prefix` is built from it.
    test::TempDir dir{"corvana-install-"};
    std::string prefix = dir.file("prefix");
    std::string appId = CORVANA_APP_ID;

    // Every rule is in the default component; naming it keeps the developer's
    // build/install_manifest.txt (the list of their own last install) as it is.
    void SetUp() override {
        // The command is pasted together without quotes, so the paths in it must hold no blanks.
        const CommandRun install = runCommand(
            std::string(CORVANA_CMAKE_COMMAND) +
                " --install " CORVANA_BINARY_DIR " --component Unspecified --prefix " + prefix,
            dir.file("install.txt"));
        // A fatal failure in SetUp keeps the test body from running, so no test looks into a
        // half-filled prefix.
        ASSERT_EQ(install.status, 0) << install.output;
    }
    std::string installed(const std::string& relative) const { return prefix + "/" + relative; }
};

TEST_F(InstallTest, PutsTheProgramsAssetsAndDocumentsInTheirPlaces) {
    for (const char* program : {"bin/corvana", "bin/corvana-sim", "bin/corvana-timeservice"}) {
        const auto perms = fs::status(installed(program)).permissions();
        EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << program;
    }
    EXPECT_FALSE(fs::exists(installed("bin/corvana-icons"))) << "a build helper only";
    // Comparing whole lists makes a surplus file fail as well as a missing one. Only the names are
    // compared, not the contents.
    EXPECT_EQ(filesBelow(installed("share/corvana/assets")),
              filesBelow(CORVANA_SOURCE_DIR "/assets"))
        << "every artwork and sound file of the source tree is installed";
    EXPECT_EQ(slurp(installed("share/doc/corvana/README.md")),
              slurp(CORVANA_SOURCE_DIR "/README.md"));
    EXPECT_NE(slurp(installed("share/doc/corvana/copyright")).find("License:"), std::string::npos);
    const CommandRun changelog =
        runCommand("gzip -dc " + installed("share/doc/corvana/changelog.gz"), dir.file("c.txt"));
    ASSERT_EQ(changelog.status, 0) << changelog.output;
    // rfind with position 0 can match only at the very start, so this is a "begins with" check. A
    // Debian changelog has its newest entry first, so the opening words carry the current version.
    EXPECT_EQ(changelog.output.rfind("corvana (" CORVANA_VERSION ") ", 0), 0u)
        << "the newest entry is this version: " << changelog.output;
}

TEST_F(InstallTest, IconsAreSquareAtEverySizeAndCoveredInTheMiddle) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const std::string file =
            installed("share/icons/hicolor/" + side + "x" + side + "/apps/" + appId + ".png");
        const test::Picture icon = test::loadPicture(file);
        ASSERT_EQ(icon.width, size) << file;
        ASSERT_EQ(icon.height, size) << file;
        // At size 16 this is the pixel (8, 8), which must be fully opaque. The corner below may
        // have an alpha of up to 63 of 255, which leaves room for soft edges.
        EXPECT_EQ(icon.alpha(size / 2, size / 2), 255) << file << ": the coin fills the middle";
        EXPECT_LT(icon.alpha(0, 0), 64) << file << ": the round coin leaves the corners clear";
        // The smallest icons get a lower bar because they have few pixels to spread colours over:
        // 16 x 16 is only 256 pixels.
        EXPECT_GT(icon.colours, size < 32 ? 16u : 64u) << file << " is a drawn picture";
    }
    const std::string scalable =
        slurp(installed("share/icons/hicolor/scalable/apps/" + appId + ".svg"));
    EXPECT_EQ(scalable.rfind("<svg", 0), 0u);
    EXPECT_NE(scalable.find("</svg>"), std::string::npos);
}

TEST_F(InstallTest, DesktopEntryAndAppStreamDataPassTheirValidators) {
    const std::string desktop = installed("share/applications/" + appId + ".desktop");
    const std::string metainfo = installed("share/metainfo/" + appId + ".metainfo.xml");
    const CommandRun entry = runCommand("desktop-file-validate " + desktop, dir.file("d.txt"));
    EXPECT_EQ(entry.status, 0) << entry.output;
    // The validator can print hints and still exit with 0, so the output is checked as well as the
    // status.
    EXPECT_EQ(entry.output, "") << "not even a hint";
    // --no-net keeps the validator from fetching the links in the data, so the result does not
    // depend on a connection.
    const CommandRun appstream =
        runCommand("appstreamcli validate --no-net " + metainfo, dir.file("a.txt"));
    EXPECT_EQ(appstream.status, 0) << appstream.output;

    const std::string text = slurp(desktop);
    EXPECT_EQ(keyOf(text, "Name"), "Corvana");
    EXPECT_EQ(keyOf(text, "Exec"), "corvana");
    // The entry gives the bare id, without folder or extension; the desktop looks it up in the
    // icon theme and picks a size itself.
    EXPECT_EQ(keyOf(text, "Icon"), appId) << "names the installed icons";
    EXPECT_EQ(keyOf(text, "Categories"), "Game;");
    const std::string xml = slurp(metainfo);
    // This element ties the AppStream data to the desktop entry by its file name, so both must
    // change together when the id changes.
    EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" + appId + ".desktop</launchable>"),
              std::string::npos);
    std::smatch release;
    // The search stops at the first release element, so the list in the file has to begin with the
    // newest one. Without a match there is no group 1 to read, hence the ASSERT.
    ASSERT_TRUE(std::regex_search(xml, release, std::regex("<release version=\"([^\"]+)\"")));
    EXPECT_EQ(release[1], CORVANA_VERSION) << "the newest release listed is this version";
}

// Each program's manual page, found where man looks, describes every option
// the program's own usage text lists.
TEST_F(InstallTest, ManualPagesDescribeEveryOptionOfTheirProgram) {
    struct Page {
        const char* program;
        const char* file;
    };
    for (const Page page : {Page{"corvana", "man6/corvana.6.gz"},
                            Page{"corvana-timeservice", "man8/corvana-timeservice.8.gz"},
                            Page{"corvana-sim", "man1/corvana-sim.1.gz"}}) {
        const std::string program = page.program;
        const CommandRun roff =
            runCommand("gzip -dc " + installed("share/man/") + page.file, dir.file("man.txt"));
        ASSERT_EQ(roff.status, 0) << page.file << ": " << roff.output;
        // The .TH line has the name in capitals with each hyphen escaped for roff, so
        // "corvana-sim" is looked for as "CORVANA\-SIM".
        std::string title = program;
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Character 3 is the digit right after "man": "man6/corvana.6.gz" gives "6".
        const std::string section = std::string(page.file).substr(3, 1);
        EXPECT_NE(roff.output.find(".TH " + std::regex_replace(title, std::regex("-"), "\\-") +
                                   " " + section + " "),
                  std::string::npos)
            << page.file << " is the page of " << program << " in section " << section;

        const CommandRun usage =
            runCommand(installed("bin/" + program) + " --help", dir.file("usage.txt"));
        std::set<std::string> options;
        // Takes a long option up to the first character that is neither a small letter nor a
        // hyphen, so "--data-dir" is kept whole. The set folds an option that the usage text
        // mentions more than once.
        const std::regex option("--[a-z][a-z-]*");
        for (auto it = std::sregex_iterator(usage.output.begin(), usage.output.end(), option);
             it != std::sregex_iterator(); ++it)
            options.insert(it->str());
        // Guards the loop below, which would pass without checking anything if --help printed no
        // options.
        EXPECT_GE(options.size(), 3u) << program << " --help: " << usage.output;
        for (const std::string& name : options) {
            const std::string escaped = std::regex_replace(name, std::regex("-"), "\\-");
            EXPECT_NE(roff.output.find(escaped), std::string::npos)
                << page.file << " lacks " << name;
        }
    }
}

TEST_F(InstallTest, TimeServiceUnitStartsTheInstalledServiceOnLoopback) {
    const std::string unit = installed("lib/systemd/system/corvana-timeservice.service");
    const std::string text = slurp(unit);
    // The unit must name the program under the prefix of this installation, so its path has to
    // follow --prefix. The package test expects the same line with /usr.
    EXPECT_EQ(keyOf(text, "ExecStart"),
              installed("bin/corvana-timeservice") + " --port 8765 --bind 127.0.0.1");
    EXPECT_EQ(keyOf(text, "WantedBy"), "multi-user.target");
    EXPECT_EQ(keyOf(text, "DynamicUser"), "yes") << "runs as no user of the host";
    const CommandRun verify = runCommand("systemd-analyze verify " + unit, dir.file("v.txt"));
    EXPECT_EQ(verify.status, 0) << verify.output;
}

// The installed game, started through a link in another folder and from a
// third one, draws the lobby from the installed assets.
TEST_F(InstallTest, InstalledGameRunsFromElsewhereOnItsOwnAssets) {
    fs::create_directories(dir.file("elsewhere"));
    fs::create_directories(dir.file("run"));
    // Started through this link, the game has to find its assets from where the program really
    // lies, not from the link's folder or the working folder.
    fs::create_symlink(installed("bin/corvana"), dir.file("elsewhere/corvana"));
    const std::string shot = dir.file("run/lobby.png");
    const std::string tree = dir.file("run/lobby.json");
    // The temporary stream is destroyed at the end of this statement, which writes the script out
    // before the game starts to read it.
    std::ofstream(dir.file("run/script.txt")) << "wait 3000\nshot lobby.png\ndump lobby.json\n";
    // The cd comes first because the data folder, the script and the two files that the script
    // writes are given by relative names and must land in "run".
    const CommandRun run = runCommand(
        "cd " + dir.file("run") + " && " + dir.file("elsewhere/corvana") +
            " --headless --lang en --time-service none: --data-dir data --script script.txt",
        dir.file("game.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    // The picture alone could not tell the installed assets from the identical ones in the source
    // tree, so the game's own report of the folder is checked.
    EXPECT_NE(run.output.find("artwork and sounds from " + installed("share/corvana/assets")),
              std::string::npos)
        << run.output;

    const test::Picture picture = test::loadPicture(shot);
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    EXPECT_GT(picture.colours, 1000u) << "the lobby, not a blank screen";
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // line reports as an ordinary failure.
    const auto json = nlohmann::json::parse(slurp(tree), nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    const nlohmann::json* lobby = test::findNode(json, "lobby");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ((*lobby)["class"], "GameSelectorMc");
    EXPECT_EQ((*lobby)["visible"], true);
    // The search starts at the lobby's node, so a button elsewhere in the tree would not count.
    EXPECT_NE(test::findNode(*lobby, "game_btn_52"), nullptr) << "the lobby has its games";
}

// The .deb of the build, packed into its own folder.
class Package : public ::testing::Test {
protected:
    test::TempDir dir{"corvana-deb-"};
    std::string deb;

    void SetUp() override {
        const CommandRun pack =
            runCommand(std::string(CORVANA_CPACK_COMMAND) + " -G DEB -B " + dir.path() +
                           " --config " CORVANA_BINARY_DIR "/CPackConfig.cmake",
                       dir.file("cpack.txt"));
        ASSERT_EQ(pack.status, 0) << pack.output;
        std::vector<std::string> debs;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().extension() == ".deb") debs.push_back(entry.path().string());
        // Exactly one package is required: front() needs at least one, and with several it would
        // be unclear which one the tests examine.
        ASSERT_EQ(debs.size(), 1u) << pack.output;
        deb = debs.front();
    }
};

// The same files under /usr, the libraries found by dpkg-shlibdeps and the
// font it opens by path.
TEST_F(Package, DebHoldsTheGameAndNamesWhatItNeeds) {
    EXPECT_EQ(fs::path(deb).filename().string().rfind("corvana_" CORVANA_VERSION "_", 0), 0u)
        << deb;

    const CommandRun depends = runCommand("dpkg-deb -f " + deb + " Depends", dir.file("f.txt"));
    ASSERT_EQ(depends.status, 0) << depends.output;
    for (const char* needed : {"fonts-dejavu-core", "libsdl2-2.0-0", "libsdl2-image-2.0-0",
                               "libsdl2-ttf-2.0-0", "libsqlite3-0", "libcurl4", "libstdc++6"})
        EXPECT_NE(depends.output.find(needed), std::string::npos)
            << needed << " missing from: " << depends.output;

    const CommandRun contents = runCommand("dpkg-deb -c " + deb, dir.file("c.txt"));
    ASSERT_EQ(contents.status, 0) << contents.output;
    // Each path is searched for with the line end behind it. Without that, "./usr/bin/corvana"
    // would also be found in the line of "./usr/bin/corvana-sim".
    for (const std::string file :
         {"./usr/bin/corvana", "./usr/bin/corvana-sim", "./usr/bin/corvana-timeservice",
          "./usr/share/corvana/assets/art/lobby.json", "./usr/share/doc/corvana/copyright",
          "./usr/share/doc/corvana/changelog.gz", "./usr/share/man/man6/corvana.6.gz",
          "./usr/share/applications/" CORVANA_APP_ID ".desktop",
          "./usr/share/metainfo/" CORVANA_APP_ID ".metainfo.xml",
          "./usr/share/icons/hicolor/48x48/apps/" CORVANA_APP_ID ".png",
          "./usr/lib/systemd/system/corvana-timeservice.service"})
        EXPECT_NE(contents.output.find(file + "\n"), std::string::npos) << file;

    // Streams this one file out of the package to the output, so nothing has to be unpacked.
    const CommandRun unit = runCommand("dpkg-deb --fsys-tarfile " + deb +
                                           " | tar -xO ./usr/lib/systemd/system/"
                                           "corvana-timeservice.service",
                                       dir.file("u.txt"));
    EXPECT_EQ(keyOf(unit.output, "ExecStart"),
              "/usr/bin/corvana-timeservice --port 8765 --bind 127.0.0.1");

    const CommandRun control = runCommand("dpkg-deb -I " + deb, dir.file("i.txt"));
    for (const char* script : {"postinst", "prerm", "postrm"})
        EXPECT_NE(control.output.find(script), std::string::npos) << script;
}

// The package's maintainer scripts, run as dpkg runs them but on a root of
// their own (DPKG_ROOT), through install, an operator's `systemctl enable`,
// an upgrade, removal and purge.
TEST_F(Package, MaintainerScriptsKeepTheServiceDisabledAndLeaveNothingBehind) {
    const std::string root = dir.file("root");
    // -x unpacks the files and -e the control scripts. Neither runs a script, so the test decides
    // when each one runs and with which arguments.
    const CommandRun unpack = runCommand(
        "dpkg-deb -x " + deb + " " + root + " && dpkg-deb -e " + deb + " " + dir.file("control"),
        dir.file("x.txt"));
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    const auto script = [&](const std::string& name, const std::string& arguments) {
        const CommandRun run =
            runCommand("DPKG_ROOT=" + root +
                           " DPKG_MAINTSCRIPT_PACKAGE=corvana "
                           "DPKG_MAINTSCRIPT_NAME=" +
                           name + " sh " + dir.file("control/" + name) + " " + arguments,
                       dir.file(name + ".txt"));
        EXPECT_EQ(run.status, 0) << name << " " << arguments << ": " << run.output;
    };
    const std::string unit = "corvana-timeservice.service";
    const std::string link = root + "/etc/systemd/system/multi-user.target.wants/" + unit;
    // symlink_status looks at the link itself, so a link counts even when its target does not
    // exist on this machine.
    const auto linked = [&] { return fs::is_symlink(fs::symlink_status(link)); };

    // "configure" without a version is how dpkg reports a first installation; the later call with
    // a version means an upgrade from it.
    script("postinst", "configure");
    EXPECT_FALSE(linked()) << "installed disabled";
    const CommandRun enable =
        runCommand("systemctl --root=" + root + " enable " + unit, dir.file("enable.txt"));
    ASSERT_EQ(enable.status, 0) << enable.output;
    ASSERT_TRUE(linked()) << enable.output;

    // The same package plays both the old and the new one, so the upgrade is from this version to
    // itself.
    script("prerm", "upgrade " CORVANA_VERSION);
    script("postinst", "configure " CORVANA_VERSION);
    EXPECT_TRUE(linked()) << "an upgrade keeps the operator's choice";

    script("prerm", "remove");
    EXPECT_FALSE(linked()) << "removal disables the service";
    // Keeps dpkg's order: the files go after prerm and before postrm, so postrm has to work
    // without them.
    fs::remove_all(root + "/usr");  // what dpkg removes: the package's own files
    script("postrm", "remove");
    script("postrm", "purge");
    std::vector<std::string> left;
    // is_directory follows links, so the second condition is needed to list a leftover link that
    // points to a folder.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory() || entry.is_symlink())
            left.push_back(fs::relative(entry.path(), root).string());
    EXPECT_EQ(left, std::vector<std::string>{}) << "purge leaves no file of the package";
}

}  // namespace
}  // namespace corvana
