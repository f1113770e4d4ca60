/*
 * Plays rounds of games 52, 55 and 58 through the page's buttons on virtual time and compares the
 * record, the credits, the stored state and the texts on screen. A round goes from status 0,
 * waiting for a spin, through -1, running, to 0 again or to 2 when a win waits to be taken. The
 * terminal counts in units and the record and screen in chips of ten units, so the expected values
 * convert between the two. Changes made to a record before open() shape how the page starts, while
 * changes made afterwards act on the running page.
 */
#include <gtest/gtest.h>

#include "games/book/BookTables.h"
#include "games/nineline/KalimboGame.h"
#include "games/nineline/NineLineTables.h"
#include "games/nineline/QuillonGame.h"
#include "games/nineline/SorvettaGame.h"
#include "lobby/CardsBonus.h"
#include "nineline/NineLineFixture.h"

namespace corvana::test {
namespace {

// The parameter is the game number, so one test body states a rule that the three games share.
class NineLineRound : public NineLineFixture, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Games, NineLineRound, ::testing::Values(52, 55, 58));

TEST_P(NineLineRound, OpensWaitingForASpinWithTheBetChosenFromTheCredits) {
    NineLineGame& game = open(GetParam());
    // 10000 units are 1000 chips; 5 x 9 x 20 = 900 fits, 6 x 9 x 20 does not.
    EXPECT_EQ(game.gameStatus(), 0);
    EXPECT_EQ(game.record().betPerLine, 5);
    // 0 leaves the page, 2 to 6 choose the lines, 7 spins, 8 and 9 change the bet and 17 starts
    // autoplay.
    EXPECT_EQ(enabledIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17}));
    EXPECT_EQ(text("credits_txt"), "1000");
    EXPECT_EQ(text("bet_line_txt"), "5");
    EXPECT_EQ(text("total_bet_txt"), "45");
    EXPECT_EQ(text("denomination_txt"), "");
    EXPECT_FALSE(game.view().find("currency_mc")->visible());
    EXPECT_FALSE(game.view().find("auto_mc")->visible());
    EXPECT_EQ(state("top_message_mc"), 2);
    EXPECT_EQ(text("top_message_mc/message_txt"), "9");
    for (int l = 1; l <= 9; ++l)
        EXPECT_TRUE(game.betLines().shown(NineLineGame::playLines, l)) << l;
    // The reels show the record's result.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(game.reels().symbolAt(c, r), game.record().slots[3 * c + r]);
}

TEST_P(NineLineRound, LinesAreChosenOnlyWhenTheirTotalBetFits) {
    // Opening picks the bet from the credits, so they are set first. Even a bet of 1 would need 1
    // x 9 x 20 = 180 chips, and the choice falls back to the smallest bet.
    terminal().setCredits(40);  // 4 chips
    NineLineGame& game = open(GetParam());
    ASSERT_EQ(game.record().betPerLine, 1);
    audio.clear();
    press(6);  // 9 lines: 90 units > 40
    // The record held 9 lines before the press too, so it is the missing sound that shows the
    // refusal.
    EXPECT_EQ(game.record().lines, 9);
    EXPECT_EQ(audio.startCount("SoundKLines9"), 0);
    press(3);  // 3 lines: 30 units fit
    EXPECT_EQ(game.record().lines, 3);
    EXPECT_EQ(audio.startCount("SoundKLines3"), 1);
    EXPECT_EQ(text("total_bet_txt"), "3");
    EXPECT_EQ(text("top_message_mc/message_txt"), "3");
    for (int l = 1; l <= 9; ++l) {
        // The chosen lines are the first ones by number, and the lines and their number signs are
        // switched together.
        EXPECT_EQ(game.betLines().shown(NineLineGame::playLines, l), l <= 3) << l;
        EXPECT_EQ(game.betLines().shown(NineLineGame::lineNumbers, l), l <= 3) << l;
    }
    EXPECT_EQ(game.record().betPerLine, 1) << "changing the lines never changes the bet";
}

// One press of a bet button: the state before it and the bet per line expected after it. Credits
// are in units, the bets in chips.
struct BetCase {
    const char* name;
    int credits;
    int lines;
    int bet;
    int index;  // 8 next bet, 9 maximum bet
    int expected;
};

class NineLineBets : public NineLineFixture, public ::testing::WithParamInterface<BetCase> {};

// A step costs bet x lines x 10 units and may use up the credits exactly. With 9 lines a bet of 2
// costs 180, so 180 credits allow it and 179 do not. With 10000 credits the maximum is 100,
// costing 9000, since 200 would cost 18000. When nothing larger fits, both buttons end at 1, even
// if 1 itself is too dear.
INSTANTIATE_TEST_SUITE_P(
    Cases, NineLineBets,
    ::testing::Values(BetCase{"NextStepFits", 10000, 9, 5, 8, 6},
                      BetCase{"NextFromLargestAffordableGoesToSmallest", 900, 9, 10, 8, 1},
                      BetCase{"NextFromLastEntryGoesToSmallest", 10000000, 9, 500, 8, 1},
                      BetCase{"NextFromAnUnknownBetStartsAtTheFirst", 10000, 9, 11, 8, 2},
                      BetCase{"NextAtExactlyTheCredits", 180, 9, 1, 8, 2},
                      BetCase{"MaximumIsTheLargestAffordable", 10000, 9, 1, 9, 100},
                      BetCase{"MaximumWithOneLine", 10000, 1, 1, 9, 500},
                      BetCase{"MaximumWhenTheSecondDoesNotFitIsTheSmallest", 179, 9, 7, 9, 1},
                      BetCase{"MaximumEvenWhenTheSmallestDoesNotFit", 50, 9, 3, 9, 1},
                      BetCase{"MaximumAtExactlyTheCredits", 9 * 200 * 10, 9, 1, 9, 200},
                      BetCase{"MaximumOneUnitShortIsTheStepBelow", 9 * 200 * 10 - 1, 9, 1, 9, 100},
                      BetCase{"MaximumAtExactlyTheLargestBet", 9 * 500 * 10, 9, 1, 9, 500},
                      BetCase{"NextAtExactlyTheCreditsOfTheLargest", 500 * 10, 1, 400, 8, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(NineLineBets, AppliesTheStepOfTheTable) {
    const BetCase& c = GetParam();
    NineLineGame& game = open(52);
    // Credits, lines and bet are set after opening because the page chooses a bet of its own while
    // it opens.
    terminal().setCredits(c.credits);
    game.record().lines = c.lines;
    game.record().betPerLine = c.bet;
    audio.clear();
    press(c.index);
    EXPECT_EQ(game.record().betPerLine, c.expected);
    EXPECT_EQ(game.record().lines, c.lines) << "changing the bet never changes the lines";
    EXPECT_EQ(audio.startCount("SoundKBet"), 1);
    EXPECT_EQ(text("bet_line_txt"), std::to_string(c.expected));
    // The total is shown in chips, so the factor of ten that the affordability check uses does not
    // appear here.
    EXPECT_EQ(text("total_bet_txt"), std::to_string(c.expected * c.lines));
}

TEST_P(NineLineRound, LinesWhoseTotalBetIsExactlyTheCreditsAreChosen) {
    const int lineIndex[] = {2, 3, 4, 5, 6};  // 1, 3, 5, 7 and 9 lines
    for (int k = 0; k < 5; ++k) {
        // The table gives the line counts in the order of the buttons, so index k serves both
        // arrays.
        const int lines = korvel9Lines[k];
        for (const int shortBy : {0, 1}) {
            SCOPED_TRACE(std::to_string(lines) + " lines, credits short by " +
                         std::to_string(shortBy));
            NineLineGame& game = open(GetParam());
            // The starting count differs from the one the button asks for, otherwise an accepted
            // press and a refused one would look the same.
            game.record().lines = lines == 1 ? 3 : 1;
            game.record().betPerLine = 7;
            // For 3 lines at a bet of 7 the price is 210 units: 210 credits accept the choice and
            // 209 refuse it.
            terminal().setCredits(lines * 7 * 10 - shortBy);
            press(lineIndex[k]);
            EXPECT_EQ(game.record().lines, shortBy == 0 ? lines : (lines == 1 ? 3 : 1));
            if (shortBy == 0) {
                press(7);  // the spin takes every credit
                EXPECT_EQ(terminal().credits(), 0);
                // Status -1 proves that the spin started with credits exactly equal to its price.
                EXPECT_EQ(game.gameStatus(), -1);
            }
            // The next pass gets a new host, so the page and the spin just started do not reach
            // into it. The reference to the game ends with this pass and open() supplies a new
            // one.
            makeHost(std::nullopt);
        }
    }
}

TEST_P(NineLineRound, SpinTakesTheBetRaisesTheBudgetAndStoresTheUnpaidWin) {
    NineLineGame& game = open(GetParam());
    // The fraction makes rounding visible: 1000.25 + 427.5 must give 1427.75.
    terminal().maxWin = 1000.25;
    saves.clear();
    press(7);
    // 5 x 9 x 10 = 450 units; 95 % of it goes to the budget, unrounded.
    EXPECT_EQ(terminal().credits(), 10000 - 450);
    EXPECT_DOUBLE_EQ(terminal().maxWin, 1000.25 + 427.5);
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_EQ(enabledIndices(), std::vector<int>{});
    // From the spin on the win counts as not taken. A page opened on such a record with a win in
    // it goes to status 2 instead of losing the win.
    EXPECT_FALSE(game.record().isTaken);
    EXPECT_EQ(game.record().gambleStep, 0);
    // The card for a later gamble is drawn together with the spin, as a number from 0 to 51.
    EXPECT_GE(game.record().gambleCard, 0);
    EXPECT_LE(game.record().gambleCard, 51);
    // One save for the bet, one for the result: the store counts the win.
    ASSERT_GE(saves.size(), 2u);
    // The store is ahead of the terminal here: a win of 20 chips gives 9750 stored units, while
    // the terminal and the screen stay at 9550 units, or 955 chips, until the win is taken.
    EXPECT_EQ(storedCredits(), 9550 + game.record().paid() * 10);
    EXPECT_EQ(text("credits_txt"), "955");
    EXPECT_TRUE(audio.isPlayingClip("SoundKReeling"));
}

// The second win leaves paid at a value it has had before, so saving must not depend on that
// number being a new one.
TEST_P(NineLineRound, ASpinWhoseWinEqualsTheLastOneStillStoresIt) {
    NineLineGame& game = open(GetParam());
    // Bonus rounds are left out because a bonus adds its own wins to paid.
    ASSERT_TRUE(spinUntil([](NineLineProperties& r) { return r.paid() > 0 && !r.bonus; }));
    const int firstWin = game.record().paid();
    settle();
    press(7);  // take it
    settle();
    // Spin until the same win comes again.
    bool same =
        spinUntil([&](NineLineProperties& r) { return r.paid() == firstWin && !r.bonus; }, 3000);
    ASSERT_TRUE(same);
    // The terminal has paid for the spin but not received the win, so the stored amount is higher
    // by exactly the win in units.
    EXPECT_EQ(storedCredits(), terminal().credits() + firstWin * 10);
}

TEST_P(NineLineRound, CreditsBelowOneTotalBetRefuseSpinSwipeAndAutoplay) {
    terminal().setCredits(40);
    NineLineGame& game = open(GetParam());
    ASSERT_EQ(game.record().betPerLine * game.record().lines * 10, 90);
    saves.clear();
    press(7);
    press(17);
    game.view().find("spin_area_mc");
    EXPECT_EQ(game.gameStatus(), 0);
    EXPECT_EQ(terminal().credits(), 40);
    EXPECT_TRUE(saves.empty());
    EXPECT_FALSE(game.view().find("auto_mc")->visible());
    // Without this timeout the lead-in was never scheduled, so the refusal comes at the press and
    // not a second later.
    EXPECT_FALSE(host->intervalsHolder().hasTimeout("StartAutoPlay"));
    // Twice the 1000 ms lead-in, enough for a wrongly started autoplay to take a bet.
    loop.advance(2000);
    EXPECT_EQ(terminal().credits(), 40);
}

TEST_P(NineLineRound, LeavingOnlyWhileWaitingForASpinAndResumingFromTheRecord) {
    NineLineGame& game = open(GetParam());
    press(3);  // 3 lines
    ASSERT_TRUE(spinUntil([](NineLineProperties& r) { return r.paid() > 0 && !r.bonus; }));
    ASSERT_EQ(settle(), 2);
    press(0);  // not in status 2
    ASSERT_EQ(host->pageLoader().current_mc(), &game);
    press(7);
    ASSERT_EQ(settle(), 0);
    // Copied before leaving, because the page that game refers to is replaced by the lobby.
    const NineLineSlots last = game.record().slots;
    // A bet of 3 needs 3 x 3 x 20 = 180 chips and fits into 200, while 4 would need 240. The lines
    // are kept from the record but the bet is chosen anew.
    terminal().setCredits(2000);  // 200 chips: 3 lines x 20 spins allow bet 3
    press(0);
    // The page change is left to the loop, so the lobby is in place only after the pending work
    // has run.
    loop.runPending();
    EXPECT_EQ(terminal().gameId, 0);
    EXPECT_EQ(dynamic_cast<NineLineGame*>(host->pageLoader().current_mc()), nullptr);

    NineLineGame& again = open(GetParam());
    EXPECT_EQ(again.gameStatus(), 0);
    EXPECT_EQ(again.record().lines, 3);
    EXPECT_EQ(again.record().betPerLine, 3);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(again.reels().symbolAt(c, r), last[3 * c + r]);
}

TEST_P(NineLineRound, AnUntakenWinResumesWaitingForTakeOrGamble) {
    // The record is prepared before the page exists, since the page derives its starting status
    // from it.
    NineLineProperties* record = &recordOf(GetParam());
    record->setPaid(30);
    record->isTaken = false;
    NineLineGame& game = open(GetParam());
    EXPECT_EQ(game.gameStatus(), 2);
    // In status 2 button 7 takes the win and 8 gambles it. Spinning, leaving and changing lines or
    // bet are off until that is decided.
    EXPECT_EQ(enabledIndices(), (std::vector<int>{7, 8}));
    EXPECT_EQ(state("top_message_mc"), 1);
    EXPECT_EQ(text("top_message_mc/message_txt"), "30");
    EXPECT_EQ(state("bottom_message_mc"), 3);
    for (int l = 1; l <= 9; ++l) EXPECT_FALSE(game.betLines().shown(NineLineGame::playLines, l));
}

// A bonus ends through the same count-up as a taken win. With nothing to count, its first 40 ms
// tick finishes it, removes the input block and returns to status 0 with the credits unchanged.
TEST_P(NineLineRound, ABonusEndingWithNoWinPassesTheCountUpForOneTick) {
    NineLineGame& game = open(GetParam());
    // The round as a bonus leaves it: due, with no win.
    game.record().bonus = true;
    game.record().isTaken = false;
    game.setGameStatus(-1);
    game.endBonus();
    EXPECT_FALSE(game.record().bonus);
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_TRUE(input().blockingNames().count("TakeWin"));
    loop.advance(40);
    EXPECT_EQ(game.gameStatus(), 0);
    EXPECT_FALSE(input().blockingNames().count("TakeWin"));
    EXPECT_EQ(terminal().credits(), 10000);
}

TEST_P(NineLineRound, TakeWinCreditsAtOnceAndCountsUpOnFortyMillisecondTicks) {
    NineLineGame& game = open(GetParam());
    ASSERT_TRUE(spinUntil([](NineLineProperties& r) { return r.paid() >= 20 && !r.bonus; }, 2000));
    ASSERT_EQ(settle(), 2);
    const int win = game.record().paid();
    const int creditsBefore = terminal().credits();
    const double budgetBefore = terminal().maxWin;
    const std::string shownBefore = text("credits_txt");
    saves.clear();
    audio.clear();
    press(7);
    // The whole win reaches the terminal at the press, and only the display counts up afterwards.
    // Breaking off the count-up therefore cannot lose credits.
    EXPECT_EQ(terminal().credits(), creditsBefore + win * 10);
    // The budget falls by the win in units, the counterpart of the 95 % that each bet adds to it.
    EXPECT_DOUBLE_EQ(terminal().maxWin, budgetBefore - win * 10);
    EXPECT_EQ(storedCredits(), creditsBefore + win * 10) << "the take is saved at once";
    EXPECT_TRUE(game.record().isTaken);
    EXPECT_TRUE(input().blockingNames().count("TakeWin"));
    EXPECT_TRUE(audio.isPlayingClip("SoundKTakeSlow"));
    // showCredits from elsewhere shows nothing during the count-up.
    host->showCredits();
    EXPECT_EQ(text("credits_txt"), shownBefore);

    loop.advance(40);  // the first tick shows the old credits and the whole win
    EXPECT_EQ(text("credits_txt"), shownBefore);
    EXPECT_EQ(text("top_message_mc/message_txt"), std::to_string(win));
    bool fast = false;
    int lastRemainder = win;
    // The limit of 400 ticks, 16 seconds of virtual time, ends the loop if the count-up never
    // finishes.
    for (int t = 0; t < 400 && game.gameStatus() != 0; ++t) {
        loop.advance(40);
        // In status 0 the top message shows the number of lines again, so it must not be read as a
        // remainder.
        if (game.gameStatus() == 0) break;
        const int remainder = std::stoi(text("top_message_mc/message_txt"));
        EXPECT_LT(remainder, lastRemainder);
        EXPECT_GE(remainder, 1);
        // Shown credits and remainder always add up to the same sum. From 955 chips with a win of
        // 30, a remainder of 12 goes with 973.
        EXPECT_EQ(std::stoi(text("credits_txt")), (creditsBefore / 10) + win - remainder);
        lastRemainder = remainder;
        fast = fast || audio.isPlayingClip("SoundKTakeFast");
    }
    EXPECT_EQ(lastRemainder, 1) << "the count ends in single credits";
    EXPECT_TRUE(fast);
    EXPECT_EQ(game.gameStatus(), 0);
    EXPECT_EQ(text("credits_txt"), std::to_string(terminal().credits() / 10));
    EXPECT_FALSE(input().blockingNames().count("TakeWin"));
    EXPECT_FALSE(host->intervalsHolder().hasInterval("TakeWin"));
}

TEST_P(NineLineRound, AutoplayLeadInThenButtonSevenAloneStopsIt) {
    NineLineGame& game = open(GetParam());
    audio.clear();
    press(17);
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_TRUE(game.view().find("auto_mc")->visible());
    EXPECT_EQ(audio.startCount("SoundAutoStart"), 1);
    press(7);  // all buttons are off during the lead-in
    // The lead-in lasts 1000 ms. One millisecond before its end no bet has been taken, and the
    // next one switches autoplay on and starts the first spin at once.
    loop.advance(999);
    EXPECT_FALSE(game.isAutoPlay());
    EXPECT_EQ(terminal().credits(), 10000);
    loop.advance(1);
    EXPECT_TRUE(game.isAutoPlay());
    EXPECT_TRUE(input().stopCtrlBlocking);
    EXPECT_EQ(terminal().credits(), 10000 - 450);
    EXPECT_EQ(enabledIndices(), std::vector<int>{7});
    loop.advance(200);
    EXPECT_EQ(enabledIndices(), std::vector<int>{7}) << "status changes leave the mask alone";
    // Stopping ends autoplay but not the running spin, which has been paid for and plays to its
    // end.
    press(7);
    EXPECT_FALSE(game.isAutoPlay());
    EXPECT_FALSE(input().stopCtrlBlocking);
    EXPECT_EQ(audio.startCount("SoundAutoStop"), 1);
    EXPECT_FALSE(game.view().find("auto_mc")->visible());
    EXPECT_EQ(enabledIndices(), std::vector<int>{}) << "still spinning: all disabled";
    const int status = settle();
    // Without autoplay a win is no longer taken by itself, so the round may rest in status 2 as
    // well as in 0.
    EXPECT_TRUE(status == 0 || status == 2) << status;
    loop.advance(2000);
    EXPECT_EQ(game.gameStatus(), status) << "no further spin";
}

// Game 55 keeps autoplay through its bonus, so only the credits stop it here.
TEST_F(NineLineFixture, AutoplayStopsWhenTheNextSpinIsNotAffordable) {
    NineLineGame& game = open(55);
    terminal().maxWin = -1e12;  // no line can win
    // The page opened with 10000 units and so with a bet of 5, which makes a spin cost 450. Three
    // spins use up the 1350 units.
    terminal().setCredits(450 * 3);
    press(17);
    int spins = 0;
    int credits = terminal().credits();
    for (int t = 0; t < 600 && (game.isAutoPlay() || game.gameStatus() < 0); ++t) {
        loop.advance(40);
        if (terminal().credits() < credits) ++spins;
        credits = terminal().credits();
    }
    EXPECT_FALSE(game.isAutoPlay());
    // A multiple of 450 that is below 450 leaves only 0, so autoplay neither stopped early nor
    // took part of a bet.
    EXPECT_EQ(terminal().credits() % 450, 0);
    EXPECT_LT(terminal().credits(), 450);
    EXPECT_FALSE(input().stopCtrlBlocking);
    EXPECT_EQ(game.gameStatus(), 0);
}

}  // namespace
}  // namespace corvana::test
