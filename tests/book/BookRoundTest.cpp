/*
 * Follows a round of the two book games on the real page: opening, bets and lines, spin, autoplay,
 * take, info pages and free games. Tests either write the record before open(), which turns it
 * into a status and message, or change credits and bet afterwards, so that the bet chosen on
 * opening does not replace them. Button presses and drags start actions, and the loop's clock
 * moves only when a test advances it. A status of -1 means the page is busy; 0, 1 and 2 wait for a
 * spin, a take and the free games. Credits are kept in units of which ten make a chip, while bets,
 * wins and texts count chips.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "book/BookFixture.h"
#include "games/core/ReelSet.h"

namespace corvana::test {
namespace {

class BookRound : public BookFixture, public ::testing::WithParamInterface<int> {};

// The parameter is the game's id, so each BookRound test runs once for either game.
INSTANTIATE_TEST_SUITE_P(Games, BookRound, ::testing::Values(48, 32));

TEST_P(BookRound, OpensWaitingForASpinWithTheBetChosenFromTheCredits) {
    BookGame& game = open(GetParam());
    // 1000 chips: 5 x 9 x 20 = 900 fits, 10 x 9 x 20 does not.
    EXPECT_EQ(game.gameStatus(), BookGame::kWaitForSpin);
    EXPECT_EQ(game.record().betPerLine, 5);
    EXPECT_EQ(enabledIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18}));
    EXPECT_EQ(text("credits_txt"), "1000");
    EXPECT_EQ(text("bet_line_txt"), "5");
    EXPECT_EQ(text("lines_bet_txt"), "9");
    EXPECT_EQ(text("total_bet_txt"), "45");
    EXPECT_EQ(text("denomination_txt"), "1");
    EXPECT_EQ(state("message_mc"), 2);
    EXPECT_EQ(text("win_txt"), "");
    EXPECT_FALSE(game.view().find("auto_mc")->visible());
    EXPECT_EQ(game.view().find("lines_win_mc")->numChildren(), 0u) << "no line indicators";
    EXPECT_EQ(game.view().find("lines_bet_mc")->numChildren(), 9u);
    // The slots are stored reel by reel with three rows each: reel 2, row 1 is entry 3 x 2 + 1 =
    // 7.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(game.reels().symbolAt(c, r), game.record().slots[3 * c + r]);
}

TEST_P(BookRound, WithoutCreditsItOpensOnStateThreeAndAnyCreditSwitchesToTwo) {
    terminal().setCredits(0);
    open(GetParam());
    EXPECT_EQ(state("message_mc"), 3);
    // Ten units are one chip. That is less than nine lines at 1 would cost, yet it is enough to
    // leave state 3.
    terminal().setCredits(10);
    host->showCredits();
    EXPECT_EQ(state("message_mc"), 2);
    EXPECT_EQ(text("credits_txt"), "1");
}

// The fields from paid to freeGame are written into the record before the page opens; status,
// message and win are what the page must then show.
struct ResumeCase {
    const char* name;
    int paid;
    bool taken;
    int gamble;
    // The number awarded, with freeGame counting those already played: 10 and 4 leave six to play,
    // while 10 and 10 mean the bonus is over.
    int freeGames;
    int freeGame;
    int status;
    int message;
    const char* win;
};

class BookResume : public BookFixture,
                   public ::testing::WithParamInterface<std::tuple<int, ResumeCase>> {};

// Two games times seven records give 14 tests. Both the amount and the taken flag matter: 80 chips
// after two gamble steps wait for the take when untaken, and read as paid under message 5 when
// taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookResume,
    ::testing::Combine(
        ::testing::Values(48, 32),
        ::testing::Values(ResumeCase{"Nothing", 0, true, 0, 0, 0, 0, 2, ""},
                          ResumeCase{"WinWaits", 40, false, 0, 0, 0, 1, 4, "WIN 40"},
                          ResumeCase{"GambledWinWaits", 80, false, 2, 0, 0, 1, 4, "WIN 80"},
                          ResumeCase{"TakenAfterGamble", 80, true, 2, 0, 0, 0, 5, "WINNER PAID 80"},
                          ResumeCase{"LostGamble", 0, true, 1, 0, 0, 0, 5, ""},
                          ResumeCase{"FreeGamesPending", 30, false, 0, 10, 4, 2, 7, "WIN 30"},
                          ResumeCase{"FinishedBonusTaken", 30, true, 0, 10, 10, 0, 6,
                                     "WINNER PAID 30"})),
    [](const auto& info) {
        // The game's id is appended because the same case runs for both games and test names must
        // be unique, as in WinWaits48 and WinWaits32.
        return std::string(std::get<1>(info.param).name) + std::to_string(std::get<0>(info.param));
    });

TEST_P(BookResume, EntersTheStatusTheRecordHolds) {
    const auto& [gameId, c] = GetParam();
    BookProperties& record = recordOf(gameId);
    record.setPaid(c.paid);
    record.isTaken = c.taken;
    record.gamble = c.gamble;
    record.freeGames = c.freeGames;
    record.freeGame = c.freeGame;
    BookGame& game = open(gameId);
    EXPECT_EQ(game.gameStatus(), c.status);
    EXPECT_EQ(state("message_mc"), c.message);
    EXPECT_EQ(text("win_txt"), c.win);
    if (c.status == BookGame::kWaitForTake) {
        // The gamble steps still open out of five: a win already gambled twice shows 3.
        EXPECT_EQ(text("message_mc/multi_txt"), std::to_string(5 - c.gamble));
    }
    if (c.status == BookGame::kWaitForFreeGames) {
        // The whole panel is enabled, since any button may start the free games.
        EXPECT_EQ(enabledIndices().size(), 20u);
    }
    EXPECT_EQ(game.view().find("red_bonus_message_mc")->visible(), c.status == 2);
    // A bonus whose games were all played is over.
    if (c.freeGames > 0 && c.freeGames == c.freeGame) {
        // Opening the page clears both counters itself. The reference taken before open() sees the
        // change because the page works on the same record.
        EXPECT_EQ(record.freeGames, 0);
        EXPECT_EQ(record.freeGame, 0);
    }
}

struct BetCase {
    const char* name;
    // In units, so 10000 pays for 1000 chips of total bet.
    int credits;
    int lines;
    int bet;
    int index;  // 8 next bet, 9 maximum bet
    int expected;
};

class BookBets : public BookFixture,
                 public ::testing::WithParamInterface<std::tuple<int, BetCase>> {};

// A total bet costs lines x bet x 10 units. With 900 units, 9 lines at 10 cost exactly 900, so the
// step above does not fit and the bet wraps to 1. From 500 it wraps although the credits would
// allow more. With 179 units a bet of 2 would need 180, which leaves 1, and with 50 units the
// maximum is still 1 although that costs 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookBets,
    ::testing::Combine(
        ::testing::Values(48, 32),
        ::testing::Values(BetCase{"NextStepFits", 10000, 9, 5, 8, 10},
                          BetCase{"NextFromLargestAffordableGoesToSmallest", 900, 9, 10, 8, 1},
                          BetCase{"NextFrom500GoesTo1", 100000000, 9, 500, 8, 1},
                          BetCase{"MaximumIsTheLargestAffordable", 10000, 9, 1, 9, 100},
                          BetCase{"MaximumWhenTwoDoesNotFitIsOne", 179, 9, 7, 9, 1},
                          BetCase{"MaximumEvenWhenOneDoesNotFit", 50, 9, 3, 9, 1})),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).name) + std::to_string(std::get<0>(info.param));
    });

TEST_P(BookBets, AppliesTheStepOfBrenlowBets) {
    const auto& [gameId, c] = GetParam();
    BookGame& game = open(gameId);
    // Set after open(), which would otherwise choose its own bet from these credits and replace
    // the one under test.
    terminal().setCredits(c.credits);
    game.record().lines = c.lines;
    game.record().betPerLine = c.bet;
    audio.clear();
    press(c.index);
    EXPECT_EQ(game.record().betPerLine, c.expected);
    EXPECT_EQ(game.record().lines, c.lines) << "a bet never changes the lines";
    EXPECT_EQ(text("total_bet_txt"), std::to_string(c.expected * c.lines));
    EXPECT_EQ(audio.startCount("SoundBet"), 1);
    EXPECT_EQ(game.gameStatus(), 0) << "maximum bet does not spin";
    // Changing the bet brings up one indicator for each chosen line; a freshly opened page has
    // none.
    EXPECT_EQ(game.view().find("lines_win_mc")->numChildren(), static_cast<std::size_t>(c.lines));
}

TEST_P(BookRound, LinesAreChosenOnlyWhenTheirTotalBetFits) {
    terminal().setCredits(40);  // 4 chips
    BookGame& game = open(GetParam());
    ASSERT_EQ(game.record().betPerLine, 1);
    audio.clear();
    // Nine lines at 1 need 9 chips and there are 4. The line count was nine already, so the
    // missing bet sound is what shows the refusal.
    press(6);  // 9 lines
    EXPECT_EQ(game.record().lines, 9);
    EXPECT_EQ(audio.startCount("SoundBet"), 0);
    // Three lines at 1 cost 3 of the 4 chips, so this choice is accepted.
    press(3);  // 3 lines
    EXPECT_EQ(game.record().lines, 3);
    EXPECT_EQ(audio.startCount("SoundBet"), 1);
    EXPECT_EQ(text("lines_bet_txt"), "3");
    EXPECT_EQ(game.view().find("lines_bet_mc")->numChildren(), 3u);
    EXPECT_EQ(game.view().find("lines_win_mc")->numChildren(), 3u);
    EXPECT_EQ(game.record().betPerLine, 1) << "lines never change the bet";
}

TEST_P(BookRound, IndexEighteenAndOtherLongPressesDoNothing) {
    BookGame& game = open(GetParam());
    const int bet = game.record().betPerLine;
    // Index 18 is among the enabled buttons of a waiting page and still has no effect; the other
    // four are not enabled at all.
    for (int index : {10, 11, 12, 18, 19}) {
        press(index);
        EXPECT_EQ(game.gameStatus(), 0) << index;
        EXPECT_EQ(game.record().betPerLine, bet) << index;
        EXPECT_EQ(text("denomination_txt"), "1") << index;
    }
    tap(*game.view().find("denomination_btn"));
    EXPECT_EQ(game.gameStatus(), 0);
}

TEST_P(BookRound, ASpinTakesTheBetRaisesTheBudgetAndSaves) {
    BookGame& game = open(GetParam());
    terminal().setCredits(450);  // exactly one total bet at 5 x 9
    game.record().betPerLine = 5;
    const double budget = terminal().maxWin;
    // Leftovers of an earlier round, set so that the checks below can see the spin reset them.
    game.record().gamble = 3;
    game.record().isTaken = true;
    press(7);
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_EQ(terminal().credits(), 0);
    // The budget grows by the percentage's share of the bet: at 80 percent, 450 units would add
    // 360. A win drawn by this spin is not deducted yet.
    EXPECT_DOUBLE_EQ(terminal().maxWin, budget + 450 * terminal().percentage / 100);
    EXPECT_EQ(game.record().gamble, 0);
    EXPECT_FALSE(game.record().isTaken);
    EXPECT_EQ(state("message_mc"), 1);
    EXPECT_EQ(text("win_txt"), "");
    // The store holds the credits with the unpaid win counted.
    EXPECT_EQ(storedCredits(), game.record().paid() * terminal().denomination);
    const int status = settle();
    // No particular draw is asked for, so the spin may win and end waiting for something else.
    // Just a spin without a win must come to rest on the message for empty credits.
    if (game.record().paid() == 0) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(state("message_mc"), 3) << "no credits left";
    }
}

TEST_P(BookRound, CreditsBelowOneBetRefuseSpinSwipeAndAutoplay) {
    BookGame& game = open(GetParam());
    // One unit short of the 5 x 9 x 10 = 450 that a spin costs.
    terminal().setCredits(449);
    game.record().betPerLine = 5;
    audio.clear();
    press(7);
    drag(*game.view().find("spin_area_mc"), 120);
    press(17);
    EXPECT_EQ(game.gameStatus(), 0);
    EXPECT_EQ(terminal().credits(), 449);
    EXPECT_EQ(audio.startCount("SoundAutoStart"), 0);
    // A refused spin leaves the panel usable, and 5 x 5 x 10 = 250 units fit, so fewer lines are a
    // way to play on.
    press(4);  // 5 lines at 5 fit
    EXPECT_EQ(game.record().lines, 5);
}

TEST_P(BookRound, ASwipeNeedsMoreThanFiftyUnitsDown) {
    BookGame& game = open(GetParam());
    DisplayObject& area = *game.view().find("spin_area_mc");
    // The limit itself does not count; 51 is the first whole distance that spins, at the same 450
    // units as the button.
    drag(area, 50);
    EXPECT_EQ(game.gameStatus(), 0);
    EXPECT_EQ(terminal().credits(), 10000);
    drag(area, 51);
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_EQ(terminal().credits(), 10000 - 450);
}

TEST_P(BookRound, TheReelsRestOnTheFortyThirdTick) {
    BookGame& game = open(GetParam());
    press(7);
    // A tick is 40 ms: the reels still run at 1680 ms and rest at 1720 ms.
    loop.advance(42 * 40);
    EXPECT_TRUE(game.reels().running());
    loop.advance(40);
    EXPECT_FALSE(game.reels().running());
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(game.reels().symbolAt(c, r), game.record().slots[3 * c + r]);
}

TEST_P(BookRound, AutoplayLeadInIgnoresButtonSevenThenItStops) {
    BookGame& game = open(GetParam());
    press(17);
    EXPECT_TRUE(game.view().find("auto_mc")->visible());
    EXPECT_EQ(enabledIndices(), std::vector<int>{});
    press(7);
    EXPECT_EQ(terminal().credits(), 10000) << "button 7 during the lead-in does nothing";
    // The lead-in lasts 1000 ms. The first bet is taken at its end, and from then on button 7 is
    // enabled to stop autoplay.
    loop.advance(1000);
    EXPECT_TRUE(game.isAutoPlay());
    EXPECT_EQ(terminal().credits(), 10000 - 450);
    EXPECT_EQ(enabledIndices(), std::vector<int>{7});
    press(7);
    EXPECT_FALSE(game.isAutoPlay());
    EXPECT_FALSE(game.view().find("auto_mc")->visible());
    // Any waiting status will do, because the draw is not fixed and the last spin may have won.
    EXPECT_GE(settle(), 0) << "the spin under way finishes and the round waits";
}

struct TakeCase {
    int win;
    // Ticks of 40 ms during which the amount is counted over; one more tick closes the take.
    int countingTicks;
    int fastTick;  // the tick that starts the fast sound, 0 for none
};

class BookTake : public BookFixture,
                 public ::testing::WithParamInterface<std::tuple<int, TakeCase>> {};

INSTANTIATE_TEST_SUITE_P(Cases, BookTake,
                         ::testing::Combine(::testing::Values(48, 32),
                                            ::testing::Values(TakeCase{1, 1, 1},
                                                              TakeCase{100, 26, 17})));

TEST_P(BookTake, CountsTheWinIntoTheCreditsAndEndsWaitingForASpin) {
    const auto& [gameId, c] = GetParam();
    BookProperties& record = recordOf(gameId);
    record.setPaid(c.win);
    record.isTaken = false;
    terminal().maxWin = 1000000;
    BookGame& game = open(gameId);
    ASSERT_EQ(game.gameStatus(), BookGame::kWaitForTake);
    const int credits = terminal().credits();
    audio.clear();
    press(7);
    // The terminal gets the whole win on the press. The counting that follows changes texts only,
    // so credits are safe to compare before it ends.
    EXPECT_EQ(terminal().credits(), credits + c.win * terminal().denomination)
        << "credited at once";
    EXPECT_TRUE(record.isTaken);
    int ticks = 0, fastAt = 0;
    // The limit of 200 ticks ends the loop if the page stays busy, and the tick count below then
    // fails instead of the test hanging.
    while (game.gameStatus() < 0 && ticks < 200) {
        loop.advance(40);
        ++ticks;
        if (fastAt == 0 && audio.startCount("SoundTakeFast") > 0) fastAt = ticks;
        // The first tick still shows the starting amounts: the full win, and the old credits as
        // chips.
        if (ticks == 1) {
            EXPECT_EQ(text("win_txt"), "WIN " + std::to_string(c.win));
            EXPECT_EQ(text("credits_txt"), std::to_string(credits / 10));
        }
    }
    // A win of 1 takes 2 ticks and a win of 100 takes 27, which is 1080 ms.
    EXPECT_EQ(ticks, c.countingTicks + 1) << "counting ticks and a closing tick";
    EXPECT_EQ(fastAt, c.fastTick);
    EXPECT_EQ(game.gameStatus(), 0);
    EXPECT_EQ(text("win_txt"), "WINNER PAID " + std::to_string(c.win));
    EXPECT_EQ(state("message_mc"), 2);
    EXPECT_EQ(text("credits_txt"), std::to_string(terminal().credits() / 10));
}

TEST_P(BookRound, ABaseWinWaitsForTakeOrGambleWithFiveStepsOpen) {
    BookGame& game = open(GetParam());
    // Spins that award free games are passed over, since those wait for the bonus and not for the
    // take.
    ASSERT_TRUE(spinUntil([](BookProperties& r) { return r.paid() > 0 && r.freeGames == 0; }));
    EXPECT_EQ(settle(), BookGame::kWaitForTake);
    EXPECT_EQ(state("message_mc"), 4);
    EXPECT_EQ(text("message_mc/multi_txt"), "5");
    EXPECT_EQ(enabledIndices(), (std::vector<int>{7, 8}));
    EXPECT_EQ(text("win_txt"), "WIN " + std::to_string(game.record().paid()));
    int shown = 0;
    // Outside free games the record holds nothing but this spin's win, so the actions' sum, the
    // page's total and the record must agree.
    for (const BookGame::WinAction& a : game.winActions()) shown += a.win;
    EXPECT_EQ(shown, game.totalWin());
    EXPECT_EQ(game.totalWin(), game.record().paid());
}

TEST_P(BookRound, InfoPagesSlideInOverTwelveStepsAndCloseAfterTheSecond) {
    BookGame& game = open(GetParam());
    // A bet of 2 on 3 lines keeps the two scales apart: line pays are multiplied by 2, the bonus
    // symbol's by the total bet of 6.
    game.record().betPerLine = 2;
    game.record().lines = 3;
    press(1);
    EXPECT_EQ(game.gameStatus(), -1);
    DisplayObject& layer = *game.view().find("pay_table_layer_mc");
    ASSERT_EQ(layer.numChildren(), 1u);
    DisplayObject& table = *layer.childAt(0);
    // The page starts one full height above its place and comes down a twelfth of it every 20 ms,
    // 240 ms in all.
    EXPECT_EQ(table.y(), -table.boxHeight());
    loop.advance(20);
    EXPECT_EQ(table.y(), -std::round(table.boxHeight() * 11 / 12));
    loop.advance(11 * 20);
    EXPECT_EQ(table.y(), 0);
    EXPECT_EQ(game.gameStatus(), BookGame::kInfo);
    EXPECT_EQ(enabledIndices(), std::vector<int>{1});
    // The pay table at the current bet; the bonus symbol at the total bet.
    const auto& pays = game.math().tables().payTable;
    const int bonus = game.math().bonusSlotIndex();
    // The pay columns start at one symbol, so index 4 holds the pay for five.
    EXPECT_EQ(table.findDeep("slot_8_5_txt")->text(), std::to_string(pays[8][4] * 2));
    EXPECT_EQ(table.findDeep("slot_" + std::to_string(bonus) + "_5_txt")->text(),
              std::to_string(pays[bonus][4] * 2 * 3));
    if (GetParam() == 32) {
        // Game 32 also lists a doubled pay: 2 x the bet of 2 makes 4.
        EXPECT_EQ(table.findDeep("slot_8_5_double_txt")->text(), std::to_string(pays[8][4] * 4));
    }
    press(1);
    loop.advance(12 * 20);
    EXPECT_EQ(layer.numChildren(), 2u) << "the pay table stays under the rules";
    EXPECT_EQ(game.gameStatus(), BookGame::kInfo);
    // The third press removes both pages at once, without a slide to wait for.
    press(1);
    EXPECT_EQ(layer.numChildren(), 0u);
    EXPECT_EQ(game.gameStatus(), 0);
    EXPECT_EQ(game.infoPageNum(), 0);
}

TEST_P(BookRound, FreeGamesWaitForAPressAndArePlayedThroughToTheTake) {
    BookGame& game = open(GetParam());
    ASSERT_TRUE(spinUntil([](BookProperties& r) { return r.freeGames > 0; }, 3000));
    // Kept now because the record's count goes back to 0 when the bonus ends.
    const int awarded = game.record().freeGames;
    // Read after the trigger spin has paid its bet. The win stays pending until the take, so this
    // balance must hold through the whole bonus.
    const int credits = terminal().credits();
    // The trigger spin's cycle, then the intro (game 48's book takes some 18 s).
    ASSERT_EQ(settle(60000), BookGame::kWaitForFreeGames);
    EXPECT_EQ(state("message_mc"), 7);
    EXPECT_EQ(enabledIndices().size(), 20u);
    EXPECT_TRUE(game.view().find("red_bonus_message_mc")->visible());
    // Game 48's book waits at the side with the expanding symbol.
    if (GetParam() == 48) {
        DisplayObject* book = game.view().find("bonus_book_mc");
        ASSERT_NE(book, nullptr);
        EXPECT_TRUE(book->visible());
        EXPECT_EQ(book->currentFrame(), book->totalFrames());
    }
    // Button 3 picks three lines on a waiting page; here it starts the first free game, which is
    // counted at once.
    press(3);
    EXPECT_EQ(game.record().freeGame, 1);
    EXPECT_EQ(text("message_mc/message_txt"),
              "1 OF " + std::to_string(game.record().freeGames) + " FREE GAMES");
    EXPECT_EQ(settle(600000), BookGame::kWaitForTake) << "the bonus ends waiting for the take";
    EXPECT_EQ(game.record().freeGames, 0);
    EXPECT_EQ(game.record().freeGame, 0);
    EXPECT_EQ(terminal().credits(), credits) << "free games cost nothing";
    EXPECT_EQ(state("message_mc"), 4);
    EXPECT_EQ(text("win_txt"), "WIN " + std::to_string(game.record().paid()));
    EXPECT_FALSE(game.view().find("red_bonus_message_mc")->visible());
    EXPECT_GE(awarded, game.math().tables().freeGames);
}

TEST_F(BookFixture, TwoBonusSymbolsOfGame32PayAScatterAndWaitForTheTake) {
    BookGame& game = open(32);
    const BookMath& math = game.math();
    // Two bonus symbols pay without awarding free games, so the page settles on the take.
    ASSERT_TRUE(spinUntil(
        [&math](BookProperties& r) { return math.countBonusSymbols(r.slots) == 2; }, 3000));
    ASSERT_EQ(settle(), BookGame::kWaitForTake);
    const BookProperties& r = game.record();
    const auto& actions = game.winActions();
    ASSERT_FALSE(actions.empty());
    // The scatter is listed after any line wins.
    const BookGame::WinAction& scatter = actions.back();
    EXPECT_EQ(scatter.type, BookGame::WinAction::Type::Scatter);
    EXPECT_EQ(scatter.slots, 2);
    // Index 1 is the pay for two symbols. A scatter pays on the total bet: a pay of 2 at 9 lines
    // and a bet of 5 would give 90.
    EXPECT_EQ(scatter.win,
              math.tables().payTable[math.bonusSlotIndex()][1] * r.lines * r.betPerLine);
}

TEST_P(BookRound, FreeGameLineWinsCarryTheGamesMultiplier) {
    BookProperties& record = recordOf(GetParam());
    // Fifteen games awarded and none played open the page right at the wait for free games, with
    // no trigger spin to search for.
    record.freeGames = 15;
    record.freeGame = 0;
    BookGame& game = open(GetParam());
    ASSERT_EQ(game.gameStatus(), BookGame::kWaitForFreeGames);
    const BookMath& math = game.math();
    const int multi = math.tables().bonusMulti;
    press(5);
    int checked = 0, checkedGame = 0;
    // Stops once three line wins are checked, when the bonus ends, or after ten minutes of loop
    // time.
    for (int t = 0; t < 600000 && game.record().freeGames > 0 && checked < 3; t += 40) {
        loop.advance(40);
        // Once per free game, while its cycle shows its actions.
        if (game.record().freeGame == checkedGame || text("win_action_type_txt").empty()) continue;
        checkedGame = game.record().freeGame;
        for (const BookGame::WinAction& a : game.winActions()) {
            // Scatters are left out, as the sum below holds for a single line.
            if (a.type != BookGame::WinAction::Type::Line) continue;
            std::array<int, 5> line{};
            // Actions number lines from 1 and the math from 0. lineEntry() gives the slot a line
            // crosses on each reel, which rebuilds the symbols that paid.
            for (int reel = 0; reel < 5; ++reel)
                line[reel] = game.record().slots[BookMath::lineEntry(a.line - 1, reel)];
            // In game 32, which triples line wins, a pay of 5 at a bet of 5 would come to 75.
            EXPECT_EQ(a.win, math.getLineWin(line).win * game.record().betPerLine * multi);
            ++checked;
        }
    }
    // Without this the test would pass even if no line had paid.
    EXPECT_GT(checked, 0) << "some free game paid a line";
}

TEST(BookWinTexts, ActionDurationsAddTheRingForLargeWins) {
    struct Case {
        int win;
        int slots;
        int duration;
    };
    // The number of symbols sets the base and the win sets the addition: 99 and 120 on three
    // symbols share 743, and 120 adds 1136 for 1879.
    const Case cases[] = {{99, 3, 743},
                          {120, 3, 743 + 1136},
                          {1000, 5, 4330 + 2591},
                          {10000, 2, 579 + 3569},
                          {5, 4, 1718}};
    for (const Case& c : cases) {
        BookGame::WinAction a{BookGame::WinAction::Type::Line, 1, c.win, c.slots};
        EXPECT_EQ(BookGame::actionDuration(a), c.duration) << c.win << " " << c.slots;
    }
}

TEST(BookLandingSounds, OnlyWhileThreeBonusSymbolsCanStillBeReached) {
    struct Case {
        std::array<int, 5> holds;  // 1: the reel shows the bonus symbol
        std::array<const char*, 5> sounds;
    };
    // A landing sounds when the bonus symbols so far plus the reels still to stop reach three. In
    // the first case the symbol on reel 3 leaves one reel, at most two in all, so it is silent. In
    // the fourth, reel 1 leaves three reels and sounds, while the second symbol on the last reel
    // does not. The number in the name counts bonus symbols, not reels.
    const Case cases[] = {
        {{0, 0, 0, 1, 1}, {"", "", "", "", ""}},
        {{1, 0, 1, 0, 1}, {"SoundVSBonusSlot1", "", "SoundVSBonusSlot2", "", "SoundVSBonusSlot3"}},
        {{0, 0, 1, 1, 0}, {"", "", "SoundVSBonusSlot1", "SoundVSBonusSlot2", ""}},
        {{0, 1, 0, 0, 1}, {"", "SoundVSBonusSlot1", "", "", ""}},
        {{1, 1, 1, 1, 1},
         {"SoundVSBonusSlot1", "SoundVSBonusSlot2", "SoundVSBonusSlot3", "SoundVSBonusSlot4",
          "SoundVSBonusSlot5"}},
    };
    // Differs from the filler symbols 0, 1 and 2, so only the reels marked in holds carry it, in
    // their middle row.
    constexpr int bonus = 9;
    for (const Case& c : cases) {
        std::array<int, 15> slots{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
        for (int reel = 0; reel < 5; ++reel)
            if (c.holds[reel]) slots[3 * reel + 1] = bonus;
        const auto sounds = BookGame::landingSounds(slots, bonus, "VSBonusSlot");
        for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(sounds[reel], c.sounds[reel]) << reel;
    }
}

}  // namespace
}  // namespace corvana::test
