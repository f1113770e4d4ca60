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

// Runs the walk that gambles a win of game 52 and kills it (SIGKILL) as soon as its
// gamble step is in the store.
void killMidGamble(ScriptRun& r) {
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
}

TEST(HistoryCommand, AKillInTheMiddleOfARoundLeavesAReadableLogWithThatRoundMarked) {
    ScriptRun r;
    ASSERT_NO_FATAL_FAILURE(killMidGamble(r));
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

TEST(HistoryCommand, TheNextStartCountsTheCutOffWinAsTakenAndTheMetersMatchTheBalance) {
    ScriptRun r;
    ASSERT_NO_FATAL_FAILURE(killMidGamble(r));
    const json cut = readHistory(r).lines.at(0);
    const double waiting = cut["gamble"][0]["after"].get<double>();
    ASSERT_GT(waiting, 0) << "the walk's gamble step is won";
    // The next start restores the account with the waiting win credited; the recall
    // screen it opens shows the round so.
    ASSERT_NO_FATAL_FAILURE(runWalk(r, "history/scripts/restart_after_kill.txt"));
    const HistoryOutput after = readHistory(r);
    ASSERT_EQ(after.status, 0);
    ASSERT_EQ(after.lines.size(), 2u) << "the round and the meters";
    const json& round = after.lines[0];
    EXPECT_EQ(round["seq"], cut["seq"]);
    EXPECT_EQ(round["state"], "complete");
    EXPECT_TRUE(round.value("interrupted", false));
    EXPECT_TRUE(round.value("taken_at_restore", false));
    EXPECT_EQ(round.value("taken", -1.0), waiting);
    EXPECT_EQ(round["gamble"], cut["gamble"]) << "the round as far as it went";
    // Credits at start - total bet + total won = credits now, across the restart.
    const json& meters = after.lines[1]["meters"]["total"];
    EXPECT_EQ(meters["total_won"].get<double>(), waiting);
    EXPECT_EQ(round["credits_before"].get<double>() - meters["total_bet"].get<double>() +
                  meters["total_won"].get<double>(),
              storedCredits(r));
    const json recall = r.dump("r01_recall.json");
    const std::string summary = text(recall, "history_overlay/summary_txt");
    EXPECT_NE(summary.find("INTERRUPTED"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Taken: " + std::to_string(static_cast<int>(waiting))),
              std::string::npos)
        << summary;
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

TEST(HistoryCommand, TheRecallScreenInARealRunOpensPagesClosesAndIgnoresAMidSpinRequest) {
    ScriptRun r;
    ASSERT_NO_FATAL_FAILURE(runWalk(r, "history/scripts/recall_52.txt"));
    const json before = r.dump("h00_before.json");
    EXPECT_EQ(findNode(before, "history_overlay"), nullptr);
    const json opened = r.dump("h01_open.json");
    ASSERT_NE(findNode(opened, "history_overlay"), nullptr) << "H opened it";
    const std::string counter = text(opened, "history_overlay/page_txt");
    EXPECT_EQ(counter.rfind("1 / ", 0), 0u) << counter;
    EXPECT_NE(text(opened, "history_overlay/title_txt").find("KALIMBO"), std::string::npos);
    // The screen offered the rounds stored then and the meters: every stored round but
    // the one spun at the end of the walk, and the meters line.
    const HistoryOutput stored = readHistory(r);
    ASSERT_GE(stored.lines.size(), 3u);
    EXPECT_EQ(counter, "1 / " + std::to_string(stored.lines.size() - 1));
    EXPECT_EQ(findNode(r.dump("h04_closed.json"), "history_overlay"), nullptr)
        << "Escape closed it";
    EXPECT_EQ(findNode(r.dump("h05_midspin.json"), "history_overlay"), nullptr)
        << "H in the middle of a spin is ignored";
    for (const char* shot : {"h01_open.png", "h02_next.png", "h03_meters.png"})
        EXPECT_GT(std::filesystem::file_size(r.dir.file(shot)), 10000u) << shot;
}

TEST(HistoryCommand, TheRecallScreenOfABookGameOffersItsRoundsWithItsNameAndReels) {
    ScriptRun r;
    ASSERT_NO_FATAL_FAILURE(runWalk(r, "history/scripts/recall_48.txt"));
    const json opened = r.dump("b01_open.json");
    ASSERT_NE(findNode(opened, "history_overlay"), nullptr) << "H opened it";
    EXPECT_NE(text(opened, "history_overlay/title_txt").find("VESPERIN"), std::string::npos);
    // Every stored round of game 48 and the meters line.
    const HistoryOutput stored = readHistory(r);
    ASSERT_GE(stored.lines.size(), 5u);
    EXPECT_EQ(text(opened, "history_overlay/page_txt"),
              "1 / " + std::to_string(stored.lines.size()));
    for (const json& line : stored.lines)
        if (line.contains("seq")) {
            EXPECT_EQ(line["game"], 48);
            EXPECT_EQ(line["state"], "complete");
            EXPECT_EQ(line["reels"].size(), 15u);
        }
    for (const char* shot : {"b01_open.png", "b02_next.png", "b03_meters.png"})
        EXPECT_GT(std::filesystem::file_size(r.dir.file(shot)), 10000u) << shot;
}

TEST(HistoryCommand, ARealRoundWithFreeGamesAndAGambleReadsInEachLanguage) {
    struct Language {
        const char* code;
        const char* freeGame;
        const char* line;
        const char* redGamble;
    };
    const Language languages[] = {
        {"en", "Free game ", "Line ", "Gamble: red, card "},
        {"ru", "Бесплатная игра ", "Линия ", "Риск: красное, карта "},
        {"de", "Freispiel ", "Linie ", "Risiko: rot, Karte "},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.code);
        ScriptRun r;
        ASSERT_NO_FATAL_FAILURE(
            runWalk(r, "history/scripts/recall_48_free_games.txt", "none:", language.code));
        // The stored round of the free games: each free game with its own lines.
        const HistoryOutput stored = readHistory(r);
        const json* freeGames = nullptr;
        for (const json& line : stored.lines)
            if (line.contains("bonus") && !line["bonus"].empty()) freeGames = &line;
        ASSERT_NE(freeGames, nullptr) << "the walk played the free games";
        EXPECT_EQ(freeGames->value("gamble", json::array()).size(), 1u);
        // The recall screen opens on that round and lists every free game, each with every
        // paying line it stored, and the gamble step, in the display language.
        const std::string details = text(r.dump("f01_recall.json"), "history_overlay/details_txt");
        for (const json& step : (*freeGames)["bonus"]) {
            ASSERT_TRUE(step.contains("line_wins"));
            const std::string row = language.freeGame + std::to_string(step["number"].get<int>()) +
                                    " / " + std::to_string(step["of"].get<int>()) + ": " +
                                    std::to_string(static_cast<int>(step["win"].get<double>()));
            // The row ends there or goes on with the lines ("...: 45 - ...").
            std::size_t at = details.find(row);
            while (at != std::string::npos && details[at + row.size()] != '\n' &&
                   details[at + row.size()] != ' ')
                at = details.find(row, at + 1);
            ASSERT_NE(at, std::string::npos) << row << " in\n" << details;
            const std::string shown = details.substr(at, details.find('\n', at) - at);
            for (const json& line : step["line_wins"]) {
                if (line.value("expanded", false)) continue;
                const std::string paid =
                    language.line + std::to_string(line["line"].get<int>()) + ": ";
                EXPECT_NE(shown.find(paid), std::string::npos) << paid << " in " << shown;
            }
        }
        EXPECT_NE(details.find(language.redGamble), std::string::npos) << details;
    }
}

}  // namespace
}  // namespace corvana::test
