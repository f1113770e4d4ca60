#pragma once

// The committed scripted walks run in the real application, headless, each in a
// fresh folder of its own: the data, the dumps and the shots all land there.
// Helpers to run a walk (twice, to see that it gives the same screens), to
// read its dumps and to read the terminal record it left behind.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "account/Common.h"
#include "account/Terminal.h"
#include "platform/ManualEventLoop.h"
#include "platform/Random.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "registry/StandardGames.h"
#include "shell/GameRegistry.h"
#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

namespace corvana::test {

using nlohmann::json;

// The element at a "/"-separated path of names below `from`, each found at any depth.
inline const json& at(const json& from, const std::string& path) {
    static const json missing = json::object();
    const json* node = &from;
    std::stringstream parts(path);
    std::string name;
    while (node && std::getline(parts, name, '/')) node = findNode(*node, name);
    EXPECT_NE(node, nullptr) << "no element at " << path;
    return node ? *node : missing;
}

inline bool shown(const json& from, const std::string& path) {
    return at(from, path).value("shown", false);
}
inline int frame(const json& from, const std::string& path) {
    return at(from, path).value("frame", 0);
}
inline std::string text(const json& from, const std::string& path) {
    return at(from, path).value("text", "");
}
inline json children(const json& from, const std::string& path) {
    return at(from, path).value("children", json::array());
}
// A text field holding a whole number ("250", "15 X"); empty counts as 0.
inline int number(const json& from, const std::string& path) {
    return std::atoi(text(from, path).c_str());
}

// Which of the ten control buttons are lit, "1" per lit button from button 0.
inline std::string litButtons(const json& root) {
    std::string lit;
    for (int i = 0; i < 10; ++i)
        lit += frame(root, "ctrl_btn_" + std::to_string(i) + "/status_mc") == 2 ? '1' : '0';
    return lit;
}

// One scripted run in its own folder: data, dumps and shots all land there.
struct ScriptRun {
    TempDir dir;
    int status = -1;

    json dump(const std::string& name) const {
        const json tree = json::parse(slurp(dir.file(name)), nullptr, false);
        EXPECT_FALSE(tree.is_discarded()) << "no readable dump " << name << "\n"
                                          << slurp(dir.file("out.txt"));
        return tree.is_discarded() ? json::object() : tree;
    }
    std::vector<std::string> files(const std::string& extension) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().extension() == extension)
                names.push_back(entry.path().filename().string());
        return names;
    }
};

// A committed walk, by its path below tests/.
inline std::string scriptPath(const std::string& script) {
    return CORVANA_SOURCE_DIR "/tests/" + script;
}

// The seed a walk was made for, as its header comment gives it ("--seed N").
inline int seedOf(const std::string& script) {
    std::smatch found;
    const std::string body = slurp(scriptPath(script));
    if (!std::regex_search(body, found, std::regex("--seed ([0-9]+)"))) return -1;
    return std::stoi(found[1]);
}

// Runs the walk in the run's folder with its seed. The time service is given by
// `timeService`: by default a link the client refuses, so no peer on this machine can
// change the run; the language is fixed (English unless given) because artwork states
// follow it.
inline void runWalk(ScriptRun& r, const std::string& script,
                    const std::string& timeService = "none:", const std::string& language = "en") {
    const int seed = seedOf(script);
    ASSERT_GE(seed, 0) << script << " names no seed in its header";
    const std::string command =
        "cd " + r.dir.path() + " && " CORVANA_BINARY_DIR "/corvana --headless --lang " + language +
        " --time-service " + timeService + " --seed " + std::to_string(seed) + " --data-dir " +
        r.dir.file("data") + " --script " + scriptPath(script) + " >out.txt 2>&1";
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ASSERT_EQ(r.status, 0) << slurp(r.dir.file("out.txt"));
}

// Runs the walk twice, `prepare` readying each run's folder first; both runs must
// write the same dumps and the same shots.
template <class Prepare>
void runWalkTwice(ScriptRun& first, const std::string& script, const std::string& timeService,
                  Prepare prepare, std::size_t leastDumps, std::size_t leastShots) {
    ScriptRun second;
    prepare(first);
    prepare(second);
    ASSERT_NO_FATAL_FAILURE(runWalk(first, script, timeService));
    ASSERT_NO_FATAL_FAILURE(runWalk(second, script, timeService));
    const auto dumps = first.files(".json");
    EXPECT_GE(dumps.size(), leastDumps);
    for (const auto& name : dumps)
        EXPECT_TRUE(slurp(first.dir.file(name)) == slurp(second.dir.file(name)))
            << name << " differs between runs";
    const auto shots = first.files(".png");
    EXPECT_GE(shots.size(), leastShots);
    for (const auto& name : shots) {
        EXPECT_GT(std::filesystem::file_size(first.dir.file(name)), 10000u)
            << name << " is a real picture";
        EXPECT_TRUE(slurp(first.dir.file(name)) == slurp(second.dir.file(name)))
            << name << " differs between runs";
    }
}

inline void runWalkTwice(ScriptRun& first, const std::string& script) {
    runWalkTwice(
        first, script, "none:", [](ScriptRun&) {}, 5, 4);
}

// Runs fn on an open SQLite store of the run's data folder (the platform's own
// store), waiting for every statement it issues.
template <class Fn>
void withStore(const ScriptRun& r, Fn fn) {
    ManualEventLoop loop;
    std::filesystem::create_directories(r.dir.file("data"));
    SqliteDatabase database(loop);
    database.open(r.dir.file("data/properties.db"),
                  [](bool ok, const std::string& error) { EXPECT_TRUE(ok) << error; });
    fn(database);
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (database.inFlight() > 0 && std::chrono::steady_clock::now() < cap) {
        loop.runPending();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    database.drain();
    loop.runPending();
}

// Writes the terminal record into the run's data folder before the run.
inline void storeRecord(const ScriptRun& r, const std::string& record) {
    withStore(r, [&record](SqliteDatabase& database) {
        database.execute(
            "CREATE TABLE IF NOT EXISTS properties (name TEXT PRIMARY KEY, value TEXT)",
            [](bool ok, const std::string& error) { EXPECT_TRUE(ok) << error; });
        database.upsertValue("properties", "cvn_terminal_data", record,
                             [](bool ok, const std::string& error) { EXPECT_TRUE(ok) << error; });
    });
}

// The terminal record the run left in its data folder.
inline std::optional<std::string> storedRecord(const ScriptRun& r) {
    std::optional<std::string> row;
    withStore(r, [&row](SqliteDatabase& database) {
        database.selectValue(
            "properties", "cvn_terminal_data",
            [&row](bool ok, const std::string& error, std::optional<std::string> value) {
                EXPECT_TRUE(ok) << error;
                row = std::move(value);
            });
    });
    return row;
}

// The balance in chips of the terminal record the run left behind.
inline std::optional<int> storedCredits(const ScriptRun& r) {
    const std::optional<std::string> row = storedRecord(r);
    if (!row) return std::nullopt;
    // The account's game records draw their gamble cards when built.
    Xoshiro256 generator(1);
    Common::useRandomSource(&generator);
    const Terminal terminal(
        row, [](const std::string&) {}, standardGames().recordMakers());
    Common::useRandomSource(nullptr);
    return terminal.credits() / terminal.denomination;
}

}  // namespace corvana::test
