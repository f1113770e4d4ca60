#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestPlatform.h"

namespace corvana {
namespace {

// Runs the built game with the arguments; its output lands in a file.
struct GameRun {
    int status = -1;
    std::string output;
};

GameRun runGame(const test::TempDir& dir, const std::string& args) {
    const std::string out = dir.file("output.txt");
    const std::string command =
        std::string(CORVANA_BINARY_DIR "/corvana ") + args + " >" + out + " 2>&1";
    GameRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

std::string writeScript(const test::TempDir& dir, const std::string& text) {
    const std::string path = dir.file("script.txt");
    std::ofstream(path) << text;
    return path;
}

std::string headless(const test::TempDir& dir, const std::string& script,
                     const std::string& extra = "") {
    return "--headless --data-dir " + dir.file("data") + " --script " + script + " " + extra;
}

// Distinct colours of a PNG (capped), and its size.
struct Picture {
    int width = 0, height = 0;
    std::size_t colours = 0;
    std::vector<Uint32> pixels;
};

Picture load(const std::string& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.width = s->w;
    p.height = s->h;
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            p.pixels.push_back(row[x]);
            if (seen.size() < 4096) seen.insert(row[x]);
        }
    }
    p.colours = seen.size();
    SDL_FreeSurface(s);
    return p;
}

TEST(EndToEnd, HeadlessScriptWritesAScreenshotOfTheWindowSize) {
    test::TempDir dir;
    const std::string shot = dir.file("start.png");
    const std::string tree = dir.file("tree.json");
    const std::string script = writeScript(
        dir, "# the terminal after start-up\nwait 1500\nshot " + shot + "\ndump " + tree + "\n");
    const GameRun run = runGame(dir, headless(dir, script, "--window 1024x600 --seed 7"));
    ASSERT_EQ(run.status, 0) << run.output;

    const Picture p = load(shot);
    EXPECT_EQ(p.width, 1024);
    EXPECT_EQ(p.height, 600);
    EXPECT_GT(p.colours, 64u) << "a real screen has many colours";

    std::ifstream in(tree);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    EXPECT_EQ(json["name"], "stage");
    EXPECT_EQ(json["width"], 1024);
    ASSERT_FALSE(json["children"].empty());
    EXPECT_EQ(json["children"][0]["name"], "CorvanaSM");
    EXPECT_TRUE(std::filesystem::exists(dir.file("data/properties.db")))
        << "the data folder was used";
}

TEST(EndToEnd, SameScriptAndSeedGiveTheSamePicture) {
    test::TempDir one, two;
    const std::string text = "wait 700\nshot SHOT\n";
    auto go = [&](const test::TempDir& dir) {
        std::string s = text;
        s.replace(s.find("SHOT"), 4, dir.file("a.png"));
        const GameRun run = runGame(dir, headless(dir, writeScript(dir, s), "--seed 99"));
        EXPECT_EQ(run.status, 0) << run.output;
        return load(dir.file("a.png"));
    };
    const Picture a = go(one);
    const Picture b = go(two);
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
        const GameRun run = runGame(dir, headless(dir, writeScript(dir, c.text)));
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

struct BadOptions {
    const char* args;
    const char* message;
};

TEST(EndToEnd, BadOptionsPrintUsageAndExitTwo) {
    const std::vector<BadOptions> cases{
        {"--bogus", "unknown option \"--bogus\""},
        {"--seed 5", "--seed is only for scripted runs"},
        {"--script x.txt --seed -1", "--seed wants a whole number"},
        {"--window 100x100", "--window wants"},
        {"--window 1280", "--window wants"},
        {"--window 720x1280", "landscape"},
        {"--window 16384x9000", "--window wants"},
        {"--window 7681x4320", "--window wants"},
        {"--lang", "--lang needs a value"},
        {"--data-dir", "--data-dir needs a value"},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const GameRun run = runGame(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: corvana"), std::string::npos) << c.args;
    }
}

TEST(EndToEnd, CommandLineNamingWhatCannotBeUsedStopsWithStatusTwo) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("folder"));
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
        for (auto [from, to] : {std::pair<std::string, std::string>{"FOLDER", dir.file("folder")},
                                {"NOART", dir.file("no-art")},
                                {"SCRIPT", script}})
            if (const auto at = args.find(from); at != std::string::npos)
                args.replace(at, from.size(), to);
        const GameRun run = runGame(dir, "--headless --data-dir " + dir.file("data") + " " + args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << args << "\n" << run.output;
    }
}

TEST(EndToEnd, ScriptErrorShowsEveryByteOfTheLine) {
    test::TempDir dir;
    const std::string path = dir.file("nul.txt");
    std::ofstream(path, std::ios::binary) << std::string("wait 10\nfly\0away now\n", 21);
    const GameRun run = runGame(dir, headless(dir, path));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("script line 2: unknown action \"fly\\x00away\""), std::string::npos)
        << run.output;
}

TEST(EndToEnd, HelpAndVersion) {
    test::TempDir dir;
    const GameRun help = runGame(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    const GameRun version = runGame(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "corvana " CORVANA_VERSION "\n");
}

TEST(EndToEnd, DataFolderThatCannotBeMadeIsAClearError) {
    test::TempDir dir;
    std::ofstream(dir.file("file")) << "x";
    const std::string script = writeScript(dir, "wait 10\n");
    const GameRun run =
        runGame(dir, "--headless --data-dir " + dir.file("file/sub") + " --script " + script);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot create the data directory"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace corvana
