// The end of the book games' free games: the total on its plate, then the take.

#include <gtest/gtest.h>

#include <string>

#include "BookFixture.h"
#include "account/Terminal.h"

namespace corvana::test {
namespace {

struct BonusEndCase {
    int gameId;
    int showsMs;
    const char* endSound;
    bool autoPlay;
};

class BookBonusEnd : public BookFixture, public ::testing::WithParamInterface<BonusEndCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, BookBonusEnd,
                         ::testing::Values(BonusEndCase{48, 6400, "SoundVSBonusEnd", false},
                                           BonusEndCase{32, 3700, "SoundTRVBonusEnd", false},
                                           BonusEndCase{48, 6400, "SoundVSBonusEnd", true},
                                           BonusEndCase{32, 3700, "SoundTRVBonusEnd", true}),
                         [](const auto& info) {
                             return "Game" + std::to_string(info.param.gameId) +
                                    (info.param.autoPlay ? "InAutoplay" : "");
                         });

TEST_P(BookBonusEnd, ShowsTheTotalForItsTimeThenTheTakeAddsExactlyIt) {
    const BonusEndCase& c = GetParam();
    BookGame& game = open(c.gameId);
    terminal().maxWin = 1000000;
    if (c.autoPlay) {
        terminal().setCredits(1000000);
        press(17);
        for (int t = 0; t < 20000000 && game.record().freeGames == 0; t += 40) loop.advance(40);
    } else {
        ASSERT_TRUE(spinUntil([](BookProperties& r) { return r.freeGames > 0; }, 3000));
    }
    // The trigger spin's cycle, then the intro (game 48's book takes some 18 s).
    ASSERT_EQ(settle(60000), BookGame::kWaitForFreeGames) << "autoplay waits for the press too";
    EXPECT_EQ(game.tmpAutoPlay(), c.autoPlay);
    press(3);
    EXPECT_EQ(game.isAutoPlay(), c.autoPlay);
    // Play until the last free game has been checked: the record leaves the bonus then.
    for (int t = 0; t < 600000 && game.record().freeGames > 0; t += 20) loop.advance(20);
    ASSERT_EQ(game.record().freeGames, 0);
    EXPECT_EQ(audio.startCount(c.endSound), 1);
    const int total = game.record().paid();
    const int credits = terminal().credits();
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_TRUE(game.view().find("main_bonus_message_mc")->visible());
    EXPECT_EQ(state("main_bonus_message_mc/message_mc"), 2);
    EXPECT_EQ(text("main_bonus_message_mc/message_mc/win_txt"), std::to_string(total));
    EXPECT_FALSE(game.view().find("red_bonus_message_mc")->visible());

    loop.advance(c.showsMs - 40);
    EXPECT_EQ(game.gameStatus(), -1) << "the total still shows";
    EXPECT_TRUE(game.view().find("main_bonus_message_mc")->visible());
    loop.advance(40);
    EXPECT_FALSE(game.view().find("main_bonus_message_mc")->visible());
    if (!c.autoPlay) {
        EXPECT_EQ(game.gameStatus(), BookGame::kWaitForTake);
        EXPECT_EQ(state("message_mc"), 4);
        press(7);
    }
    // The take credits the whole total at once; autoplay then goes on with its spins.
    EXPECT_EQ(terminal().credits(), credits + total * terminal().denomination);
    EXPECT_EQ(storedCredits(), terminal().credits()) << "the take is stored";
}

// A budget that covers the pending total and nothing more: every free game left is a null
// result, the bonus still plays to its end display, and the take adds the total won before.
class BookBonusOverBudget : public BookFixture, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Games, BookBonusOverBudget, ::testing::Values(48, 32),
                         [](const auto& info) { return "Game" + std::to_string(info.param); });

TEST_P(BookBonusOverBudget, EndsNormallyWithTheTotalWonBefore) {
    const int gameId = GetParam();
    BookProperties& record = recordOf(gameId);
    const int award = gameId == 48 ? 10 : 15;
    record.lines = 9;
    record.freeGames = award;
    record.freeGame = 3;
    record.setPaid(120);
    record.isTaken = false;
    if (gameId == 48) record.setExpandingSymbol(2);
    terminal().maxWin = 120.0 * terminal().denomination;
    BookGame& game = open(gameId);
    ASSERT_EQ(game.gameStatus(), BookGame::kWaitForFreeGames);
    const int credits = terminal().credits();
    press(7);
    int played = 0;
    for (int t = 0; t < 600000 && record.freeGames > 0; t += 20) {
        if (record.freeGame > played) {
            played = record.freeGame;
            EXPECT_EQ(record.paid(), 120) << "free game " << played << " won nothing";
        }
        loop.advance(20);
    }
    EXPECT_EQ(played, award) << "every free game left was played";
    ASSERT_EQ(record.freeGames, 0) << "the bonus ended";
    EXPECT_TRUE(game.view().find("main_bonus_message_mc")->visible());
    EXPECT_EQ(text("main_bonus_message_mc/message_mc/win_txt"), "120");
    ASSERT_EQ(settle(), BookGame::kWaitForTake);
    press(7);
    EXPECT_EQ(terminal().credits(), credits + 120 * terminal().denomination);
    EXPECT_EQ(storedCredits(), terminal().credits());
    EXPECT_DOUBLE_EQ(terminal().maxWin, 0) << "the total came out of the budget";
}

}  // namespace
}  // namespace corvana::test
