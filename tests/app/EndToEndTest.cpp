/*
 * Runs the built game through a shell command and judges it from outside, by exit status, printed
 * output, and the pictures, stage dumps and data folders it leaves. A test makes its own TempDir,
 * usually writes a script there, composes the arguments and checks the status before it looks at
 * files, which mean nothing if the run failed. The tests share no state, so their order is free.
 * Three statuses are told apart: 0 for a run that did what was asked, 2 for a command line, script
 * or assets folder that cannot be used, 1 for surroundings that stop the start, such as no display
 * or a data folder that cannot be made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// Runs the built game with the arguments; its output lands in a file.
test::CommandRun runGame(const test::TempDir& dir, const std::string& args) {
    // The arguments are pasted into a shell command as they are, so a caller can pass an empty
    // value as '' but has to quote whatever the shell would split. Runs in one TempDir share
    // output.txt, so read the returned output, not the file.
    return test::runCommand(std::string(CORVANA_BINARY_DIR "/corvana ") + args,
                            dir.file("output.txt"));
}

// The name is fixed, so a second call in the same TempDir replaces the first script. The stream is
// a temporary that closes at the end of its statement, so the text is on disk before the path is
// returned.
std::string writeScript(const test::TempDir& dir, const std::string& text) {
    const std::string path = dir.file("script.txt");
    std::ofstream(path) << text;
    return path;
}

// Keeps the data folder inside the TempDir, so a run neither sees nor changes a real player's
// data. Paths go in unquoted and must hold no spaces.
std::string headless(const test::TempDir& dir, const std::string& script,
                     const std::string& extra = "") {
    return "--headless --data-dir " + dir.file("data") + " --script " + script + " " + extra;
}

using test::loadPicture;
using test::Picture;

TEST(EndToEnd, HeadlessScriptWritesAScreenshotOfTheWindowSize) {
    test::TempDir dir;
    const std::string shot = dir.file("start.png");
    const std::string tree = dir.file("tree.json");
    const std::string script = writeScript(
        dir, "# the terminal after start-up\nwait 1500\nshot " + shot + "\ndump " + tree + "\n");
    const test::CommandRun run = runGame(dir, headless(dir, script, "--window 1024x600 --seed 7"));
    ASSERT_EQ(run.status, 0) << run.output;

    const Picture p = loadPicture(shot);
    EXPECT_EQ(p.width, 1024);
    EXPECT_EQ(p.height, 600);
    // A blank or flat frame would have the right size too; the count of colours rules it out.
    EXPECT_GT(p.colours, 64u) << "a real screen has many colours";

    std::ifstream in(tree);
    // With exceptions turned off, a broken or missing dump gives a discarded value, which the next
    // line turns into a plain test failure.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    EXPECT_EQ(json["name"], "stage");
    EXPECT_EQ(json["width"], 1024);
    // A missing "children" key reads as null, which also counts as empty, so the test stops here
    // before it indexes the first child.
    ASSERT_FALSE(json["children"].empty());
    EXPECT_EQ(json["children"][0]["name"], "CorvanaSM");
    EXPECT_TRUE(std::filesystem::exists(dir.file("data/properties.db")))
        << "the data folder was used";
}

// The limits are read from the README instead of being repeated here, so changing either the text
// or the game alone makes this fail. Rewording that table row breaks the pattern and needs a
// change here as well.
TEST(EndToEnd, TheWindowBoundsTheReadmeGivesAreTheOnesTheGameKeeps) {
    // "`--window WxH` | window size, from 480x270 to 7680x4320 (default 1280x720)"
    std::ifstream readme(CORVANA_SOURCE_DIR "/README.md");
    // The empty braces are the end-of-stream iterator. An unreadable README gives an empty text,
    // which the search below reports.
    const std::string text((std::istreambuf_iterator<char>(readme)), {});
    const std::regex row(R"(\| `--window WxH` \| window size, from (\d+)x(\d+) to (\d+)x(\d+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, row)) << "the README's command-line table";
    const int minW = std::stoi(m[1]), minH = std::stoi(m[2]);
    const int maxW = std::stoi(m[3]), maxH = std::stoi(m[4]);
    auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };

    test::TempDir dir;
    const std::string shot = dir.file("small.png");
    const std::string script = writeScript(dir, "wait 500\nshot " + shot + "\n");
    const test::CommandRun run =
        runGame(dir, headless(dir, script, "--window " + size(minW, minH) + " --seed 1"));
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture p = loadPicture(shot);
    EXPECT_EQ(p.width, minW) << "the smallest window opens at that size";
    EXPECT_EQ(p.height, minH);
    // Each size breaks one bound by a single pixel: with 480x270 to 7680x4320 these are 479x270,
    // 480x269, 7681x4320 and 7680x4321.
    for (const std::string& outside :
         {size(minW - 1, minH), size(minW, minH - 1), size(maxW + 1, maxH), size(maxW, maxH + 1)}) {
        // Neither --headless nor a script is given, because the size has to be refused before
        // either matters.
        const test::CommandRun refused = runGame(dir, "--window " + outside);
        EXPECT_EQ(refused.status, 2) << outside;
        EXPECT_NE(refused.output.find("between " + size(minW, minH) + " and " + size(maxW, maxH)),
                  std::string::npos)
            << outside << "\n"
            << refused.output;
    }
}

// Each run gets its own folder, so the second cannot pick up data stored by the first; the scripts
// differ only in the path of the picture.
TEST(EndToEnd, SameScriptAndSeedGiveTheSamePicture) {
    test::TempDir one, two;
    const std::string text = "wait 700\nshot SHOT\n";
    auto go = [&](const test::TempDir& dir) {
        std::string s = text;
        // The search is case-sensitive, so it passes over the action "shot" and finds the
        // placeholder.
        s.replace(s.find("SHOT"), 4, dir.file("a.png"));
        const test::CommandRun run = runGame(dir, headless(dir, writeScript(dir, s), "--seed 99"));
        EXPECT_EQ(run.status, 0) << run.output;
        return loadPicture(dir.file("a.png"));
    };
    const Picture a = go(one);
    const Picture b = go(two);
    // No --window is given, so this is the default size. It also keeps two pictures that failed to
    // load from passing as equal.
    ASSERT_EQ(a.pixels.size(), 1280u * 720u);
    EXPECT_TRUE(a.pixels == b.pixels);
}

struct BadScript {
    const char* text;
    const char* message;
};

TEST(EndToEnd, BadScriptEndsWithStatusTwoNamingTheLine) {
    const std::vector<BadScript> cases{
        {"wait 10\nfly away\n", "script line 2: unknown action \"fly\""},
        {"wait 10\n\ntap screen_mc/no_such_mc\n",
         "script line 3: no element at \"screen_mc/no_such_mc\""},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const test::CommandRun run = runGame(dir, headless(dir, writeScript(dir, c.text)));
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// The message is a fragment looked for anywhere in the output. The next test uses this type too,
// with placeholders in args.
struct BadOptions {
    const char* args;
    const char* message;
};

TEST(EndToEnd, BadOptionsPrintUsageAndExitTwo) {
    // Near neighbours take different paths: an empty value after a space is "needs a value", while
    // nothing after the equals sign is a missing argument. 720x1280 lies within the limits for
    // width and height, so it reaches the landscape check.
    const std::vector<BadOptions> cases{
        {"--bogus", "corvana: The following argument was not expected: --bogus"},
        {"stray", "The following argument was not expected: stray"},
        {"--fullscreen=maybe", "--fullscreen"},
        {"--seed 5", "--seed is only for scripted runs"},
        {"--script x.txt --seed -1", "--seed wants a whole number"},
        {"--window 100x100", "--window wants"},
        {"--window 1280", "--window wants"},
        {"--window 720x1280", "landscape"},
        {"--window 16384x9000", "--window wants"},
        {"--window 7681x4320", "--window wants"},
        {"--lang", "--lang: 1 required CODE missing"},
        {"--data-dir", "--data-dir: 1 required DIR missing"},
        {"--data-dir ''", "--data-dir needs a value"},
        {"--data-dir=", "--data-dir: 1 required DIR missing"},
        {"--window=720x1280", "landscape"},
        {"--renderer=gpu", "--renderer wants auto, software or accelerated, not \"gpu\""},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const test::CommandRun run = runGame(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: corvana"), std::string::npos) << c.args;
    }
}

TEST(EndToEnd, CommandLineNamingWhatCannotBeUsedStopsWithStatusTwo) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("folder"));
    // This folder exists and has content, but no artwork, unlike FOLDER/missing, which does not
    // exist at all.
    std::filesystem::create_directories(dir.file("no-art/sounds"));
    const std::string script = writeScript(dir, "wait 10\n");
    const std::vector<BadOptions> cases{
        {"--script FOLDER", "is a folder, not a file"},
        {"--script FOLDER/missing.txt", "cannot read the script"},
        {"--assets NOART --script SCRIPT", "no artwork in"},
        {"--assets FOLDER/missing --script SCRIPT", "no artwork in"},
    };
    for (const auto& c : cases) {
        std::string args = c.args;
        // Replaces the first occurrence of each placeholder, so "--script FOLDER/missing.txt"
        // becomes a path below the real folder. The capitals keep SCRIPT from matching the option
        // --script.
        for (auto [from, to] : {std::pair<std::string, std::string>{"FOLDER", dir.file("folder")},
                                {"NOART", dir.file("no-art")},
                                {"SCRIPT", script}})
            if (const auto at = args.find(from); at != std::string::npos)
                args.replace(at, from.size(), to);
        const test::CommandRun run =
            runGame(dir, "--headless --data-dir " + dir.file("data") + " " + args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << args << "\n" << run.output;
    }
}

TEST(EndToEnd, ScriptErrorShowsEveryByteOfTheLine) {
    test::TempDir dir;
    const std::string path = dir.file("nul.txt");
    // The length is given because a plain literal would end at the zero byte: 8 bytes for the
    // first line, then 3 + 1 + 4 + 4 + 1 for the second, 21 in all.
    std::ofstream(path, std::ios::binary) << std::string("wait 10\nfly\0away now\n", 21);
    const test::CommandRun run = runGame(dir, headless(dir, path));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("script line 2: unknown action \"fly\\x00away\""), std::string::npos)
        << run.output;
}

// The version output is compared whole, so nothing else may be printed with it. The last check
// uses --seed without a script, which is refused on its own but must not get in the way of --help.
TEST(EndToEnd, HelpAndVersion) {
    test::TempDir dir;
    const test::CommandRun help = runGame(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    const test::CommandRun version = runGame(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "corvana " CORVANA_VERSION "\n");
    EXPECT_EQ(runGame(dir, "-h").output, help.output);
    // Help and version go before whatever else the line holds.
    EXPECT_EQ(runGame(dir, "--seed 5 --help").status, 0);
}

TEST(EndToEnd, OptionValuesFollowAnEqualsSignOrComeNext) {
    test::TempDir dir;
    const std::string script = writeScript(dir, "wait 10\n");
    const char* forms[] = {"--data-dir=%D --script=%S --seed=3 --lang=de --window=1024x576",
                           "--data-dir %D --script %S --seed 3 --lang de --window 1024x576"};
    for (std::size_t i = 0; i < std::size(forms); ++i) {
        std::string args = std::string("--headless --mute ") + forms[i];
        // A folder for each form, so that the check below cannot be met by the one the previous
        // form made.
        const std::string data = dir.file("data-" + std::to_string(i));
        args.replace(args.find("%D"), 2, data);
        args.replace(args.find("%S"), 2, script);
        const test::CommandRun run = runGame(dir, args);
        EXPECT_EQ(run.status, 0) << args << "\n" << run.output;
        EXPECT_TRUE(std::filesystem::is_directory(data)) << args;
    }
}

TEST(EndToEnd, DataFolderThatCannotBeMadeIsAClearError) {
    test::TempDir dir;
    // A regular file stands where a parent folder is needed, so creation fails whatever rights the
    // test runs with.
    std::ofstream(dir.file("file")) << "x";
    const std::string script = writeScript(dir, "wait 10\n");
    const test::CommandRun run =
        runGame(dir, "--headless --data-dir " + dir.file("file/sub") + " --script " + script);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot create the data directory"), std::string::npos) << run.output;
}

// An empty DISPLAY has to count as none, just like an unset one.
TEST(EndToEnd, WithoutADisplayAWindowedRunSaysSoInOneLine) {
    const struct {
        const char* environment;
        int status;
    } cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 1},
        {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=", 1},
        // A driver asked for by name is what the user wants.
        {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        test::TempDir dir;
        const std::string script = writeScript(dir, "wait 10\n");
        // Calls runCommand directly because the env prefix has to come before the program's name,
        // where runGame puts nothing.
        const test::CommandRun run = test::runCommand(
            std::string(c.environment) + " " CORVANA_BINARY_DIR "/corvana --mute --data-dir " +
                dir.file("data") + " --script " + script,
            dir.file("output.txt"));
        EXPECT_EQ(run.status, c.status) << run.output;
        const bool told = run.output.find("corvana: no display: set DISPLAY or use --headless\n") !=
                          std::string::npos;
        // Checks both ways: the message is there when the start fails and absent when the named
        // driver lets it succeed.
        EXPECT_EQ(told, c.status != 0) << run.output;
    }
}

struct BadAssets {
    const char* folder;  // below the test's folder
    const char* message;
};

// A bad --assets folder stops the game before a window opens or the data
// folder is touched; it never falls back on another folder.
TEST(EndToEnd, UnusableAssetsFolderStopsWithOneMessageNamingIt) {
    // The first folder is never created. The last holds a readable manifest, but with no classes
    // in it, and so gets a message of its own.
    const std::vector<BadAssets> cases{
        {"missing", "no such folder"},
        {"file", "not a folder"},
        {"empty", "holds no art folder with manifests"},
        {"noManifests", "holds no art folder with manifests"},
        {"noClasses", "(no manifests with classes below its art/)"},
    };
    test::TempDir dir;
    std::ofstream(dir.file("file")) << "x";
    std::filesystem::create_directories(dir.file("empty"));
    std::filesystem::create_directories(dir.file("noManifests/art/sub"));
    std::ofstream(dir.file("noManifests/art/sub/readme.txt")) << "x";
    std::filesystem::create_directories(dir.file("noClasses/art"));
    std::ofstream(dir.file("noClasses/art/empty.json")) << "{}";
    const std::string script = writeScript(dir, "wait 10\n");
    for (const auto& c : cases) {
        const std::string folder = dir.file(c.folder);
        const test::CommandRun run = runGame(dir, "--headless --assets " + folder + " --data-dir " +
                                                      dir.file("data") + " --script " + script);
        EXPECT_EQ(run.status, 2) << c.folder << "\n" << run.output;
        EXPECT_NE(run.output.find(folder), std::string::npos) << c.folder << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.folder << "\n" << run.output;
        EXPECT_EQ(run.output.find("of the build tree"), std::string::npos)
            << "only the folder given is tried\n"
            << run.output;
        // The data folder's path is shared by all the cases, so one run that created it would fail
        // this check for the later ones too.
        EXPECT_FALSE(std::filesystem::exists(dir.file("data"))) << c.folder;
    }
}

}  // namespace
}  // namespace corvana
