/*
 * Plays the colour gamble through the whole page of both book games. A pending win is written into
 * the record before the page opens, so the page starts waiting for the take and button 8 can open
 * the gamble. The terminal's percentage and budget then steer whether a step wins, and the test's
 * loop supplies the time for the slide and for the pause after each card. Record, texts, frames
 * and credits are compared at each stage, because a gambled win lives in the record until it is
 * taken or lost.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "book/BookFixture.h"
#include "games/book/BookGamble.h"

namespace corvana::test {
namespace {

// The colour gamble on a page that opens with a win of 10 waiting.
class BookGamblePage : public BookFixture, public ::testing::WithParamInterface<int> {
protected:
    // The record has to be filled before open(), which derives the page's status from it. The
    // budget of 1000000 is far above 32 x 10 chips at 10 units each, so it refuses no step unless
    // a test lowers it.
    BookGame& openWithWin(int paid = 10) {
        BookProperties& record = recordOf(GetParam());
        record.setPaid(paid);
        record.isTaken = false;
        record.gamble = 0;
        record.gambleIcons = {0, 1, 2, 3, 0, 1};
        terminal().maxWin = 1000000;
        return open(GetParam());
    }
    // Opens the gamble and waits for its slide.
    void openGamble() {
        press(8);
        loop.advance(BookGamble::gambleAnnimationTotalFrames * BookGamble::kSlideMs);
    }
    // Looks inside the gamble's own view, which exists just while the gamble is open: view() is
    // null after it closes, so call this before that.
    DisplayObject& gambleElement(std::string_view path) {
        return *page().gamble().view()->find(path);
    }
    // Every step won: the draw is always at most 100 / 2 x 2.
    void winEveryStep() { terminal().percentage = 200; }
};

INSTANTIATE_TEST_SUITE_P(Games, BookGamblePage, ::testing::Values(48, 32));

// The layer starts one full width to the right and moves a twelfth of it every 20 ms. A width of
// 1200 would stand at 1100 after the first step and at 0 after the twelfth.
TEST_P(BookGamblePage, SlidesInFromTheRightAndWaitsForAColour) {
    BookGame& game = openWithWin();
    audio.clear();
    press(8);
    ASSERT_NE(game.gamble().view(), nullptr);
    DisplayObject& layer = *game.view().find("gamble_layer_mc");
    const double width = game.gamble().view()->boxWidth();
    EXPECT_EQ(layer.x(), width);
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_FALSE(gambleElement("card_mc").visible());
    EXPECT_EQ(gambleElement("gamble_amount_txt").text(), "10");
    EXPECT_TRUE(gambleElement("take_hint_mc").visible()) << "the prompt to take the win";
    EXPECT_EQ(gambleElement("gamble_result_txt").text(), "");
    EXPECT_EQ(gambleElement("gamble_win_txt").text(), "20");
    EXPECT_EQ(audio.startCount("SoundShowGamble"), 1);
    loop.advance(20);
    EXPECT_EQ(layer.x(), std::round(width * 11 / 12));
    loop.advance(11 * 20);
    EXPECT_EQ(layer.x(), 0);
    EXPECT_EQ(game.gameStatus(), BookGame::kGamble);
    // Button 2 guesses red, 6 is the other guess and 7 takes the win.
    EXPECT_EQ(enabledIndices(), (std::vector<int>{2, 6, 7}));
    EXPECT_EQ(state("message_mc"), 8);
    EXPECT_TRUE(gambleElement("card_mc").visible());
    // Frame 1 shows no drawn card. Cards 0 to 3 use frames 2 to 5 here, while the history icons
    // start at frame 1 and so add just one.
    EXPECT_EQ(gambleElement("card_mc").currentFrame(), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(gambleElement("card_icon_" + std::to_string(i)).currentFrame(),
                  game.record().gambleIcons[i] + 1);
}

TEST_P(BookGamblePage, AStepTheBudgetCannotCoverIsLostWithACardOfTheOtherColour) {
    BookGame& game = openWithWin();
    // With each draw winning, the budget is the one thing left that can lose this step.
    winEveryStep();
    openGamble();
    // 10 x 10 x 2 = 200 units above a budget of 199.
    terminal().maxWin = 199;
    tap(gambleElement("red_btn"));
    const int card = game.record().gambleIcons[0];
    // Cards 0 and 1 are red, 2 and 3 black, so the halved value gives the colour.
    EXPECT_EQ(card / 2, 1) << "a black card after choosing red";
    EXPECT_EQ(gambleElement("card_mc").currentFrame(), card + 2);
    EXPECT_EQ(game.record().paid(), 0);
    EXPECT_EQ(text("win_txt"), "");
    // Under the card, the loss and its amount in place of the prompt to take the win.
    EXPECT_FALSE(gambleElement("take_hint_mc").visible());
    EXPECT_EQ(gambleElement("gamble_result_txt").text(), "GAMBLE LOST 10");
    loop.advance(BookGamble::kWaitContinueMs);
    EXPECT_EQ(game.gameStatus(), BookGame::kWaitForSpin);
    EXPECT_EQ(state("message_mc"), 5);
    EXPECT_EQ(game.gamble().view(), nullptr);
    EXPECT_DOUBLE_EQ(terminal().maxWin, 199) << "a lost stake stays in the budget";
    // The loss is said with its amount until the next spin clears it.
    EXPECT_EQ(text("win_action_type_txt"), "GAMBLE LOST");
    EXPECT_EQ(text("win_action_paid_txt"), "10");
    press(7);
    EXPECT_EQ(text("win_action_type_txt"), "");
    EXPECT_EQ(text("win_action_paid_txt"), "");
}

TEST_P(BookGamblePage, FiveWonStepsTakeThirtyTwoTimesTheWinAtOnce) {
    BookGame& game = openWithWin();
    winEveryStep();
    openGamble();
    const int credits = terminal().credits();
    for (int step = 1; step <= 5; ++step) {
        audio.clear();
        // Alternates the two guesses: 6, 2, 6, 2, 6. The win goes 20, 40, 80, 160, 320.
        press(step % 2 == 0 ? 2 : 6);
        EXPECT_EQ(game.record().gamble, step);
        EXPECT_EQ(game.record().paid(), 10 << step);
        EXPECT_EQ(text("win_txt"), "WIN " + std::to_string(10 << step));
        EXPECT_EQ(audio.startCount("SoundGambleWin" + std::to_string(step)), 1);
        // The store counts the pending win as credited.
        EXPECT_EQ(storedCredits(), credits + (10 << step) * terminal().denomination);
        press(6);  // blocked during the pause
        EXPECT_EQ(game.record().gamble, step);
        loop.advance(BookGamble::kWaitContinueMs);
    }
    // After the fifth step the gamble closes and credits the win by itself; no button 7 is
    // pressed.
    EXPECT_EQ(game.gamble().view(), nullptr);
    EXPECT_EQ(terminal().credits(), credits + 320 * terminal().denomination);
    EXPECT_EQ(settle(), BookGame::kWaitForSpin);
    EXPECT_EQ(state("message_mc"), 5);
    EXPECT_EQ(text("win_txt"), "WINNER PAID 320");
}

TEST_P(BookGamblePage, TakingBeforeAnyStepCountsTheWinUnchanged) {
    BookGame& game = openWithWin();
    openGamble();
    const int credits = terminal().credits();
    press(7);
    EXPECT_EQ(game.gamble().view(), nullptr);
    EXPECT_EQ(terminal().credits(), credits + 10 * terminal().denomination);
    EXPECT_EQ(settle(), BookGame::kWaitForSpin);
    // The record's gamble count is still 0, so the message is 2 and not the 5 that follows a
    // gamble with steps played.
    EXPECT_EQ(state("message_mc"), 2) << "the usual state, not the gamble's";
}

TEST_P(BookGamblePage, TheHistoryTakesTheNewCardFirstAndDropsTheOldest) {
    BookGame& game = openWithWin();
    winEveryStep();
    openGamble();
    press(2);
    const auto& icons = game.record().gambleIcons;
    EXPECT_EQ(icons[0] / 2, 0) << "a red card for a won red guess";
    // The history opened as 0, 1, 2, 3, 0, 1. The new card pushes it back by one place and the
    // last 1 falls out.
    EXPECT_EQ((std::vector<int>(icons.begin() + 1, icons.end())),
              (std::vector<int>{0, 1, 2, 3, 0}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(gambleElement("card_icon_" + std::to_string(i)).currentFrame(), icons[i] + 1);
    loop.advance(BookGamble::kWaitContinueMs);
    EXPECT_EQ(game.gameStatus(), BookGame::kGamble);
    EXPECT_EQ(state("message_mc"), 8);
    EXPECT_EQ(gambleElement("card_mc").currentFrame(), 1);
    EXPECT_FALSE(gambleElement("select_red_mc").visible());
}

TEST_P(BookGamblePage, TouchesDuringThePauseDoNothing) {
    BookGame& game = openWithWin();
    winEveryStep();
    openGamble();
    tap(gambleElement("black_btn"));
    EXPECT_TRUE(gambleElement("select_black_mc").visible());
    // The loop has not advanced since the first tap, so the pause is still on. An accepted second
    // tap would win too and raise the count to 2.
    tap(gambleElement("red_btn"));
    EXPECT_EQ(game.record().gamble, 1);
    EXPECT_FALSE(gambleElement("select_red_mc").visible());
}

}  // namespace
}  // namespace corvana::test
