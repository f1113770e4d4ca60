// The round log of the book games 48 and 32 on the real host and a real store: a seeded
// round recorded and read back as it was kept, the free games as steps of the round that
// won them, the colour gamble step by step, and the meters against the balance.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "book/BookFixture.h"
#include "games/book/BookGamble.h"
#include "history/RestoreChecks.h"
#include "history/RoundLog.h"
#include "platform/Random.h"
#include "registry/StandardGames.h"
#include "shell/HistoryOverlay.h"
#include "support/RealStore.h"

namespace corvana::test {
namespace {

using nlohmann::json;

// Runs each test once per game number, with the book page from BookFixture and the RoundLog
// singleton working on a real store. Tests compare three views of a round: the page's live record,
// the log in memory and the row read back from the store.
class BookRoundLog : public BookFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        store = std::make_unique<RealStore>(*this);
        store->readRow("cvn_terminal_data");  // the property store opens the file
        // The log is one shared instance, so each test drops what an earlier one left and loads
        // anew. Loading finishes later, hence the wait for isLoaded.
        RoundLog::resetInstance();
        log().load();
        ASSERT_TRUE(store->pumpUntil([] { return RoundLog::instance().isLoaded(); }));
    }
    // The host goes first, then the store, and the base fixture last, because the store was built
    // on this fixture.
    void TearDown() override {
        host.reset();
        store.reset();
        BookFixture::TearDown();
    }
    // Looks the instance up on each call, so it still gives the current log after a test has reset
    // it.
    RoundLog& log() const { return RoundLog::instance(); }
    // The newest round in its stored form.
    json last() const { return log().rounds().back().toJson(); }
    // The key under which the meters of this game are kept apart from those of other sources.
    std::string source() const { return RoundLog::gameSource(GetParam()); }
    // The balance in chips, the unit of the log's amounts. With a denomination of 10, for
    // instance, 1000 credits are 100 chips.
    double chips() { return static_cast<double>(terminal().credits()) / terminal().denomination; }

    // The stored round of that number, or an empty object.
    json storedRound(std::int64_t seq) {
        store->settle();
        json found = json::object();
        // The callback writes found and done by reference, so this function must not return before
        // the callback has run; the wait below sees to that.
        bool done = false;
        RoundLog::readStored(store->database(), [&](StoredHistory h, std::string error) {
            EXPECT_EQ(error, "");
            for (const StoredRound& round : h.rounds)
                if (round.seq == seq) found = round.toJson();
            done = true;
        });
        EXPECT_TRUE(store->pumpUntil([&] { return done; }));
        return found;
    }
    // Plays the free games on from waiting for their start, until the page waits for the
    // take.
    void playFreeGames() {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // the state or the win themselves afterwards.
        ASSERT_EQ(settle(60000), BookGame::kWaitForFreeGames);
        press(5);
        // The bound is loop time in ms, taken in steps of 40. Free games that never end thus fail
        // at the check below instead of looping for ever.
        for (int t = 0; t < 3'000'000 && page().gameStatus() != BookGame::kWaitForTake; t += 40)
            loop.advance(40);
        ASSERT_EQ(page().gameStatus(), BookGame::kWaitForTake);
    }
    int bonusSymbols() { return page().math().countBonusSymbols(page().record().slots); }

    std::unique_ptr<RealStore> store;
};

INSTANTIATE_TEST_SUITE_P(Games, BookRoundLog, ::testing::Values(48, 32));

TEST_P(BookRoundLog, APaidRoundIsRecordedWithItsLinesTheTakeAndReadsBackAsKept) {
    open(GetParam());
    terminal().setCredits(1000000);
    const BookMath& math = page().math();
    double before = 0;
    // Looks for a spin that pays but shows fewer than three bonus symbols. Three would win free
    // games, and the page would then wait for their start instead of the take.
    ASSERT_TRUE(spinUntil([&](BookProperties&) {
        return page().record().paid() > 0 && math.countBonusSymbols(page().record().slots) < 3;
    }));
    // The bet has already left the balance here, so lines times bet per line is added back to get
    // the balance before the round.
    before = chips() + page().record().lines * page().record().betPerLine;
    ASSERT_EQ(settle(), BookGame::kWaitForTake);
    const BookProperties& r = page().record();
    // The win and the reels are copied before the take because r refers to the page's live record.
    const int win = r.paid();
    const std::vector<int> reels(r.slots.begin(), r.slots.end());
    const double beforeTake = chips();
    press(7);
    settle();

    // last() returns a new json by value. The reference keeps that one alive but does not follow
    // later changes to the round.
    const json& round = last();
    EXPECT_EQ(round["kind"], "game");
    EXPECT_EQ(round["game"], GetParam());
    EXPECT_EQ(round["state"], "complete");
    EXPECT_EQ(round["lines"], r.lines);
    EXPECT_EQ(round["bet_per_line"], r.betPerLine);
    EXPECT_EQ(round["credits_before"].get<double>(), before);
    EXPECT_EQ(round["reels"].get<std::vector<int>>(), reels);
    EXPECT_EQ(round["taken"].get<double>(), win);
    EXPECT_EQ(chips(), beforeTake + win);
    double paid = 0;
    for (const json& line : round["line_wins"]) {
        const auto positions = line["positions"].get<std::vector<int>>();
        const int symbol = line["symbol"].get<int>();
        // Line number 0 marks the bonus symbol's win, which belongs to no played line.
        if (line["line"] == 0) {
            // The bonus symbol anywhere: ringed on each place it lies.
            EXPECT_EQ(symbol, math.bonusSlotIndex());
            EXPECT_EQ(static_cast<int>(positions.size()), line["length"].get<int>());
        } else {
            // Only the run is stored: the places it covers from the leftmost reel.
            ASSERT_EQ(static_cast<int>(positions.size()), line["length"].get<int>());
            // A position is an index into the 15 result entries, so reels[positions[reel]] is the
            // symbol lying there. A wild may stand in for the line's symbol.
            for (int reel = 0; reel < line["length"].get<int>(); ++reel)
                EXPECT_TRUE(reels[positions[reel]] == symbol ||
                            reels[positions[reel]] == math.wildSlotIndex())
                    << "line " << line["line"] << " reel " << reel;
        }
        paid += line["win"].get<double>();
    }
    EXPECT_EQ(paid, win) << "the paying lines add up to the win";
    // Compares the whole object, so a field lost or changed on its way through the store fails
    // here even if no check above names it.
    EXPECT_EQ(storedRound(round["seq"].get<std::int64_t>()), round);
}

TEST_P(BookRoundLog, TheFreeGamesAreStepsOfTheRoundThatWonThemAndTheWholeWinIsTaken) {
    open(GetParam());
    const BookMath& math = page().math();
    ASSERT_TRUE(spinUntil(
        [&math](BookProperties& r) { return math.countBonusSymbols(r.slots) >= 3; }, 20000));
    // Both are kept from before the free games: the number shows later that no new round was
    // opened, and the meters are copied so that only the growth is compared.
    const std::int64_t seq = last()["seq"];
    const MeterSet metersBefore = log().meters().bySource().at(source());
    playFreeGames();
    const int win = page().record().paid();
    // Without a win there would be nothing to take, and the sums below would prove little.
    ASSERT_GT(win, 0);
    const double beforeTake = chips();
    press(7);
    settle();

    const json& round = last();
    EXPECT_EQ(round["seq"], seq) << "the free games belong to their round";
    EXPECT_EQ(round["state"], "complete");
    EXPECT_EQ(round["bonus_name"], page().prefix() + "FreeGames");
    const json& steps = round["bonus"];
    ASSERT_FALSE(steps.empty());
    double stepWins = 0;
    int linesChecked = 0;
    for (std::size_t n = 0; n < steps.size(); ++n) {
        SCOPED_TRACE("free game " + std::to_string(n + 1));
        const json& step = steps[n];
        EXPECT_EQ(step["number"], static_cast<int>(n) + 1) << "played in order";
        EXPECT_EQ(step["free_game"], true);
        EXPECT_EQ(step["reels"].size(), 15u);
        stepWins += step["win"].get<double>();
        // Every line as it was paid: the pay table's entry for its run at the bet and the
        // free games' multiplier; together they are the free game's win.
        const auto reels = step["reels"].get<std::vector<int>>();
        BookSlots slots{};
        std::copy(reels.begin(), reels.end(), slots.begin());
        const int multiplier = step["multiplier"].get<int>();
        // A free game that itself shows three or more bonus symbols is left out of this check; the
        // others must carry the table's free games multiplier.
        if (math.countBonusSymbols(slots) < 3) {
            EXPECT_EQ(multiplier, math.tables().bonusMulti);
        }
        double lineWins = 0;
        for (const json& line : step["line_wins"]) {
            const int symbol = line["symbol"].get<int>();
            const int length = line["length"].get<int>();
            // The pay table is indexed by symbol and then by run length less one, so a run of 3
            // reads index 2.
            const int entry = math.tables().payTable[symbol][length - 1];
            const auto positions = line["positions"].get<std::vector<int>>();
            const int bet = page().record().betPerLine;
            if (line.value("expanded", false)) {
                // Game 48's symbol filling the reels it shows on, paid on every line.
                EXPECT_EQ(symbol, step["expanding"].get<int>());
                ASSERT_EQ(static_cast<int>(positions.size()), length);
                for (int at : positions) {
                    // Integer division finds the reel: position 7 is on reel 2, whose entries
                    // start at 6, so 6, 7 and 8 are searched. The symbol may lie on any row
                    // because it fills the reel only when expanded, while the stored reels are the
                    // ones before that.
                    const int top = 3 * (at / 3);
                    EXPECT_TRUE(reels[top] == symbol || reels[top + 1] == symbol ||
                                reels[top + 2] == symbol)
                        << "reel " << at / 3 << " shows the expanded symbol";
                }
                EXPECT_EQ(line["win"].get<double>(), entry * bet * multiplier);
            } else if (line["line"] == 0) {
                EXPECT_EQ(symbol, math.bonusSlotIndex());
                // The scatter is paid on the whole bet, so the number of lines is a factor here
                // and not in the other branches. An entry of 2 with 9 lines, a bet of 5 and a
                // multiplier of 3 would give 2 × 9 × 5 × 3 = 270.
                EXPECT_EQ(line["win"].get<double>(),
                          entry * page().record().lines * bet * multiplier);
            } else {
                ASSERT_EQ(static_cast<int>(positions.size()), length);
                // A wild in a run of another symbol multiplies it (game 32: x2).
                int wilds = 1;
                for (int reel = 0; reel < length; ++reel) {
                    const int shown = reels[positions[reel]];
                    EXPECT_TRUE(shown == symbol || shown == math.wildSlotIndex());
                    // Set rather than multiplied up, so two wilds in one run count once. In a run
                    // of wilds alone the symbol is the wild itself and the factor stays 1.
                    if (shown != symbol) wilds = math.tables().wildLineMultiplier;
                }
                EXPECT_EQ(line["win"].get<double>(), entry * wilds * bet * multiplier);
            }
            lineWins += line["win"].get<double>();
            ++linesChecked;
        }
        EXPECT_EQ(lineWins, step["win"].get<double>()) << "its lines make the free game's win";
    }
    // Guards against a pass without proof: if no free game had paid a line, the loop above would
    // have checked no line at all.
    EXPECT_GT(linesChecked, 0) << "the free games paid lines to check";
    double baseWin = 0;
    for (const json& line : round["line_wins"]) baseWin += line["win"].get<double>();
    EXPECT_EQ(baseWin + stepWins, win) << "the spin's win and every free game's make the take";
    EXPECT_EQ(round["taken"].get<double>(), chips() - beforeTake);
    const MeterSet& meters = log().meters().bySource().at(source());
    EXPECT_EQ(meters.freeGames - metersBefore.freeGames, static_cast<int>(steps.size()));
    // However many free games were played, they count as one bonus round.
    EXPECT_EQ(meters.bonusRounds - metersBefore.bonusRounds, 1);
    EXPECT_EQ(storedRound(seq), round);
    // `corvana --history` prints the stored row: the free games' lines are in it.
    StoredHistory printed;
    printed.rounds.push_back(*StoredRound::fromJson(storedRound(seq), seq));
    const std::string jsonLines = RoundLog::toJsonLines(printed);
    // The text holds one JSON object per line, so everything before the first line break is the
    // first round, here the only one.
    EXPECT_EQ(json::parse(jsonLines.substr(0, jsonLines.find('\n')))["bonus"], steps);

    // The recall screen lists each free game with the lines it paid.
    host->toggleHistory();
    ASSERT_TRUE(host->historyShown());
    const std::string details = host->history()->view().find("details_txt")->text();
    // Carried over from one free game to the next, so a row is found only at or after the place of
    // the one before, and rows out of order fail.
    std::size_t at = 0;
    for (const json& step : steps) {
        const std::string row = "Free game " + std::to_string(step["number"].get<int>()) + " / " +
                                std::to_string(step["of"].get<int>());
        at = details.find(row, at);
        ASSERT_NE(at, std::string::npos) << row << " in\n" << details;
        // Cuts out this free game's row alone, so that a line listed under another free game
        // cannot satisfy the check. If no line break follows, substr stops at the end of the text.
        const std::string rowText = details.substr(at, details.find('\n', at) - at);
        for (const json& line : step["line_wins"]) {
            // Lines of the expanded symbol are not looked for in the row.
            if (line.value("expanded", false)) continue;
            // Each by the game's own name of its symbol; the bonus symbol as a scatter.
            const int number = line["line"].get<int>();
            const std::string name =
                standardGames()
                    .find(GetParam())
                    ->symbolNames[static_cast<std::size_t>(line["symbol"].get<int>())]
                    .english;
            const std::string paid =
                (number == 0 ? std::string("Scatter") : "Line " + std::to_string(number)) + ": " +
                std::to_string(line["length"].get<int>()) + " × " + name + " = " +
                std::to_string(static_cast<int>(line["win"].get<double>()));
            EXPECT_NE(rowText.find(paid), std::string::npos) << paid << " in " << rowText;
        }
    }
}

// A restart in the middle of the free games is played by dropping the log and the host and
// building both again from what was kept: the stored rounds and the terminal's account. The
// unfinished round must then be closed once, with the win so far paid to the balance and added to
// the meters.
TEST_P(BookRoundLog, FreeGamesCutOffByARestartCountTheirWinSoFarAsTakenThen) {
    open(GetParam());
    const BookMath& math = page().math();
    ASSERT_TRUE(spinUntil(
        [&math](BookProperties& r) { return math.countBonusSymbols(r.slots) >= 3; }, 20000));
    const std::int64_t seq = last()["seq"];
    ASSERT_EQ(settle(600000), BookGame::kWaitForFreeGames);
    press(5);
    // Cut once a few free games have been played and something is won.
    for (int t = 0; t < 3'000'000; t += 40) {
        // Leaves the loop with the free games still under way, at least three steps logged and a
        // win not yet paid out.
        if (last()["bonus"].size() >= 3 && page().record().paid() > 0) break;
        loop.advance(40);
    }
    ASSERT_GE(last()["bonus"].size(), 3u);
    const BookProperties& cut = page().record();
    ASSERT_TRUE(cut.isUnpaid());
    // Taken as plain values before the restart, since cut refers to the record of the page that
    // makeHost replaces.
    const double waiting = cut.paid();
    const double wonBefore = log().meters().bySource().at(source()).totalWon;
    const std::string account = terminal().record();

    // The log has to be loaded before the host is made, so that the restored account finds the
    // unfinished round in it.
    RoundLog::resetInstance();
    log().load();
    ASSERT_TRUE(store->pumpUntil([] { return RoundLog::instance().isLoaded(); }));
    makeHost(account);
    const json& round = last();
    expectTakenAtRestore(round, seq, waiting);
    // The balance has not moved since the bet was taken, so the bet's remainder plus the waiting
    // win is the whole balance.
    EXPECT_EQ(chips(), round["credits_after_bet"].get<double>() + waiting);
    EXPECT_EQ(log().meters().bySource().at(source()).totalWon, wonBefore + waiting);
    EXPECT_EQ(storedRound(seq), round);
}

TEST_P(BookRoundLog, EachGambleStepIsRecordedAndALostStepEndsTheRoundAtNothing) {
    open(GetParam());
    terminal().maxWin = 1000000;
    ASSERT_TRUE(spinUntil([](BookProperties& r) { return r.paid() > 0; }));
    settle();
    // The paying spin may have won free games as well. They are played out first, so the gamble
    // starts from the take in both cases.
    if (page().gameStatus() == BookGame::kWaitForFreeGames) playFreeGames();
    ASSERT_EQ(page().gameStatus(), BookGame::kWaitForTake);
    const std::int64_t seq = last()["seq"];
    const MeterSet metersBefore = log().meters().bySource().at(source());
    press(8);
    // Lets the gamble slide in fully, frames times ms per frame, before the first choice is made.
    loop.advance(BookGamble::gambleAnnimationTotalFrames * BookGamble::kSlideMs);
    int won = 0, lost = 0;
    // A lost step takes the page out of the gamble and ends the loop; 40 is only an upper bound.
    for (int step = 0; step < 40 && page().gameStatus() == BookGame::kGamble; ++step) {
        const int before = page().record().paid();
        press(step % 2 == 0 ? 2 : 6);
        // The outcome is in the record and in the log as soon as the button is pressed; the wait
        // at the end of the loop only readies the page for the next choice.
        const int after = page().record().paid();
        // Held by value: last() gives a temporary, and a reference into it would dangle after this
        // statement.
        const json logged = last()["gamble"].back();
        EXPECT_EQ(logged["choice"], step % 2 == 0 ? "red" : "black");
        EXPECT_EQ(logged["before"].get<double>(), before);
        EXPECT_EQ(logged["after"].get<double>(), after);
        won += after > before;
        lost += after < before;
        loop.advance(BookGamble::kWaitContinueMs);
    }
    settle();
    const json round = storedRound(seq);
    EXPECT_EQ(round["seq"], seq) << "the gamble belongs to its round";
    EXPECT_EQ(round["state"], "complete");
    // A step that left the win unchanged would count as neither won nor lost and make this sum
    // fall short.
    EXPECT_EQ(static_cast<int>(round["gamble"].size()), won + lost);
    const MeterSet& meters = log().meters().bySource().at(source());
    EXPECT_EQ(meters.gambleWon - metersBefore.gambleWon, won);
    EXPECT_EQ(meters.gambleLost - metersBefore.gambleLost, lost);
    // Only a loss has a fixed outcome to check: nothing is taken, and the total won stays where it
    // was before the gamble.
    if (lost == 1) {
        EXPECT_EQ(round["taken"].get<double>(), 0);
        EXPECT_EQ(meters.totalWon, metersBefore.totalWon);
    }
}

// Plays up to 80 rounds with a mix of takes and gambles, then checks that the meters alone explain
// the change in the balance.
TEST_P(BookRoundLog, TheMetersAccountForEveryChipOverASeededRun) {
    open(GetParam());
    terminal().setCredits(200000 * terminal().denomination);
    terminal().maxWin = 1000000;
    const double start = chips();
    // A generator of the test's own with a fixed seed, so the choices come in the same order on
    // each run.
    Xoshiro256 choices(11);
    for (int round = 0; round < 80; ++round) {
        if (settle() != BookGame::kWaitForSpin) break;
        // Button 7 spins while the page waits for a spin and takes while it waits for the take, so
        // the status decides what a press does.
        press(7);
        int status = settle(600000);
        if (status == BookGame::kWaitForFreeGames) playFreeGames();
        // A round without a win never waits for the take, so there is nothing to decide and the
        // next spin follows.
        if (page().gameStatus() != BookGame::kWaitForTake) continue;
        if (choices.next() < 0.5) {
            press(7);
        } else {
            press(8);
            loop.advance(BookGamble::gambleAnnimationTotalFrames * BookGamble::kSlideMs);
            for (int step = 0; step < 3 && page().gameStatus() == BookGame::kGamble; ++step) {
                press(choices.next() < 0.5 ? 2 : 6);
                loop.advance(BookGamble::kWaitContinueMs);
            }
            // Still in the gamble after three steps, so the win is taken; after a loss the page
            // has already left it.
            if (page().gameStatus() == BookGame::kGamble) press(7);
        }
        settle();
    }
    ASSERT_EQ(settle(), BookGame::kWaitForSpin);
    const MeterSet& meters = log().meters().bySource().at(source());
    // The loop above may break off early, so this makes sure that enough rounds were played for
    // the balance check to mean something.
    EXPECT_GT(meters.rounds, 40);
    EXPECT_GT(meters.totalWon, 0);
    // For example, a start of 200000 with 3600 bet and 3400 won must leave 199800. The small
    // tolerance allows for rounding in the sums of doubles.
    EXPECT_NEAR(start - meters.totalBet + meters.totalWon, chips(), 1e-6);
    // Each round in the log is counted once in the meters, free games and gamble steps not being
    // rounds of their own.
    EXPECT_EQ(static_cast<std::size_t>(meters.rounds), log().rounds().size());
    for (const StoredRound& round : log().rounds()) EXPECT_EQ(round.toJson()["state"], "complete");
}

}  // namespace
}  // namespace corvana::test
