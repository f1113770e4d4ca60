// The history as support tooling reads it: `corvana --history` on the data folder of a
// real run that was killed in the middle of a round.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/HeadlessRun.h"

namespace corvana::test {
namespace {

// What `corvana --history` printed for that folder: its exit status, its JSON lines and
// its messages (the lines it starts with "corvana:").
struct HistoryOutput {
    int status = -1;
    std::vector<json> lines;
    std::vector<std::string> messages;
};

HistoryOutput readHistory(const ScriptRun& r) {
    const CommandRun run =
        runCommand(CORVANA_BINARY_DIR "/corvana --history --data-dir " + r.dir.file("data"),
                   r.dir.file("history.txt"));
    HistoryOutput out;
    out.status = run.status;
    std::stringstream text(slurp(r.dir.file("history.txt")));
    std::string line;
    while (std::getline(text, line)) {
        if (line.rfind("corvana:", 0) == 0)
            out.messages.push_back(line);
        else
            out.lines.push_back(json::parse(line, nullptr, false));
    }
    return out;
}

TEST(HistoryCommand, AKillInTheMiddleOfARoundLeavesAReadableLogWithThatRoundMarked) {
    ScriptRun r;
    const std::string script = "history/scripts/killed_mid_gamble.txt";
    ChildProcess corvana({CORVANA_BINARY_DIR "/corvana", "--headless", "--lang", "en",
                          "--time-service", "none:", "--seed", std::to_string(seedOf(script)),
                          "--data-dir", r.dir.file("data"), "--script", scriptPath(script)});
    // Killed as soon as the gamble step is in the store.
    HistoryOutput seen;
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool stepStored = false;
    while (!stepStored && std::chrono::steady_clock::now() < cap) {
        seen = readHistory(r);
        for (const json& line : seen.lines)
            stepStored = stepStored || (line.is_object() && line.contains("gamble") &&
                                        line["gamble"].is_array() && !line["gamble"].empty());
        if (!stepStored) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    corvana.signal(SIGKILL);
    EXPECT_EQ(corvana.wait(), -1) << "the run was killed, it did not end on its own";
    ASSERT_TRUE(stepStored) << "the run never stored its gamble step";

    const HistoryOutput after = readHistory(r);
    ASSERT_EQ(after.status, 0);
    ASSERT_EQ(after.lines.size(), 2u) << "one round and the meters";
    for (const json& line : after.lines) ASSERT_FALSE(line.is_discarded()) << "every line is JSON";
    const json& round = after.lines[0];
    EXPECT_EQ(round["game"], 52);
    EXPECT_EQ(round["state"], "open");
    EXPECT_TRUE(round.value("interrupted", false)) << "the cut-off round is marked";
    EXPECT_FALSE(round["line_wins"].empty());
    ASSERT_EQ(round["gamble"].size(), 1u);
    EXPECT_FALSE(round.contains("taken"));
    const json& meters = after.lines[1]["meters"]["total"];
    EXPECT_EQ(meters["rounds"], 1);
    EXPECT_EQ(meters["total_bet"].get<double>(), round["total_bet"].get<double>());
    // The account beside it is whole.
    const std::optional<std::string> account = storedRecord(r);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(storedCredits(r), round["credits_before"].get<double>() -
                                    round["total_bet"].get<double>() +
                                    round["gamble"][0]["after"].get<double>())
        << "the stored balance counts the round's unpaid win";
}

TEST(HistoryCommand, AFolderNeverPlayedInPrintsEmptyMetersAndIsNotCreated) {
    ScriptRun r;
    const HistoryOutput out = readHistory(r);
    EXPECT_EQ(out.status, 0);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0]["meters"]["total"]["rounds"], 0);
    EXPECT_EQ(out.messages.size(), 1u) << "it says that nothing is stored there";
    EXPECT_FALSE(std::filesystem::exists(r.dir.file("data/properties.db")));
}

}  // namespace
}  // namespace corvana::test
