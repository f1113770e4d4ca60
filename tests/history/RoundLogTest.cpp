// The round log and the lifetime meters on the real host and a real store: what a
// round of game 52, a gamble, the bonus, a card pick and the all-in gamble leave in the
// log, that the stored log reads back as it was kept, and that the meters account for
// every chip the balance moved.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "history/RestoreChecks.h"
#include "history/RoundLog.h"
#include "lobby/CardsBonus.h"
#include "lobby/GambleBonus.h"
#include "lobby/SidePagesFixture.h"
#include "nineline/NineLineFixture.h"
#include "shell/HistoryOverlay.h"
#include "support/RealStore.h"

namespace corvana::test {
namespace {

using nlohmann::json;

constexpr std::int64_t kDeviceTime = 1'234'567;

class RoundLogTest : public NineLineFixture {
protected:
    void SetUp() override {
        NineLineFixture::SetUp();
        SyncTimer::resetForTests();
        store = std::make_unique<RealStore>(*this);
        store->readRow("cvn_terminal_data");  // the property store opens the file
        startLog();
    }
    void TearDown() override {
        host.reset();
        store.reset();
        SyncTimer::resetForTests();
        NineLineFixture::TearDown();
    }
    // A fresh log reading what the store holds, as after a start of the application.
    void startLog() {
        RoundLog::resetInstance();
        log().setDeviceClock([] { return kDeviceTime; });
        log().load();
        ASSERT_TRUE(store->pumpUntil([] { return RoundLog::instance().isLoaded(); }));
    }
    RoundLog& log() const { return RoundLog::instance(); }
    // The newest round in its stored form.
    json last() const { return log().rounds().back().toJson(); }

    // The log as the store holds it now.
    StoredHistory stored() {
        store->settle();
        StoredHistory read;
        bool done = false;
        RoundLog::readStored(store->database(), [&](StoredHistory h, std::string error) {
            EXPECT_EQ(error, "");
            read = std::move(h);
            done = true;
        });
        EXPECT_TRUE(store->pumpUntil([&] { return done; }));
        return read;
    }
    // The stored round of that number, or an empty object.
    json storedRound(std::int64_t seq) {
        for (const StoredRound& round : stored().rounds)
            if (round.seq == seq) return round.toJson();
        return json::object();
    }

    // Plays game 52's round on from waiting for a spin: spins, then plays a bonus by its
    // first offered choices; ends waiting for a spin or for take or gamble.
    void spinAndSettle() {
        press(7);
        settle();
        playBonus();
    }
    // Plays a bonus round that waits for the player by its first offered choices.
    void playBonus() {
        for (int guard = 0; guard < 40 && page().gameStatus() >= NineLineGame::kBonus; ++guard) {
            press(page().gameStatus() == NineLineGame::kExtraBonus ? 2 : 2 + guard % 5);
            settle();
            loop.advance(200);
        }
        settle();
    }
    double chips() { return static_cast<double>(terminal().credits()) / terminal().denomination; }

    std::unique_ptr<RealStore> store;
};

TEST_F(RoundLogTest, ABaseWinTakenLeavesOneCompleteRoundWithItsLinesAndTheTake) {
    open(52);
    ASSERT_TRUE(spinUntil([](const NineLineProperties& r) { return r.paid() > 0 && !r.bonus; }));
    settle();
    ASSERT_EQ(page().gameStatus(), NineLineGame::kWaitForGamble);
    const int win = page().record().paid();
    const double before = chips();
    press(7);
    settle();

    const json& round = last();
    EXPECT_EQ(round["kind"], "game");
    EXPECT_EQ(round["game"], 52);
    EXPECT_EQ(round["state"], "complete");
    EXPECT_EQ(round["clock"], "device") << "the clock is not synchronised";
    EXPECT_EQ(round["time"], kDeviceTime);
    EXPECT_EQ(round["lines"], page().record().lines);
    EXPECT_EQ(round["bet_per_line"], page().record().betPerLine);
    EXPECT_EQ(round["reels"].size(), 15u);
    EXPECT_EQ(round["taken"].get<double>(), win);
    EXPECT_EQ(chips(), before + win);
    double lines = 0;
    for (const json& line : round["line_wins"]) {
        EXPECT_GE(line["length"].get<int>(), 2);
        EXPECT_GE(line["symbol"].get<int>(), 0);
        lines += line["win"].get<double>();
    }
    EXPECT_EQ(lines, win) << "the paying lines add up to the win";
    EXPECT_TRUE(round["gamble"].empty());
    // The store holds the round exactly as the log keeps it.
    EXPECT_EQ(storedRound(round["seq"].get<std::int64_t>()), round);
}

TEST_F(RoundLogTest, AGambleWonThenLostRecordsEachStepAndEndsTheRoundAtNothing) {
    open(52);
    ASSERT_TRUE(spinUntil([](const NineLineProperties& r) { return r.paid() > 0 && !r.bonus; }));
    settle();
    const std::int64_t seq = last()["seq"];
    const MeterSet metersBefore = log().meters().bySource().at("52");
    press(8);
    int won = 0, lost = 0;
    for (int pick = 0; pick < 200 && page().gameStatus() == NineLineGame::kGamble; ++pick) {
        const int before = page().record().paid();
        press(3 + pick % 4);
        loop.advance(2200);
        const int after = page().record().paid();
        const json step = last()["gamble"].back();
        EXPECT_EQ(step["before"].get<double>(), before);
        EXPECT_EQ(step["after"].get<double>(), after);
        EXPECT_GE(step["card"].get<int>(), 0);
        won += after > before;
        lost += after < before;
        settle();
    }
    ASSERT_EQ(lost, 1) << "the gamble goes on until a step is lost";
    const json& round = last();
    EXPECT_EQ(round["seq"], seq) << "the gamble belongs to its round";
    EXPECT_EQ(round["state"], "complete");
    EXPECT_EQ(round["taken"].get<double>(), 0);
    EXPECT_EQ(round["gamble"].back()["after"].get<double>(), 0);
    const MeterSet& meters = log().meters().bySource().at("52");
    EXPECT_EQ(meters.gambleWon - metersBefore.gambleWon, won);
    EXPECT_EQ(meters.gambleLost - metersBefore.gambleLost, 1);
    EXPECT_EQ(meters.totalWon, metersBefore.totalWon);
    EXPECT_EQ(storedRound(seq), round);
}

TEST_F(RoundLogTest, TheBonusIsOneRoundWithEveryStepAndTheWholeWinTaken) {
    open(52);
    ASSERT_TRUE(spinUntil([](const NineLineProperties& r) { return r.bonus; }));
    const std::int64_t seq = last()["seq"];
    const double before = chips();
    settle();
    playBonus();
    ASSERT_EQ(page().gameStatus(), NineLineGame::kWaitForSpin);
    const json& round = last();
    EXPECT_EQ(round["seq"], seq);
    EXPECT_EQ(round["state"], "complete");
    EXPECT_EQ(round["bonus_name"], "KalimboGameBonus");
    ASSERT_FALSE(round["bonus"].empty());
    // Each step carries the round's win after it; the last is what the take credited.
    double previous = 0;
    for (const json& step : round["bonus"]) {
        EXPECT_GE(step["win"].get<double>(), previous);
        previous = step["win"].get<double>();
    }
    EXPECT_EQ(round["taken"].get<double>(), chips() - before);
    EXPECT_EQ(log().meters().bySource().at("52").bonusRounds, 1);
}

TEST_F(RoundLogTest, ACardPickAndAnAllInGambleEachLeaveOneRecord) {
    makeHost(sideRecord(10000, 500000, 1, 0, 0));
    host->initCardsBonus();
    loop.runPending();
    input().ctrlInput(CardsBonus::kIndexFree + 1);  // bronze
    loop.advance(2500);
    input().ctrlInput(CardsBonus::cardsButtonsIndexes[6]);
    loop.advance(2500);
    const json pick = last();
    EXPECT_EQ(pick["kind"], "cards_bonus");
    EXPECT_EQ(pick["ticket"], "bronze");
    EXPECT_EQ(pick["card"], 6);
    EXPECT_EQ(pick["multiplier"], 25);
    EXPECT_EQ(pick["win"].get<double>(), pick["value"].get<double>() * 25);
    EXPECT_EQ(pick["state"], "complete");

    // All in: the whole balance at stake, red until a step is lost.
    const double balance = chips();
    host->initGambleBonus(static_cast<int>(balance), GambleBonus::mainPage);
    loop.runPending();
    loop.advance(40 * 100);
    int steps = 0;
    while (dynamic_cast<GambleBonus*>(host->pageLoader().current_mc()) && steps < 40) {
        input().ctrlInput(GambleBonus::kIndexRed);
        loop.advance(1100);
        ++steps;
    }
    const json& gamble = last();
    EXPECT_EQ(gamble["kind"], "gamble_bonus");
    EXPECT_EQ(gamble["origin"], GambleBonus::mainPage);
    EXPECT_EQ(gamble["stake"].get<double>(), balance);
    ASSERT_EQ(gamble["steps"].size(), static_cast<std::size_t>(steps));
    EXPECT_FALSE(gamble["steps"].back()["won"].get<bool>());
    EXPECT_EQ(gamble["collected"].get<double>(), 0);
    EXPECT_EQ(chips(), 0) << "the whole balance was lost";
    EXPECT_EQ(log().meters().bySource().at("gamble_bonus").gambleBonusNet, -balance);
    EXPECT_EQ(stored().rounds.size(), 2u);
}

TEST_F(RoundLogTest, TheMetersAccountForEveryChipOverASeededRun) {
    makeHost(sideRecord(2'000'000, 500000, 2, 1, 1));
    const double start = chips();
    Xoshiro256 choices(7);
    open(52);
    press(9);  // the largest bet the balance allows on the lines shown
    for (int round = 0; round < 60; ++round) {
        if (page().gameStatus() != NineLineGame::kWaitForSpin) break;
        spinAndSettle();
        if (page().gameStatus() == NineLineGame::kWaitForGamble) {
            if (choices.next() < 0.5) {
                press(7);
            } else {
                press(8);
                for (int pick = 0; pick < 6 && page().gameStatus() == NineLineGame::kGamble;
                     ++pick) {
                    press(3 + static_cast<int>(choices.next() * 4));
                    loop.advance(2200);
                }
                if (page().gameStatus() == NineLineGame::kGamble) press(7);
            }
            settle();
        }
    }
    // The side pages and a bonus notification move money as well.
    host->showNotificationResult(250);
    host->initCardsBonus();
    loop.runPending();
    for (int kind = 1; kind <= 3; ++kind) {
        auto* cards = dynamic_cast<CardsBonus*>(host->pageLoader().current_mc());
        ASSERT_NE(cards, nullptr);
        ASSERT_EQ(cards->gameStatus(), CardsBonus::kStatusChooseTicket) << "ticket " << kind;
        input().ctrlInput(CardsBonus::kIndexFree + kind);
        loop.advance(2500);
        input().ctrlInput(CardsBonus::cardsButtonsIndexes[kind]);
        loop.advance(2500);
        input().ctrlInput(CardsBonus::kIndexTake);
        for (int t = 0; t < 300 && cards->gameStatus() != CardsBonus::kStatusChooseTicket; ++t)
            loop.advance(40);
    }
    host->initGambleBonus(300, GambleBonus::mainPage);
    loop.runPending();
    loop.advance(40 * 100);
    input().ctrlInput(GambleBonus::kIndexBlack);
    loop.advance(1100);
    if (dynamic_cast<GambleBonus*>(host->pageLoader().current_mc())) {
        input().ctrlInput(GambleBonus::kIndexCollect);
        loop.advance(4000);
    }

    const MeterSet total = log().meters().total();
    EXPECT_GT(total.rounds, 20);
    EXPECT_GT(total.totalWon, 0);
    EXPECT_EQ(total.cardPickWins, 3);
    EXPECT_EQ(total.notificationChips, 250);
    EXPECT_NEAR(start - total.totalBet + total.totalWon + total.cardPickChips +
                    total.notificationChips + total.gambleBonusNet,
                chips(), 1e-6);
    // The stored meters are the meters kept, and survive a new start.
    const MeterSet keptTotal = total;
    startLog();
    const MeterSet reread = log().meters().total();
    EXPECT_EQ(reread.toJson(), keptTotal.toJson());
    EXPECT_EQ(log().rounds().size(), static_cast<std::size_t>(keptTotal.rounds));
}

TEST_F(RoundLogTest, ARoundOpenAtARestartReadsBackInterruptedAsFarAsItWent) {
    open(52);
    // A win gambled once, with the gamble still going after the step (not lost).
    for (int tries = 0; tries < 50; ++tries) {
        ASSERT_TRUE(
            spinUntil([](const NineLineProperties& r) { return r.paid() > 0 && !r.bonus; }));
        settle();
        press(8);
        press(3);
        loop.advance(2200);
        if (page().gameStatus() == NineLineGame::kGamble) break;
        settle();
    }
    ASSERT_EQ(page().gameStatus(), NineLineGame::kGamble);
    const json went = last();
    const std::int64_t seq = went["seq"];
    ASSERT_EQ(went["gamble"].size(), 1u);
    // The application stops here; the next start finds the round open.
    const std::string account = terminal().record();
    startLog();
    EXPECT_EQ(last()["seq"], seq);
    EXPECT_TRUE(last()["interrupted"].get<bool>());
    EXPECT_EQ(last()["state"], "open");
    EXPECT_EQ(last()["line_wins"], went["line_wins"]);
    EXPECT_EQ(last()["gamble"], went["gamble"]);
    EXPECT_TRUE(storedRound(seq)["interrupted"].get<bool>()) << "marked in the store as well";
    // Play goes on after the restart; the next round gets the next number and the
    // interrupted one stays as it went.
    makeHost(account);
    open(52);
    if (page().gameStatus() == NineLineGame::kWaitForGamble) {
        press(7);
        settle();
    }
    ASSERT_EQ(page().gameStatus(), NineLineGame::kWaitForSpin);
    press(7);
    EXPECT_EQ(last()["seq"], seq + 1);
    EXPECT_EQ(storedRound(seq)["gamble"], went["gamble"]);
}

TEST_F(RoundLogTest, AWinWaitingAtARestartCountsAsTakenThenAndTheMetersStillAddUp) {
    // Where the run is cut: each plays rounds of game 52 from waiting for a spin (taking
    // what waits) until that point, and says whether it got there; and whether a win waits
    // there (the rope bonus credits nothing before its end).
    using Reach = std::function<bool()>;
    auto takeWaiting = [&] {
        playBonus();
        if (page().gameStatus() == NineLineGame::kWaitForGamble) {
            press(7);
            settle();
        }
    };
    struct Cut {
        const char* name;
        Reach reach;
        bool winWaits;
    };
    const Cut cuts[] = {
        {"the reels still turning on a win",
         [&] {
             press(7);
             // The reels turn once the spin is stored; time stands still meanwhile.
             store->settle();
             EXPECT_TRUE(page().reels().running());
             if (page().record().paid() > 0 && !page().record().bonus) return true;
             settle();
             takeWaiting();
             return false;
         },
         true},
        {"a win waiting for take or gamble",
         [&] {
             press(7);
             settle();
             if (page().gameStatus() == NineLineGame::kWaitForGamble) return true;
             takeWaiting();
             return false;
         },
         true},
        {"a gamble step won with the gamble open",
         [&] {
             press(7);
             settle();
             if (page().gameStatus() == NineLineGame::kWaitForGamble) {
                 press(8);
                 press(3);
                 loop.advance(2200);
                 if (page().gameStatus() == NineLineGame::kGamble) return true;
                 settle();
             }
             takeWaiting();
             return false;
         },
         true},
        {"a bonus round after its first pick",
         [&] {
             press(7);
             settle();
             if (page().gameStatus() >= NineLineGame::kBonus) {
                 press(2);
                 settle();
                 loop.advance(200);
                 if (page().gameStatus() >= NineLineGame::kBonus) return true;
             }
             takeWaiting();
             return false;
         },
         false},
    };
    for (const auto& [name, reach, winWaits] : cuts) {
        SCOPED_TRACE(name);
        // Each cut on a fresh balance; the meters go on from the cases before.
        makeHost(sideRecord(2'000'000, 500000));
        const double start = chips();
        const MeterSet base = log().meters().total();
        open(52);
        bool reached = false;
        for (int round = 0; round < 400 && !reached; ++round) {
            ASSERT_EQ(page().gameStatus(), NineLineGame::kWaitForSpin);
            reached = reach();
        }
        ASSERT_TRUE(reached);
        const std::int64_t seq = last()["seq"];
        const NineLineProperties& cut = page().record();
        const double waiting = cut.isUnpaid() ? cut.paid() : 0;
        const double bet = static_cast<double>(cut.lines) * cut.betPerLine;
        const double wonBefore = log().meters().total().totalWon;
        if (winWaits) {
            EXPECT_GT(waiting, 0);
        }

        // The run stops here: the next start reads what the account and the log had saved.
        const std::string account = terminal().record();
        startLog();
        EXPECT_EQ(last()["state"], "open");
        makeHost(account);
        const json& round = last();
        expectTakenAtRestore(round, seq, waiting);
        EXPECT_EQ(chips(), round["credits_before"].get<double>() - bet + waiting)
            << "the restore credited the waiting win";
        EXPECT_EQ(log().meters().total().totalWon, wonBefore + waiting);
        EXPECT_EQ(storedRound(seq), round);
        auto identity = [&] {
            const MeterSet total = log().meters().total();
            return start - (total.totalBet - base.totalBet) + (total.totalWon - base.totalWon) +
                   (total.cardPickChips - base.cardPickChips) +
                   (total.notificationChips - base.notificationChips) +
                   (total.gambleBonusNet - base.gambleBonusNet);
        };
        EXPECT_NEAR(identity(), chips(), 1e-6);

        // A second start counts nothing again; play goes on and still adds up.
        startLog();
        makeHost(terminal().record());
        EXPECT_EQ(log().meters().total().totalWon, wonBefore + waiting);
        EXPECT_EQ(last().value("taken", -1.0), waiting);
        open(52);
        press(7);
        settle();
        takeWaiting();
        EXPECT_EQ(last()["seq"], seq + 1);
        EXPECT_EQ(last()["state"], "complete");
        EXPECT_NEAR(identity(), chips(), 1e-6);
    }
}

TEST_F(RoundLogTest, RowsThatCannotBeReadAreSkippedAndTheRestIsKept) {
    open(52);
    ASSERT_TRUE(spinUntil([](const NineLineProperties& r) { return r.paid() == 0; }));
    settle();
    store->database().upsertValue(RoundLog::kTable, RoundLog::rowName(900), "{not json",
                                  [](bool ok, const std::string&) { EXPECT_TRUE(ok); });
    store->database().upsertValue(RoundLog::kTable, RoundLog::kMetersRow, "[broken",
                                  [](bool ok, const std::string&) { EXPECT_TRUE(ok); });
    // JSON objects of another shape than a round's: as unreadable as text that is not JSON.
    const char* const badShapes[] = {
        R"({"seq": 901, "state": 5})",
        R"({"seq": 902, "source": ["52"], "state": "open"})",
        R"({"seq": 903, "kind": "game", "line_wins": [1, 2]})",
        R"({"seq": 904, "kind": "game", "bonus": [{"number": 1, "line_wins": "none"}]})",
        R"({"seq": 905, "kind": "gamble_bonus", "steps": [{"won": "yes"}]})",
        R"({"seq": 906, "kind": "game", "interrupted": "yes", "state": "open"})",
        R"({"seq": 907, "kind": "game", "line_wins": [{"positions": 3}]})",
    };
    for (std::size_t i = 0; i < std::size(badShapes); ++i)
        store->database().upsertValue(RoundLog::kTable, RoundLog::rowName(901 + i), badShapes[i],
                                      [](bool ok, const std::string&) { EXPECT_TRUE(ok); });
    const StoredHistory read = stored();
    EXPECT_EQ(read.problems.size(), 2u + std::size(badShapes));
    EXPECT_FALSE(read.rounds.empty());
    for (const StoredRound& round : read.rounds) EXPECT_LT(round.seq, 900);
    // A start on that store plays on, numbering after the readable rounds; the recall
    // screen shows what was kept.
    startLog();
    const std::int64_t lastKept = last()["seq"];
    makeHost(terminal().record());
    open(52);
    press(7);
    EXPECT_EQ(last()["seq"], lastKept + 1);
    settle();
    if (page().gameStatus() == NineLineGame::kWaitForGamble) press(7);
    settle();
    host->toggleHistory();
    ASSERT_TRUE(host->historyShown());
    EXPECT_EQ(host->history()->pageCount(), static_cast<int>(log().rounds().size()) + 1);
}

TEST_F(RoundLogTest, OnlyTheNewestThousandRoundsAreKept) {
    // Card picks are the quickest whole rounds to report.
    for (int i = 0; i < 1060; ++i) log().recordCardPick(1, i % 16, 100, 25, 2500);
    EXPECT_EQ(log().rounds().size(), static_cast<std::size_t>(RoundLog::kKeptRounds));
    EXPECT_EQ(log().rounds().front().seq, 61);
    const StoredHistory read = stored();
    // Pruning runs every 50 rounds: at most 49 rounds beyond the kept ones remain.
    EXPECT_GE(read.rounds.size(), static_cast<std::size_t>(RoundLog::kKeptRounds));
    EXPECT_LT(read.rounds.size(), static_cast<std::size_t>(RoundLog::kKeptRounds + 50));
    EXPECT_EQ(read.rounds.back().seq, 1060);
    EXPECT_EQ(read.meters.total().cardPickWins, 1060) << "the meters never reset";
}

}  // namespace
}  // namespace corvana::test
