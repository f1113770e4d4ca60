#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

ToolRun runTool(const std::string& arguments) {
    static TempDir dir("corvana-sim-test-");
    const std::string errFile = dir.file("stderr.txt");
    const std::string command =
        std::string(CORVANA_BINARY_DIR "/corvana-sim ") + arguments + " 2>" + errFile;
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

nlohmann::json parsed(const ToolRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out, nullptr, false);
}

TEST(CorvanaSim, LineGivesWinSymbolAndLength) {
    const std::pair<const char*, const char*> cases[] = {
        {"line 52 6 6 6 3 3", R"({"win":100,"symbol":3,"length":5})"},
        {"line 52 8 8 8 8 8", R"({"win":0,"symbol":-1,"length":0})"},
        {"line 58 7 7 7 7 7", R"({"win":10000,"symbol":7,"length":5})"},
        {"line 55 1 2 4 4 4", R"({"win":20,"symbol":4,"length":3})"},
    };
    for (const auto& [arguments, expected] : cases) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
        EXPECT_EQ(run.out, std::string(expected) + "\n") << arguments;
    }
}

TEST(CorvanaSim, WinGivesTheResultAndEachPlayedLine) {
    // Top row 3 3 3 0 1 pays on line 2; bonus symbols on reels 0, 2 and 4.
    const ToolRun run = runTool("win 52 3 3 0 8 3 1 0 3 2 8 0 4 2 8 5 0");
    const nlohmann::json j = parsed(run);
    ASSERT_FALSE(j.is_discarded()) << run.out;
    EXPECT_EQ(j["win"], 10);
    EXPECT_EQ(j["lines"], nlohmann::json::parse("[0,10,0]"));
    EXPECT_EQ(j["bonus"], 3);
}

TEST(CorvanaSim, RunReportsAFreshAccountsSession) {
    const ToolRun run = runTool("run 52 --spins 20000 --lines 5 --bet 2 --seed 7 --json");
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
    // The budget: 20000 plus each bet's share minus each win, in account units.
    const double expectedBudget =
        20000 + j["total_bet"].get<double>() * 10 * 0.95 - j["total_win"].get<double>() * 10;
    EXPECT_NEAR(j["final_budget"].get<double>(), expectedBudget, 1e-6 * expectedBudget);
}

TEST(CorvanaSim, ASeedReproducesTheReportAndSessionsDiffer) {
    auto withoutTiming = [](nlohmann::json j) {
        j.erase("seconds");
        j.erase("spins_per_second");
        return j;
    };
    const auto a = parsed(runTool("run 58 --spins 5000 --threads 3 --seed 11 --json"));
    const auto b = parsed(runTool("run 58 --spins 5000 --threads 3 --seed 11 --json"));
    const auto c = parsed(runTool("run 58 --spins 5000 --threads 3 --seed 12 --json"));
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
        "line 48 1 1 1 1 1",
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
        "run 52 --threads 0",
        "run 52 --seed -1",
        "run 52 --fast",
    };
    for (const char* arguments : cases) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 2) << "'" << arguments << "'";
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << "'" << arguments << "'";
        EXPECT_TRUE(run.out.empty()) << "'" << arguments << "'";
    }
}

}  // namespace
}  // namespace corvana::test
