#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

// The status stays -1 when the tool could not be started or did not exit by itself, so it can be
// mistaken for none of the codes 0, 1 and 2 that the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line, keeping its standard output, error and exit status.
ToolRun runCommandLine(const std::string& line) {
    static TempDir dir("corvana-sim-test-");
    const std::string errFile = dir.file("stderr.txt");
    const std::string command = line + " 2>" + errFile;
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

ToolRun runTool(const std::string& arguments) {
    return runCommandLine(std::string(CORVANA_BINARY_DIR "/corvana-sim ") + arguments);
}

// Parsing with exceptions turned off gives a discarded value for text that is not JSON. The status
// check is an EXPECT because ASSERT needs a function returning void; a caller therefore still gets
// a value after a failed run.
nlohmann::json parsed(const ToolRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out, nullptr, false);
}

TEST(CorvanaSim, LineGivesWinSymbolAndLength) {
    // In the first case the three 6s count towards the 3s, giving symbol 3 at length 5. Symbol -1
    // with length 0 is the answer for no win. In the last case the three 4s stand on the last
    // three reels and still pay.
    const std::pair<const char*, const char*> cases[] = {
        {"line 52 6 6 6 3 3", R"({"win":100,"symbol":3,"length":5})"},
        {"line 52 8 8 8 8 8", R"({"win":0,"symbol":-1,"length":0})"},
        {"line 58 7 7 7 7 7", R"({"win":10000,"symbol":7,"length":5})"},
        {"line 55 1 2 4 4 4", R"({"win":20,"symbol":4,"length":3})"},
    };
    for (const auto& [arguments, expected] : cases) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
        // Comparing the raw text also fixes the order of the keys, the absence of spaces and the
        // final newline.
        EXPECT_EQ(run.out, std::string(expected) + "\n") << arguments;
    }
}

// After the game and the number of lines come fifteen symbols, reel by reel and three to a reel
// from the top: 3 0 8 is reel 0, 3 1 0 is reel 1, and so on. Symbol 8 thus stands on reels 0, 2
// and 4.
TEST(CorvanaSim, WinGivesTheResultAndEachPlayedLine) {
    // Top row 3 3 3 0 1 pays on line 2; bonus symbols on reels 0, 2 and 4.
    const ToolRun run = runTool("win 52 3 3 0 8 3 1 0 3 2 8 0 4 2 8 5 0");
    const nlohmann::json j = parsed(run);
    // A discarded value is no object and the lookups below would throw, so the test ends here with
    // the raw output in its message.
    ASSERT_FALSE(j.is_discarded()) << run.out;
    EXPECT_EQ(j["win"], 10);
    EXPECT_EQ(j["lines"], nlohmann::json::parse("[0,10,0]"));
    EXPECT_EQ(j["bonus"], 3);
}

TEST(CorvanaSim, RunReportsAFreshAccountsSession) {
    const ToolRun run =
        runTool("run 52 --spins 20000 --session-spins 5000 --lines 5 --bet 2 --seed 7 --json");
    const nlohmann::json j = parsed(run);
    ASSERT_FALSE(j.is_discarded()) << run.out;
    EXPECT_EQ(j["spins"], 20000);
    EXPECT_EQ(j["total_bet"].get<double>(), 20000.0 * 5 * 2);
    const double rtp = j["rtp"].get<double>();
    EXPECT_DOUBLE_EQ(rtp, j["total_win"].get<double>() / j["total_bet"].get<double>());
    EXPECT_GT(rtp, 0.2);
    EXPECT_LT(rtp, 1.5);
    EXPECT_LE(j["rtp_ci95"][0].get<double>(), rtp);
    EXPECT_GE(j["rtp_ci95"][1].get<double>(), rtp);
    EXPECT_NEAR(j["forced_null_share"].get<double>(), 1 - 95.0 / 163, 0.02);
    EXPECT_GT(j["hit_frequency"].get<double>(), 0.0);
    EXPECT_LT(j["hit_frequency"].get<double>(), 1.0);
    EXPECT_GT(j["spins_per_second"].get<double>(), 0.0);
    EXPECT_EQ(j["bonus_rounds"], "played");
    // The bonus rounds' wins are part of the total and of the return.
    const double bonusWin = j["bonus_win"].get<double>();
    EXPECT_GT(bonusWin, 0.0);
    EXPECT_LT(bonusWin, j["total_win"].get<double>());
    EXPECT_DOUBLE_EQ(j["bonus_rtp"].get<double>(), bonusWin / j["total_bet"].get<double>());
    EXPECT_NEAR(j["bonus_average_total_bets"].get<double>(),
                bonusWin / (j["bonus_frequency"].get<double>() * 20000) / 10, 1e-9);
    // The budget: 20000 plus each bet's share minus each win, in account units, the
    // mean over the four sessions.
    EXPECT_EQ(j["session_count"], 4);
    const double expectedBudget =
        20000 + (j["total_bet"].get<double>() * 10 * 0.95 - j["total_win"].get<double>() * 10) / 4;
    EXPECT_NEAR(j["final_budget"].get<double>(), expectedBudget, 1e-6 * expectedBudget);
}

TEST(CorvanaSim, ASeedReproducesTheReportAndSessionsDiffer) {
    auto withoutTiming = [](nlohmann::json j) {
        j.erase("seconds");
        j.erase("spins_per_second");
        return j;
    };
    const auto a =
        parsed(runTool("run 58 --spins 15000 --session-spins 5000 --threads 3 --seed 11 --json"));
    const auto b =
        parsed(runTool("run 58 --spins 15000 --session-spins 5000 --threads 3 --seed 11 --json"));
    const auto c =
        parsed(runTool("run 58 --spins 15000 --session-spins 5000 --threads 3 --seed 12 --json"));
    ASSERT_FALSE(a.is_discarded() || b.is_discarded() || c.is_discarded());
    EXPECT_EQ(withoutTiming(a), withoutTiming(b));
    EXPECT_NE(withoutTiming(a)["total_win"], withoutTiming(c)["total_win"]);
    EXPECT_EQ(a["spins"], 15000);
    const auto budgets = a["final_budgets"];
    ASSERT_EQ(budgets.size(), 3u);
    EXPECT_NE(budgets[0], budgets[1]);  // independent sessions
}

TEST(CorvanaSim, ATightBudgetHoldsWinsBack) {
    // A negative starting budget: the first spins cannot pay any line win.
    const auto j = parsed(runTool("run 55 --spins 10 --budget -100000 --json"));
    ASSERT_FALSE(j.is_discarded());
    // The total includes bonus wins, so zero means that no bonus paid during these ten spins
    // either.
    EXPECT_EQ(j["total_win"], 0);
    EXPECT_EQ(j["largest_win"], 0);
}

TEST(CorvanaSim, TextReportGivesTheBonusReturn) {
    const ToolRun run = runTool("run 52 --spins 1000");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("return to player"), std::string::npos);
    EXPECT_NE(run.out.find("bonus return"), std::string::npos);
}

TEST(CorvanaSim, BadArgumentsPrintUsageAndExitWithTwo) {
    const char* cases[] = {
        "",
        "spin 52",
        "line 53 1 1 1 1 1",
        "line 52 1 1 1 1",
        "line 52 1 1 1 1 1 1",
        "line 52 1 1 9 1 1",
        "line 52 1 1 -1 1 1",
        "line 52 1 1 x 1 1",
        "line 48 1 1 1 1 10",
        "line 32 1 1 1 1 13",
        "line 32 1 1 1 1 -1",
        "win 52 9 1 2 3",
        "win 52 10 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2",
        "win 52 0 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2",
        "win 52 9 0 1 2 0 1 2 0 1 2 0 1 2 0 1 12",
        "run 99",
        "run",
        "run 52 --spins",
        "run 52 --spins ten",
        "run 52 --spins 0",
        "run 52 --lines 10",
        "run 52 --bet 0",
        "run 52 --budget abc",
        "run 52 --threads -1",
        "run 52 --spins 1.5",
        "run 52 --spins 1__000",
        "run 52 --spins 10X",
        "run 52 --json --csv",
        "par 48 --json --csv",
        "run 52 --seed -1",
        "run 52 --fast",
        "run 48 --shard 0/4",
        "run 48 --shard 5/4",
        "run 48 --shard 2",
        "run 48 --shard 1/x",
        "win 48 9 0 1 2 0 1 2 0 1 2 0 1 2 0 1 10",
        "win 32 9 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 --expanding 3",
        "win 48 9 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 --expanding 9",
        "win 48 9 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 --expanding",
        "win 48 9 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 --wild 3",
        "merge",
        "merge --json",
        "par",
        "par 99",
        "par 48 --lines 0",
        "par 48 --bet",
        "par 48 --spins ten",
        "par 48 --shard 1/2",
    };
    for (const char* arguments : cases) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 2) << "'" << arguments << "'";
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << "'" << arguments << "'";
        EXPECT_TRUE(run.out.empty()) << "'" << arguments << "'";
    }
}

// A game id the registry holds no row for is refused by every command that takes a game,
// naming it, and never played as another game.
TEST(CorvanaSim, AGameWithoutARegistryRowIsRefusedByName) {
    const char* cases[] = {
        "line 61 1 1 1 1 1",
        "win 61 9 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2",
        "run 61 --spins 10",
        "par 61",
        "par 0",
    };
    for (const char* arguments : cases) {
        const ToolRun run = runTool(arguments);
        const std::string id = std::string(arguments).substr(std::string(arguments).find(' ') + 1);
        EXPECT_EQ(run.status, 2) << "'" << arguments << "'";
        EXPECT_NE(run.err.find("no game " + id.substr(0, id.find(' ')) + " in the game registry"),
                  std::string::npos)
            << "'" << arguments << "': " << run.err;
        EXPECT_TRUE(run.out.empty()) << "'" << arguments << "'";
    }
}

// Every option of run and par, in any order, reaches the report it shapes; a problem
// names the option it is about.
TEST(CorvanaSim, EveryOptionOfRunAndParReachesItsReport) {
    const nlohmann::json run = parsed(
        runTool("run 48 --shard 1/2 --json --bet 2 --threads 2 --lines 5 --budget=5000 --seed 3 "
                "--spins 1_400 --session-spins 0.7k"));
    EXPECT_EQ(run["game"], 48);
    EXPECT_EQ(run["lines"], 5);
    EXPECT_EQ(run["bet"], 2);
    EXPECT_EQ(run["budget"], 5000.0);
    EXPECT_EQ(run["seed"], 3);
    EXPECT_EQ(run["threads"], 2);
    EXPECT_EQ(run["shard"], "1/2");
    EXPECT_EQ(run["spins"], 1400) << "1400 spins in all";
    EXPECT_EQ(run["session_spins"], 700);
    EXPECT_EQ(run["session_count"], 2);
    EXPECT_EQ(run["total_bet"], 1400.0 * 5 * 2);

    const nlohmann::json par = parsed(runTool("par 32 --bet 4 --json --lines 3"));
    EXPECT_EQ(par["game"], 32);
    EXPECT_EQ(par["lines"], 3);
    EXPECT_EQ(par["bet"], 4);

    const std::pair<const char*, const char*> problems[] = {
        {"run 52 --spins 0", "--spins: Value 0 not in range"},
        {"run 52 --spins ten", "--spins: not a count"},
        {"run 52 --json --threads", "--threads: 1 required"},
        {"run 52 --fast 1", "not expected: 1 --fast"},
        {"par 48 --lines 12", "--lines: Value 12 not in range"},
        {"par 48 --shard 1", "not expected: 1 --shard"},
        {"run 48 --shard 3/2", "--shard: not K/N"},
    };
    for (const auto& [arguments, problem] : problems) {
        const ToolRun bad = runTool(arguments);
        EXPECT_EQ(bad.status, 2) << arguments;
        EXPECT_NE(bad.err.find(problem), std::string::npos) << arguments << ": " << bad.err;
    }
}

TEST(CorvanaSim, BookLinesAndResultsInBetsPerLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"line 48 9 9 3 3 5", R"({"win":40,"symbol":3,"length":4})"},
        {"line 48 9 9 9 9 9", R"({"win":5000,"symbol":9,"length":5})"},
        {"line 32 11 11 3 3 3", R"({"win":200,"symbol":3,"length":5})"},
        {"line 32 12 12 12 1 1", R"({"win":0,"symbol":-1,"length":0})"},
        // Three books on reels 2 to 4 and no line: the scatter alone.
        {"win 48 9 0 1 2 3 4 0 9 1 2 1 9 2 2 3 9",
         R"({"win":18,"lines":[0,0,0,0,0,0,0,0,0],"scatter":18,"expansion":0,"bonus":3})"},
        // Five books on line 1 with line 1 played alone.
        {"win 48 1 0 9 1 1 9 2 2 9 3 3 9 4 4 9 0",
         R"({"win":5200,"lines":[5000],"scatter":200,"expansion":0,"bonus":5})"},
        // Symbol 3 on reels 0, 2 and 4 expanding.
        {"win 48 9 3 1 2 0 4 5 1 3 2 0 1 2 4 0 3 --expanding 3",
         R"({"win":45,"lines":[0,0,0,0,0,0,0,0,0],"scatter":0,"expansion":45,"bonus":0})"},
        {"win 32 3 0 1 2 3 4 0 12 1 2 1 12 2 2 3 4",
         R"({"win":6,"lines":[0,0,0],"scatter":6,"expansion":0,"bonus":2})"},
    };
    for (const auto& [arguments, expected] : cases) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
        EXPECT_EQ(run.out, std::string(expected) + "\n") << arguments;
    }
}

TEST(CorvanaSim, BookRunsPlayTheFreeGamesThrough) {
    for (const char* game : {"48", "32"}) {
        SCOPED_TRACE(game);
        const nlohmann::json j =
            parsed(runTool(std::string("run ") + game +
                           " --spins 80000 --session-spins 40000 --threads 2 --seed 5 --json"));
        ASSERT_FALSE(j.is_discarded());
        EXPECT_EQ(j["spins"], 80000);
        const double totalBet = j["total_bet"].get<double>();
        EXPECT_EQ(totalBet, 80000.0 * 9);
        // Base game and free games make the whole return.
        EXPECT_NEAR(j["base_rtp"].get<double>() + j["bonus_rtp"].get<double>(),
                    j["rtp"].get<double>(), 1e-12);
        EXPECT_GT(j["bonus_win"].get<double>(), 0.0);
        // Every bonus plays at least one award's free games.
        const int award = std::string(game) == "48" ? 10 : 15;
        const double bonuses = j["bonus_frequency"].get<double>() * 80000;
        EXPECT_GE(j["free_games_played"].get<double>(), award * bonuses - 1e-6);
        EXPECT_NEAR(j["free_games_per_bonus"].get<double>() * bonuses,
                    j["free_games_played"].get<double>(), 1e-6);
        EXPECT_NEAR(j["retrigger_rate"].get<double>() * j["free_games_played"].get<double>(),
                    j["retriggers"].get<double>(), 1e-6);
        // The budget of each session: 20000 plus each bet's share minus each win.
        double budgets = 0;
        for (const auto& b : j["final_budgets"]) budgets += b.get<double>();
        EXPECT_NEAR(budgets, 2 * 20000 + totalBet * 10 * 0.95 - j["total_win"].get<double>() * 10,
                    1e-6 * budgets);
    }
}

TEST(CorvanaSim, ABookBudgetBelowZeroPaysNothingInAllDraws) {
    // Each bet raises the budget by 85.5 units: it stays below zero.
    const nlohmann::json j = parsed(runTool("run 32 --spins 20 --budget -100000 --json"));
    ASSERT_FALSE(j.is_discarded());
    // Twenty bets add 20 x 85.5 = 1710 units, so the budget is still at -98290 after the last
    // spin.
    EXPECT_EQ(j["total_win"], 0);
    // The spins the null share did not decide fell back after their last attempt.
    EXPECT_NEAR(j["budget_null_share"].get<double>() + j["forced_null_share"].get<double>(), 1,
                1e-12);
}

// The file stream is a temporary, closed and flushed at the end of its statement, so the tool
// finds the whole text once the path is returned. A name used twice in one process replaces the
// earlier file.
std::string writeFile(const std::string& name, const std::string& text) {
    static TempDir dir("corvana-sim-reports-");
    const std::string path = dir.file(name);
    std::ofstream(path) << text;
    return path;
}

// Removes timing and the shard label, which tell how the spins were run and not what they gave.
// Erasing a key that is absent does nothing, so reports without a shard can pass through too.
nlohmann::json withoutTiming(nlohmann::json j) {
    for (const char* key : {"seconds", "spins_per_second", "shard"}) j.erase(key);
    return j;
}

TEST(CorvanaSim, FourShardsMergeIntoTheRunOfTheirStreams) {
    // Shard K of 4 plays stream K - 1, as session K - 1 of one run of four
    // sessions does: the merge is that run, sum for sum.
    std::string files;
    for (int k = 1; k <= 4; ++k) {
        const ToolRun shard =
            runTool("run 48 --spins 30000 --session-spins 30000 --seed 9 --json --shard " +
                    std::to_string(k) + "/4");
        ASSERT_EQ(shard.status, 0) << shard.err;
        EXPECT_EQ(nlohmann::json::parse(shard.out)["shard"], std::to_string(k) + "/4");
        files += " " + writeFile("shard" + std::to_string(k) + ".json", shard.out);
    }
    const nlohmann::json merged = parsed(runTool("merge" + files + " --json"));
    const nlohmann::json whole =
        parsed(runTool("run 48 --spins 120000 --session-spins 30000 --seed 9 --json --threads 4"));
    ASSERT_FALSE(merged.is_discarded() || whole.is_discarded());
    EXPECT_EQ(withoutTiming(merged), withoutTiming(whole));
    EXPECT_EQ(merged["spins"], 120000);

    // A study of 4 shards against one run of another seed, each with the
    // same total size: their returns agree within their intervals.
    const nlohmann::json other =
        parsed(runTool("run 48 --spins 120000 --session-spins 30000 --seed 10 --json"));
    const double a = merged["rtp"].get<double>(), b = other["rtp"].get<double>();
    const double halfA = a - merged["rtp_ci95"][0].get<double>();
    const double halfB = b - other["rtp_ci95"][0].get<double>();
    EXPECT_LT(std::abs(a - b), 2 * std::hypot(halfA, halfB));

    // The merge reads back and merges on: its text report adds up too.
    const ToolRun text = runTool("merge " + writeFile("merged.json", merged.dump()));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("spins                 120000"), std::string::npos) << text.out;
}

// corvana-sim-mpi on three ranks of one host: rank r plays shard r+1/3 with its part of
// the spins, and rank 0 prints, field for field, what merge makes of the three shard runs,
// an uneven split included. A bad command line ends every rank with status 2.
TEST(CorvanaSim, MpiRanksReportTheMergeOfTheirShards) {
#ifndef CORVANA_MPIEXEC
    GTEST_SKIP() << "built without MPI";
#else
    // OpenMPI keeps allocations of its own until the process ends; in a sanitizer
    // build the leak check would count them against the ranks and change their status.
    const std::string mpirun =
        "OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1 "
        "ASAN_OPTIONS=detect_leaks=0 " +
        std::string(CORVANA_MPIEXEC) +
        " --oversubscribe -np 3 " CORVANA_BINARY_DIR "/corvana-sim-mpi ";
    const struct {
        const char* game;
        const char* options;
        const char* spins;
        int perRank[3];
    } cases[] = {
        {"48", " --session-spins 10k --seed 5 --threads 2", "90k", {30000, 30000, 30000}},
        {"58", " --session-spins 5000 --lines 5 --bet 3 --seed 8", "20002", {6668, 6667, 6667}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const ToolRun ranks =
            runCommandLine(mpirun + c.game + c.options + " --spins " + c.spins + " --json");
        const nlohmann::json all = parsed(ranks);
        std::string files;
        for (int k = 1; k <= 3; ++k) {
            const ToolRun shard =
                runTool(std::string("run ") + c.game + c.options + " --json --spins " +
                        std::to_string(c.perRank[k - 1]) + " --shard " + std::to_string(k) + "/3");
            ASSERT_EQ(shard.status, 0) << shard.err;
            files += " " + writeFile("rank" + std::to_string(k) + ".json", shard.out);
        }
        const nlohmann::json merged = parsed(runTool("merge" + files + " --json"));
        ASSERT_FALSE(all.is_discarded() || merged.is_discarded()) << ranks.out;
        EXPECT_EQ(withoutTiming(all), withoutTiming(merged));
        EXPECT_EQ(all["threads"], merged["threads"]);
    }
    const ToolRun bad = runCommandLine(mpirun + "61 --spins 10");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("no game 61 in the game registry"), std::string::npos) << bad.err;
#endif
}

TEST(CorvanaSim, AMergeCountsEveryStreamOnce) {
    const std::string one = writeFile("one.json", runTool("run 32 --spins 2000 --json").out);
    const std::string other =
        writeFile("other.json", runTool("run 32 --spins 2000 --json --shard 2/2").out);
    const std::string game52 = writeFile("g52.json", runTool("run 52 --spins 2000 --json").out);
    const std::string broken = writeFile("broken.json", "{\"game\": 32}");
    // The same run as from another build, and as from other tables of the game.
    nlohmann::json changed =
        nlohmann::json::parse(runTool("run 32 --spins 2000 --json --shard 2/2").out);
    changed["tool_version"] = "0.0.1-other";
    const std::string otherVersion = writeFile("version.json", changed.dump());
    changed["tool_version"] =
        nlohmann::json::parse(runTool("run 32 --spins 10 --json").out)["tool_version"];
    changed["table_fingerprint"] = "0123456789abcdef";
    const std::string otherTables = writeFile("tables.json", changed.dump());
    const struct {
        std::string arguments;
        const char* message;
    } refused[] = {
        {"merge " + one + " " + one, "repeats stream 0 of seed 1"},
        {"merge " + one + " " + other + " " + one, "repeats stream 0 of seed 1"},
        {"merge " + one + " " + game52, "plays another game"},
        {"merge " + one + " " + broken, "not a corvana-sim report"},
        {"merge " + one + " /nonexistent/report.json", "cannot read"},
        {"merge " + one + " " + otherVersion, "comes from corvana-sim 0.0.1-other"},
        {"merge " + one + " " + otherTables, "played game tables 0123456789abcdef"},
    };
    for (const auto& c : refused) {
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    const nlohmann::json both = parsed(runTool("merge " + one + " " + other + " --json"));
    EXPECT_EQ(both["spins"], 4000);
    // "-" reads a report from standard input, once.
    const nlohmann::json piped = parsed(runTool("merge " + one + " - --json < " + other));
    EXPECT_EQ(withoutTiming(piped), withoutTiming(both));
    EXPECT_EQ(runTool("merge - - < " + other).status, 2);
}

// The par sheet against a run whose budget never binds: return, bonus
// chance per spin and average bonus within the run's intervals (four halves
// wide, to be loose), and the hit rate where the run counts the same thing.
TEST(CorvanaSim, ParSheetsAgreeWithLongRunsThatTheBudgetNeverBinds) {
    for (const char* game : {"52", "55", "58", "48", "32"}) {
        SCOPED_TRACE(game);
        const nlohmann::json par = parsed(runTool(std::string("par ") + game + " --json"));
        const nlohmann::json run = parsed(runTool(std::string("run ") + game +
                                                  " --spins 300000 --session-spins 30000 "
                                                  "--threads 2 --budget 1e13 "
                                                  "--json --seed 3"));
        ASSERT_FALSE(par.is_discarded() || run.is_discarded());
        const double kept = 1 - par["forced_null_share"].get<double>();
        EXPECT_NEAR(run["forced_null_share"].get<double>(), par["forced_null_share"], 0.01);
        const auto within = [](const nlohmann::json& estimate, const nlohmann::json& interval,
                               double expected) {
            const double half = (interval[1].get<double>() - interval[0].get<double>()) / 2;
            EXPECT_NEAR(estimate.get<double>(), expected, 4 * half);
        };
        within(run["rtp"], run["rtp_ci95"], par["rtp"].get<double>());
        within(run["bonus_frequency"], run["bonus_frequency_ci95"],
               par["bonus_probability"].get<double>() * kept);
        within(run["bonus_average_total_bets"], run["bonus_average_ci95"],
               par["bonus_average_total_bets"].get<double>());
        EXPECT_EQ(run["budget_null_share"], 0);
        // A book game's trigger spin always pays, so the run's hits are the
        // drawn results that pay.
        if (std::string(game) == "48" || std::string(game) == "32") {
            const double hit = par["hit_rate"].get<double>() * kept;
            EXPECT_NEAR(run["hit_frequency"].get<double>(), hit,
                        4 * std::sqrt(hit * (1 - hit) / 300000));
        }
    }
}

// The reported interval of the return against the spread of the returns of many shards
// of the same size: where the budget binds (58) and ties a session's spins together, as
// where it does not (52), the standard error the interval stands for is the shards' own
// spread, within what twelve shards can tell.
TEST(CorvanaSim, IntervalsMatchTheSpreadBetweenShards) {
    constexpr int kShards = 12;
    for (const char* game : {"58", "52"}) {
        SCOPED_TRACE(game);
        std::vector<double> returns;
        double reportedError = 0;
        for (int k = 1; k <= kShards; ++k) {
            const nlohmann::json shard =
                parsed(runTool(std::string("run ") + game +
                               " --spins 200000 --session-spins 20000 --threads 2 --seed 21 --json "
                               "--shard " +
                               std::to_string(k) + "/" + std::to_string(kShards)));
            ASSERT_FALSE(shard.is_discarded());
            returns.push_back(shard["rtp"].get<double>());
            // Ten sessions: the 95 % interval is 2.262 standard errors each side.
            reportedError +=
                (shard["rtp_ci95"][1].get<double>() - shard["rtp"].get<double>()) / 2.262 / kShards;
        }
        double mean = 0;
        for (double r : returns) mean += r / kShards;
        double spread = 0;
        for (double r : returns) spread += (r - mean) * (r - mean) / (kShards - 1);
        spread = std::sqrt(spread);
        EXPECT_GT(spread / reportedError, 0.5)
            << "spread " << spread << ", reported " << reportedError;
        EXPECT_LT(spread / reportedError, 2.0)
            << "spread " << spread << ", reported " << reportedError;
    }
}

// The par sheet says which figures are exact and which simulated; its win distribution
// covers every spin and the whole return; the bonus chance per spin leaves out the
// forced null results; a return above 100 % without the budget is warned about.
TEST(CorvanaSim, ParSheetsSayWhatIsExactAndWarnAboveAFullReturn) {
    for (const char* game : {"52", "58", "48"}) {
        SCOPED_TRACE(game);
        const nlohmann::json par =
            parsed(runTool(std::string("par ") + game + " --spins 200k --json"));
        ASSERT_FALSE(par.is_discarded());
        const auto listed = [&](const char* list, const char* key) {
            const auto& keys = par[list];
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        EXPECT_TRUE(listed("exact", "rtp"));
        EXPECT_TRUE(listed("exact", "bonus_frequency_per_spin"));
        EXPECT_TRUE(listed("simulated", "spin_sd_total_bets"));
        EXPECT_TRUE(listed("simulated", "win_distribution"));
        EXPECT_EQ(par["simulated_spins"], 200000);
        double probability = 0, share = 0;
        for (const auto& bucket : par["win_distribution"]) {
            probability += bucket["probability"].get<double>();
            share += bucket["return_share"].get<double>();
        }
        EXPECT_NEAR(probability, 1, 1e-9);
        EXPECT_NEAR(share, 1, 1e-9);
        EXPECT_NEAR(
            par["bonus_frequency_per_spin"].get<double>(),
            par["bonus_probability"].get<double>() * (1 - par["forced_null_share"].get<double>()),
            1e-12);
        EXPECT_NEAR(par["volatility_index_95"].get<double>(),
                    1.96 * par["spin_sd_total_bets"].get<double>(), 1e-3);
        // The player's range narrows with the square root of the spins.
        const auto& ranges = par["rtp_ranges"];
        const auto width = [&](int i) {
            return ranges[i]["ci95"][1].get<double>() - ranges[i]["ci95"][0].get<double>();
        };
        EXPECT_NEAR(width(0) / width(2), 10, 1e-9);
        const bool over = par["rtp"].get<double>() > 1;
        EXPECT_EQ(!par["warnings"].empty(), over) << par["warnings"];
    }
    const ToolRun exactOnly = runTool("par 32 --spins 0 --csv");
    EXPECT_EQ(exactOnly.status, 0) << exactOnly.err;
    EXPECT_EQ(exactOnly.out.rfind("game,figure,value,kind\n", 0), 0u);
    EXPECT_EQ(exactOnly.out.find("simulated"), std::string::npos);
    EXPECT_NE(exactOnly.out.find("32,rtp,"), std::string::npos);
}

TEST(CorvanaSim, ParSheetsAddUp) {
    for (const char* game : {"52", "55", "58", "48", "32"}) {
        SCOPED_TRACE(game);
        const nlohmann::json par = parsed(runTool(std::string("par ") + game + " --json"));
        ASSERT_FALSE(par.is_discarded());
        double lines = 0;
        for (const auto& e : par["line_returns"]) lines += e["rtp"].get<double>();
        EXPECT_NEAR(lines, par["line_return"].get<double>(), 1e-12);
        EXPECT_NEAR(par["line_return"].get<double>() + par["scatter_return"].get<double>(),
                    par["base_return"].get<double>(), 1e-12);
        // Chance per drawn result times average size in total bets gives the return, with no null
        // share on either side; the share enters once, in the step to rtp below.
        EXPECT_NEAR(
            par["bonus_probability"].get<double>() * par["bonus_average_total_bets"].get<double>(),
            par["bonus_return"].get<double>(), 1e-12);
        EXPECT_NEAR(par["return_before_null_share"].get<double>() *
                        (1 - par["forced_null_share"].get<double>()),
                    par["rtp"].get<double>(), 1e-12);
        EXPECT_TRUE(par["hit_rate"].is_number());
    }
    // Game 52's climber wears the hat from a total bet of 30: one loss is free.
    const auto bonusAt = [](const char* stake) {
        return parsed(runTool(std::string("par 52 --json ") + stake))["bonus_average_total_bets"]
            .get<double>();
    };
    // The two stakes, 30 and 27, lie on either side of the threshold. The averages are multiples
    // of the total bet, so they can be compared directly.
    EXPECT_GT(bonusAt("--lines 3 --bet 10"), bonusAt("--lines 3 --bet 9"));
    // The line return of a book game does not depend on the lines played.
    EXPECT_DOUBLE_EQ(parsed(runTool("par 32 --json --lines 1"))["line_return"].get<double>(),
                     parsed(runTool("par 32 --json"))["line_return"].get<double>());
}

}  // namespace
}  // namespace corvana::test
