/*
 * Checks what the build delivers by running the real tools on it. One fixture installs every role
 * into a temporary prefix with cmake, the other packs the .debs with cpack; both do so anew for
 * each test. The tests then run the installed programs, validators and Debian tools through
 * runCommand, and compare exit status, output and files with what the source tree, the build
 * folder and the table of roles lead one to expect. That table drives both fixtures, so a role
 * added there is installed, packed and looked for alike.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

// The game as players, operators and analysts get it: installed into a prefix
// with the build's install rules, or packed into one .deb per role, and
// started from there.
namespace corvana {
namespace {

namespace fs = std::filesystem;
using test::CommandRun;
using test::runCommand;
using test::slurp;

// The relative paths of every file below `root`.
std::vector<std::string> filesBelow(const fs::path& root) {
    // Directory iteration has no fixed order, so the list is sorted; two trees with the same files
    // then compare equal as vectors. Only regular files count, so an empty folder makes no
    // difference.
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) out.push_back(fs::relative(entry.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

// The value of `key=` on its own line of an INI-style file; empty when absent.
std::string keyOf(const std::string& text, const std::string& key) {
    // The key has to start the text or follow a line break, so asking for "Exec" passes over a
    // "TryExec=" line. The first match wins, and group 2 is the rest of that line. The key goes
    // into the pattern as it is, so it must hold no regex characters.
    std::smatch found;
    if (!std::regex_search(text, found, std::regex("(^|\n)" + key + "=([^\n]*)"))) return {};
    return found[2];
}

// The installable parts of the build, each a package of its own.
struct Role {
    // The name given to `cmake --install --component`.
    const char* component;
    // Names both the .deb and the folder below share/doc.
    const char* package;
    const char* program;  // below the prefix
};
// SetUp of both fixtures walks this table, and the package test expects exactly as many .debs as
// it has rows.
constexpr Role kRoles[] = {
    {"game", "corvana", "games/corvana"},
    {"timeservice", "corvana-timeservice", "sbin/corvana-timeservice"},
    {"sim", "corvana-sim", "bin/corvana-sim"},
#ifdef CORVANA_MPIEXEC  // the MPI program is built where Open MPI is found
    {"simmpi", "corvana-sim-mpi", "bin/corvana-sim-mpi"},
#endif
};

// A fresh installation of the build into a folder of its own.
class InstallTest : public ::testing::Test {
protected:
    // Declared before `prefix`, which is built from it; members are initialised in this order.
    test::TempDir dir{"corvana-install-"};
    std::string prefix = dir.file("prefix");
    std::string appId = CORVANA_APP_ID;

    // Installing by component keeps the developer's build/install_manifest.txt
    // (the list of their own last install) as it is.
    void SetUp() override {
        // All roles go into the same prefix, one after the other. A failed install ends SetUp with
        // a fatal failure, and googletest then skips the test body.
        for (const Role& role : kRoles) {
            const CommandRun install =
                runCommand(std::string(CORVANA_CMAKE_COMMAND) +
                               " --install " CORVANA_BINARY_DIR " --component " + role.component +
                               " --prefix " + prefix,
                           dir.file("install.txt"));
            ASSERT_EQ(install.status, 0) << role.component << ": " << install.output;
        }
    }
    std::string installed(const std::string& relative) const { return prefix + "/" + relative; }
};

TEST_F(InstallTest, PutsTheProgramsAssetsAndDocumentsInTheirPlaces) {
    for (const Role& role : kRoles) {
        // The programs must be executable for their owner, not merely present. For a missing file
        // the permissions are not a plain set of bits, so the documents below are read as well.
        const auto perms = fs::status(installed(role.program)).permissions();
        EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << role.program;
        // Every package carries the licence texts and the release history.
        const std::string docs = "share/doc/" + std::string(role.package) + "/";
        EXPECT_NE(slurp(installed(docs + "copyright")).find("License:"), std::string::npos) << docs;
        const CommandRun changelog =
            runCommand("gzip -dc " + installed(docs + "changelog.gz"), dir.file("c.txt"));
        ASSERT_EQ(changelog.status, 0) << docs << changelog.output;
        // rfind with position 0 can match at the start only, so this asks whether the unpacked
        // text begins with the current version's entry.
        EXPECT_EQ(changelog.output.rfind("corvana (" CORVANA_VERSION ") ", 0), 0u)
            << "the newest entry is this version: " << changelog.output;
    }
    EXPECT_FALSE(fs::exists(installed("bin/corvana-icons"))) << "a build helper only";
    // Compares the relative paths of the files, not their contents.
    EXPECT_EQ(filesBelow(installed("share/games/corvana/assets")),
              filesBelow(CORVANA_SOURCE_DIR "/assets"))
        << "every artwork and sound file of the source tree is installed";
    EXPECT_EQ(slurp(installed("share/doc/corvana/README.md")),
              slurp(CORVANA_SOURCE_DIR "/README.md"));
}

TEST_F(InstallTest, IconsAreSquareAtEverySizeAndCoveredInTheMiddle) {
    // The sizes are the names of the folders in the hicolor theme, so each picture must match the
    // folder it lies in.
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const std::string file =
            installed("share/icons/hicolor/" + side + "x" + side + "/apps/" + appId + ".png");
        const test::Picture icon = test::loadPicture(file);
        ASSERT_EQ(icon.width, size) << file;
        ASSERT_EQ(icon.height, size) << file;
        // For the 16 pixel icon this is pixel (8, 8), which must be fully opaque.
        EXPECT_EQ(icon.alpha(size / 2, size / 2), 255) << file << ": the coin fills the middle";
        EXPECT_LT(icon.alpha(0, 0), 64) << file << ": the round coin leaves the corners clear";
        // The 16 and 24 pixel icons have few pixels to hold shades, so more than 16 colours will
        // do for them; from 32 pixels up it takes more than 64.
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
    // The validator can print hints and still exit with 0, so the output has to be empty too.
    EXPECT_EQ(entry.output, "") << "not even a hint";
    const CommandRun appstream =
        runCommand("appstreamcli validate --pedantic --no-net " + metainfo, dir.file("a.txt"));
    EXPECT_EQ(appstream.status, 0) << appstream.output;
    // appstreamcli starts a pedantic hint's line with "P: ", and such hints alone need not change
    // the exit status.
    EXPECT_EQ(appstream.output.find("\nP: "), std::string::npos) << "not even a pedantic hint";

    const std::string text = slurp(desktop);
    EXPECT_EQ(keyOf(text, "Name"), "Corvana");
    // The expected path holds this test's temporary prefix, so the entry has to be written for the
    // prefix chosen at install time, not for one fixed when the build was configured.
    EXPECT_EQ(keyOf(text, "Exec"), installed("games/corvana"))
        << "the installed game by its path, found from any prefix";
    EXPECT_EQ(keyOf(text, "Icon"), appId) << "names the installed icons";
    EXPECT_EQ(keyOf(text, "Categories"), "Game;");
    const std::string xml = slurp(metainfo);
    // Ties the AppStream data to the desktop entry checked above; the two must agree on the
    // application id.
    EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" + appId + ".desktop</launchable>"),
              std::string::npos);
    // regex_search stops at the first release element, so the newest release has to be listed
    // first.
    std::smatch release;
    ASSERT_TRUE(std::regex_search(xml, release, std::regex("<release version=\"([^\"]+)\"")));
    EXPECT_EQ(release[1], CORVANA_VERSION) << "the newest release listed is this version";
}

// AppStream takes screenshots by web address; each one the data names is a
// picture the build drew, of the size the data gives, to be published there.
TEST_F(InstallTest, AppStreamScreenshotsAreThePicturesTheBuildDrew) {
    const std::string xml = slurp(installed("share/metainfo/" + appId + ".metainfo.xml"));
    // Kept in a variable because the iterators below point to the expression while they run.
    // Groups 1 to 3 are the width, the height and the address.
    const std::regex image(
        "<image type=\"source\" width=\"([0-9]+)\" height=\"([0-9]+)\">([^<]+)</image>");
    std::set<std::string> pictures;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image);
         it != std::sregex_iterator(); ++it) {
        const std::string url = (*it)[3];
        EXPECT_TRUE(std::regex_match(url, std::regex("https?://[^/]+/.*\\.png"))) << url;
        // Only the last part of the address is used, to find the picture of the same name in the
        // build folder; nothing is fetched.
        const std::string drawn =
            CORVANA_BINARY_DIR "/screenshots/" + fs::path(url).filename().string();
        const test::Picture picture = test::loadPicture(drawn);
        EXPECT_EQ(picture.width, std::stoi((*it)[1])) << drawn;
        EXPECT_EQ(picture.height, std::stoi((*it)[2])) << drawn;
        EXPECT_GT(picture.colours, 1000u) << drawn << " shows the game, not a blank screen";
        // The set holds the whole contents of each file, so the same picture under two names fails
        // to insert the second time.
        EXPECT_TRUE(pictures.insert(slurp(drawn)).second) << drawn << " shows another moment";
    }
    // Also fails if the expression matched nothing, in which case the loop above would have
    // checked nothing.
    EXPECT_EQ(pictures.size(), 3u) << "the lobby, a nine-line game, a book game's free games";
}

// Each program's manual page, found where man looks, describes every option
// the program's own usage text lists.
TEST_F(InstallTest, ManualPagesDescribeEveryOptionOfTheirProgram) {
    struct Page {
        const char* program;  // below the prefix
        const char* file;
    };
    std::vector<Page> pages = {Page{"games/corvana", "man6/corvana.6.gz"},
                               Page{"sbin/corvana-timeservice", "man8/corvana-timeservice.8.gz"},
                               Page{"bin/corvana-sim", "man1/corvana-sim.1.gz"}};
#ifdef CORVANA_MPIEXEC
    pages.push_back(Page{"bin/corvana-sim-mpi", "man1/corvana-sim-mpi.1.gz"});
#endif
    for (const Page page : pages) {
        const std::string program = fs::path(page.program).filename().string();
        const CommandRun roff =
            runCommand("gzip -dc " + installed("share/man/") + page.file, dir.file("man.txt"));
        ASSERT_EQ(roff.status, 0) << page.file << ": " << roff.output;
        std::string title = program;
        // The cast matters: toupper is undefined for a negative char.
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Takes the digit after "man", so "man6/corvana.6.gz" gives "6".
        const std::string section = std::string(page.file).substr(3, 1);
        // Pages write a hyphen as `\-`, so for the time service the search is for ".TH
        // CORVANA\-TIMESERVICE 8 ".
        EXPECT_NE(roff.output.find(".TH " + std::regex_replace(title, std::regex("-"), "\\-") +
                                   " " + section + " "),
                  std::string::npos)
            << page.file << " is the page of " << program << " in section " << section;
        for (const char* heading : {".SH EXIT STATUS", ".SH EXAMPLES"})
            EXPECT_NE(roff.output.find(heading), std::string::npos) << page.file << ": " << heading;

        const CommandRun usage =
            runCommand(installed(page.program) + " --help", dir.file("usage.txt"));
        // A set, because an option may be named more than once in the usage text.
        std::set<std::string> options;
        const std::regex option("--[a-z][a-z-]*");
        for (auto it = std::sregex_iterator(usage.output.begin(), usage.output.end(), option);
             it != std::sregex_iterator(); ++it)
            options.insert(it->str());
        // Guards the loop below: if the program failed to start or printed no options, there would
        // be nothing to compare and the test would pass.
        EXPECT_GE(options.size(), 3u) << program << " --help: " << usage.output;
        for (const std::string& name : options) {
            // "--bind" is looked for as `\-\-bind`, the way roff source spells it.
            const std::string escaped = std::regex_replace(name, std::regex("-"), "\\-");
            EXPECT_NE(roff.output.find(escaped), std::string::npos)
                << page.file << " lacks " << name;
        }
    }
}

TEST_F(InstallTest, TimeServiceUnitStartsTheInstalledServiceOnLoopbackHardened) {
    const std::string unit = installed("lib/systemd/system/corvana-timeservice.service");
    const std::string text = slurp(unit);
    // As with the desktop entry, the path must follow the prefix of this installation. The whole
    // command line is compared, so a change of port or address in the unit has to be made here
    // too.
    EXPECT_EQ(keyOf(text, "ExecStart"),
              installed("sbin/corvana-timeservice") + " --port 8765 --bind 127.0.0.1");
    EXPECT_EQ(keyOf(text, "WantedBy"), "multi-user.target");
    EXPECT_EQ(keyOf(text, "DynamicUser"), "yes") << "runs as no user of the host";
    // The manual page it names is the installed one: verify asks man for it.
    const CommandRun verify = runCommand(
        "MANPATH=" + installed("share/man") + " systemd-analyze verify " + unit, dir.file("v.txt"));
    EXPECT_EQ(verify.status, 0) << verify.output;
    EXPECT_EQ(keyOf(text, "Documentation"), "man:corvana-timeservice(8)");

    // Exposure 2.0 at most on systemd's scale of 0 (locked down) to 10.
    const CommandRun security = runCommand(
        "systemd-analyze security --offline=yes --threshold=20 " + unit, dir.file("s.txt"));
    EXPECT_EQ(security.status, 0) << security.output;
    std::smatch exposure;
    ASSERT_TRUE(std::regex_search(security.output, exposure,
                                  std::regex("Overall exposure level for [^:]*: ([0-9.]+)")))
        << security.output;
    EXPECT_LE(std::stod(exposure[1]), 2.0) << security.output;

    // Every connection the service keeps at most by default fits under its
    // file limit, beside the 16 descriptors it keeps for itself.
    const CommandRun usage =
        runCommand(installed("sbin/corvana-timeservice") + " --help", dir.file("h.txt"));
    std::smatch cap;
    // Captures the number in brackets after the option's description, which is the default;
    // rewording that usage line can break the match.
    ASSERT_TRUE(std::regex_search(
        usage.output, cap, std::regex("--max-connections N +connections[^(]*\\(([0-9]+)\\)")))
        << usage.output;
    // Strictly greater: with a default of 100 connections the limit would have to be at least 117.
    // An absent LimitNOFILE gives stoi an empty string, which throws and fails the test.
    EXPECT_GT(std::stoi(keyOf(text, "LimitNOFILE")), std::stoi(cap[1]) + 16);
}

// The installed game, started through a link in another folder and from a
// third one, draws the lobby from the installed assets.
TEST_F(InstallTest, InstalledGameRunsFromElsewhereOnItsOwnAssets) {
    fs::create_directories(dir.file("elsewhere"));
    fs::create_directories(dir.file("run"));
    // Neither the link's folder nor the working directory holds any assets, so the program has to
    // find them from the place the link leads to.
    fs::create_symlink(installed("games/corvana"), dir.file("elsewhere/corvana"));
    const std::string shot = dir.file("run/lobby.png");
    const std::string tree = dir.file("run/lobby.json");
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the game starts.
    std::ofstream(dir.file("run/script.txt")) << "wait 3000\nshot lobby.png\ndump lobby.json\n";
    // The script, the data folder and the files the script writes are all given by relative names,
    // so the `cd` decides that they land in "run", where `shot` and `tree` expect them.
    const CommandRun run = runCommand(
        "cd " + dir.file("run") + " && " + dir.file("elsewhere/corvana") +
            " --headless --lang en --time-service none: --data-dir data --script script.txt",
        dir.file("game.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    // Names the prefix's own asset folder, so artwork taken from the source tree would not pass.
    EXPECT_NE(run.output.find("artwork and sounds from " + installed("share/games/corvana/assets")),
              std::string::npos)
        << run.output;

    const test::Picture picture = test::loadPicture(shot);
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    EXPECT_GT(picture.colours, 1000u) << "the lobby, not a blank screen";
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line turns into an ordinary failure.
    const auto json = nlohmann::json::parse(slurp(tree), nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    const nlohmann::json* lobby = test::findNode(json, "lobby");
    // Has to be fatal, as the lines below dereference the pointer.
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ((*lobby)["class"], "GameSelectorMc");
    EXPECT_EQ((*lobby)["visible"], true);
    EXPECT_NE(test::findNode(*lobby, "game_btn_52"), nullptr) << "the lobby has its games";
}

// The .debs of the build, packed into their own folder: one per role.
class Package : public ::testing::Test {
protected:
    // Holds the packages and also the logs of the commands, which is why SetUp picks out files by
    // their .deb extension.
    test::TempDir dir{"corvana-deb-"};
    std::map<std::string, std::string> debs;  // by package name

    void SetUp() override {
        const CommandRun pack =
            runCommand(std::string(CORVANA_CPACK_COMMAND) + " -G DEB -B " + dir.path() +
                           " --config " CORVANA_BINARY_DIR "/CPackConfig.cmake",
                       dir.file("cpack.txt"));
        ASSERT_EQ(pack.status, 0) << pack.output;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            // A .deb is named package_version_architecture, and a package name holds no
            // underscore, so the part before the first one is the key: "corvana-sim" for the
            // simulator.
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".deb")
                debs[name.substr(0, name.find('_'))] = entry.path().string();
        }
        // Looking up a package that was not built adds an empty path, whose file name lacks the
        // expected start, so a missing package fails here with cpack's output. The underscore
        // after the version keeps a longer version from matching.
        for (const Role& role : kRoles)
            ASSERT_EQ(fs::path(debs[role.package])
                          .filename()
                          .string()
                          .rfind(std::string(role.package) + "_" CORVANA_VERSION "_", 0),
                      0u)
                << pack.output;
        // Every role has been found by now, so a different count means that a package was built
        // which the table does not know.
        ASSERT_EQ(debs.size(), std::size(kRoles)) << pack.output;
    }
    // Asked for a single field, dpkg-deb prints its value alone with a line break after it, and
    // that break stays in the result.
    std::string field(const std::string& package, const std::string& name) {
        const CommandRun run =
            runCommand("dpkg-deb -f " + debs[package] + " " + name, dir.file("f.txt"));
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
};

// Each package holds its role's files under /usr and names what its programs
// link (dpkg-shlibdeps) and the font the game opens by path; the time service
// needs the C and C++ runtimes alone.
TEST_F(Package, EachPackageHoldsItsRoleAndNamesWhatItNeeds) {
    struct Expected {
        const char* package;
        // Both lists are matched as substrings of the Depends field, so "fonts-" stands for every
        // font package and "libcurl4" also fits longer names that contain it.
        std::vector<std::string> needs;
        std::vector<std::string> lacks;
        std::vector<std::string> files;
    };
    const std::vector<std::string> graphical = {"libsdl2", "libcurl4", "libsqlite3", "fonts-"};
    std::vector<Expected> table = {
        {"corvana",
         {"fonts-dejavu-core", "libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0",
          "libsqlite3-0", "libcurl4", "libsodium23", "libstdc++6"},
         {},
         {"./usr/games/corvana", "./usr/share/games/corvana/assets/art/lobby.json",
          "./usr/share/doc/corvana/copyright", "./usr/share/doc/corvana/changelog.gz",
          "./usr/share/man/man6/corvana.6.gz",
          "./usr/share/applications/" CORVANA_APP_ID ".desktop",
          "./usr/share/metainfo/" CORVANA_APP_ID ".metainfo.xml",
          "./usr/share/icons/hicolor/48x48/apps/" CORVANA_APP_ID ".png"}},
        {"corvana-timeservice",
         {"libc6", "libstdc++6"},
         {"libsodium", "libsdl2", "libcurl4", "libsqlite3", "fonts-"},
         {"./usr/sbin/corvana-timeservice", "./usr/share/man/man8/corvana-timeservice.8.gz",
          "./usr/lib/systemd/system/corvana-timeservice.service",
          "./usr/share/doc/corvana-timeservice/copyright",
          "./usr/share/doc/corvana-timeservice/changelog.gz"}},
        {"corvana-sim",
         {"libsodium23", "libstdc++6"},
         graphical,
         {"./usr/bin/corvana-sim", "./usr/share/man/man1/corvana-sim.1.gz",
          "./usr/share/doc/corvana-sim/copyright", "./usr/share/doc/corvana-sim/changelog.gz"}},
    };
#ifdef CORVANA_MPIEXEC
    // The launcher by name, the Open MPI library from the binary.
    table.push_back({"corvana-sim-mpi",
                     {"openmpi-bin", "libopenmpi3", "libstdc++6"},
                     graphical,
                     {"./usr/bin/corvana-sim-mpi", "./usr/share/man/man1/corvana-sim-mpi.1.gz",
                      "./usr/share/doc/corvana-sim-mpi/copyright",
                      "./usr/share/doc/corvana-sim-mpi/changelog.gz",
                      "./usr/share/doc/corvana-sim-mpi/examples/slurm-study.sh"}});
#endif
    // Shared by all packages of the table, so that a path seen in one is recognised in the next.
    std::set<std::string> everyFile;
    for (const Expected& expected : table) {
        // Read once for each package and searched for both lists.
        const std::string depends = field(expected.package, "Depends");
        for (const std::string& needed : expected.needs)
            EXPECT_NE(depends.find(needed), std::string::npos)
                << expected.package << " lacks " << needed << ": " << depends;
        for (const std::string& unneeded : expected.lacks)
            EXPECT_EQ(depends.find(unneeded), std::string::npos)
                << expected.package << " needs no " << unneeded << ": " << depends;
        const CommandRun contents =
            runCommand("dpkg-deb -c " + debs[expected.package], dir.file("c.txt"));
        ASSERT_EQ(contents.status, 0) << contents.output;
        // Each line of the listing ends with the path, so the added line break demands the whole
        // end of the name: "./usr/games/corvana" is not satisfied by a longer path that merely
        // starts that way.
        for (const std::string& file : expected.files)
            EXPECT_NE(contents.output.find(file + "\n"), std::string::npos)
                << expected.package << " lacks " << file;
        // No two packages hold the same file (dpkg would refuse the second).
        const CommandRun names = runCommand(
            "dpkg-deb --fsys-tarfile " + debs[expected.package] + " | tar -t | grep -v '/$'",
            dir.file("n.txt"));
        std::istringstream lines(names.output);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(everyFile.insert(line).second) << line << " is in two packages";
    }
    // The line break comes from dpkg-deb, as field() returns its output unchanged.
    EXPECT_EQ(field("corvana", "Section"), "games\n");

    // Prints the unit straight from the archive without unpacking it. Here the path must start
    // with /usr, whereas the installed copy tested above carries the temporary prefix.
    const CommandRun unit = runCommand("dpkg-deb --fsys-tarfile " + debs["corvana-timeservice"] +
                                           " | tar -xO ./usr/lib/systemd/system/"
                                           "corvana-timeservice.service",
                                       dir.file("u.txt"));
    EXPECT_EQ(keyOf(unit.output, "ExecStart"),
              "/usr/sbin/corvana-timeservice --port 8765 --bind 127.0.0.1");

    // The information dpkg-deb prints includes the names of the control files, among them the
    // maintainer scripts.
    const CommandRun control =
        runCommand("dpkg-deb -I " + debs["corvana-timeservice"], dir.file("i.txt"));
    for (const char* script : {"postinst", "prerm", "postrm"})
        EXPECT_NE(control.output.find(script), std::string::npos) << script;
}

// What Debian's package checker finds, pedantic hints included (a maintainer
// on a local host, a game outside /usr/games, a document it cannot read).
TEST_F(Package, LintianFindsNoErrorOrWarning) {
    // One run checks all packages together. Each path brings its own leading space, which also
    // parts the first from the options.
    std::string all;
    for (const auto& [name, deb] : debs) all += " " + deb;
    const CommandRun lintian =
        runCommand("lintian --pedantic --fail-on error,warning,pedantic" + all, dir.file("l.txt"));
    EXPECT_EQ(lintian.status, 0) << lintian.output;
}

// The package's maintainer scripts, run as dpkg runs them but on a root of
// their own (DPKG_ROOT), through install, an operator's `systemctl enable`,
// an upgrade, removal and purge.
TEST_F(Package, MaintainerScriptsKeepTheServiceDisabledAndLeaveNothingBehind) {
    const std::string root = dir.file("root");
    const std::string deb = debs["corvana-timeservice"];
    // The -x call unpacks the package's files below `root`, and -e puts its maintainer scripts
    // into "control", from where they are run by hand.
    const CommandRun unpack = runCommand(
        "dpkg-deb -x " + deb + " " + root + " && dpkg-deb -e " + deb + " " + dir.file("control"),
        dir.file("x.txt"));
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    // Sets the variables that dpkg would set for a script and passes the action as its arguments.
    // The output file is named after the script, so a later call replaces the output of an earlier
    // one.
    const auto script = [&](const std::string& name, const std::string& arguments) {
        const CommandRun run =
            runCommand("DPKG_ROOT=" + root +
                           " DPKG_MAINTSCRIPT_PACKAGE=corvana-timeservice "
                           "DPKG_MAINTSCRIPT_NAME=" +
                           name + " sh " + dir.file("control/" + name) + " " + arguments,
                       dir.file(name + ".txt"));
        EXPECT_EQ(run.status, 0) << name << " " << arguments << ": " << run.output;
    };
    const std::string unit = "corvana-timeservice.service";
    const std::string link = root + "/etc/systemd/system/multi-user.target.wants/" + unit;
    // symlink_status looks at the link itself. Following it would be wrong here, since the target
    // may be an absolute path, which would lead to the host's files and not to those below `root`.
    const auto linked = [&] { return fs::is_symlink(fs::symlink_status(link)); };

    // No version follows "configure", which is how a first installation differs from an upgrade.
    script("postinst", "configure");
    EXPECT_FALSE(linked()) << "installed disabled";
    // With --root, systemctl edits the links below that folder and needs no running service
    // manager.
    const CommandRun enable =
        runCommand("systemctl --root=" + root + " enable " + unit, dir.file("enable.txt"));
    ASSERT_EQ(enable.status, 0) << enable.output;
    ASSERT_TRUE(linked()) << enable.output;

    // The order of an upgrade: prerm of the old package, then postinst with the version configured
    // before. The same version stands on both sides, since there is only one package to test with.
    script("prerm", "upgrade " CORVANA_VERSION);
    script("postinst", "configure " CORVANA_VERSION);
    EXPECT_TRUE(linked()) << "an upgrade keeps the operator's choice";

    // Tests the link before the files are deleted, so it is prerm itself that has to take it away.
    script("prerm", "remove");
    EXPECT_FALSE(linked()) << "removal disables the service";
    // Comes between prerm and postrm as in a real removal, so postrm has to manage without the
    // package's files.
    fs::remove_all(root + "/usr");  // what dpkg removes: the package's own files
    script("postrm", "remove");
    script("postrm", "purge");
    // Empty folders may stay. The extra test for links is needed because is_directory follows
    // them, and a link to a folder would otherwise be passed over.
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory() || entry.is_symlink())
            left.push_back(fs::relative(entry.path(), root).string());
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // paths that were left.
    EXPECT_EQ(left, std::vector<std::string>{}) << "purge leaves no file of the package";
}

}  // namespace
}  // namespace corvana
