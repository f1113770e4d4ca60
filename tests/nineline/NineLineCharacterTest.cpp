/*
 * Checks which frame and parts of the background figure show for each look, in games 52 and 58.
 * The looks are set directly with setLook or reached through button presses and a real spin. In
 * game 52 the total bet also matters, so tests write the bet into the record first and then
 * trigger the redraw.
 */
#include <gtest/gtest.h>

#include "nineline/NineLineFixture.h"

namespace corvana::test {
namespace {

using Look = NineLineGame::Look;

class NineLineCharacter : public NineLineFixture {};

// The climber wears the hat from a total bet of 30 credits; in the waiting
// state the hat follows every change of the total bet.
TEST_F(NineLineCharacter, TheClimbersHatFollowsTheTotalBet) {
    terminal().setCredits(100000);
    NineLineGame& game = open(52);
    DisplayObject& climber = *game.view().find("background_mc/climber_mc");
    // Both lambdas look the child up again on each call, so they read the figure as it stands
    // after the latest press or look.
    auto hat = [&] { return climber.find("hat_mc")->visible(); };
    auto sign = [&] { return climber.find("hat_figure_mc")->visible(); };
    ASSERT_EQ(climber.currentFrame(), 1);
    game.record().lines = 3;
    // Writing to the record redraws nothing; the next press does. The record therefore starts just
    // under the limit at 27, and the press takes the total to 45.
    game.record().betPerLine = 9;  // 27: no hat
    press(4);                      // 5 lines at bet 9: 45
    EXPECT_TRUE(hat());
    EXPECT_TRUE(sign());
    press(2);  // 1 line: 9
    EXPECT_FALSE(hat());
    EXPECT_FALSE(sign());
    press(9);  // maximum bet at one line: 500
    EXPECT_TRUE(hat());

    struct Case {
        Look look;
        int betPerLine;
        int state;
        bool hat;
    };
    const Case cases[] = {{Look::Spin, 30, 2, true},     {Look::Spin, 29, 2, false},
                          {Look::LineWin, 30, 3, true},  {Look::LineWin, 1, 3, false},
                          {Look::BonusWin, 30, 5, true}, {Look::BonusWin, 29, 4, false}};
    for (const Case& c : cases) {
        // With one line the bet per line is the total bet, so 29 and 30 lie on either side of the
        // limit.
        game.record().lines = 1;
        game.record().betPerLine = c.betPerLine;
        game.setLook(c.look);
        EXPECT_TRUE(climber.visible());
        EXPECT_EQ(climber.currentFrame(), c.state) << c.betPerLine;
        // In the bonus look the frame itself tells the two apart, 5 from a bet of 30 and 4 below
        // it, so the hat part is checked up to state 3 alone.
        if (c.state <= 3) {
            EXPECT_EQ(hat(), c.hat) << c.state << " " << c.betPerLine;
        }
    }
    game.setLook(Look::Hidden);
    EXPECT_FALSE(climber.visible());
    game.setLook(Look::Waiting);
    EXPECT_TRUE(climber.visible());
    EXPECT_EQ(climber.currentFrame(), 1);
}

TEST_F(NineLineCharacter, TheFrogSpinsForLinesAndWaitsForTheBonus) {
    NineLineGame& game = open(58);
    DisplayObject& frog = *game.view().find("background_mc/frog_mc");
    const std::pair<Look, int> looks[] = {
        {Look::Waiting, 1}, {Look::Spin, 2}, {Look::LineWin, 2}, {Look::BonusWin, 1}};
    for (auto [look, state] : looks) {
        game.setLook(look);
        EXPECT_EQ(frog.currentFrame(), state);
        EXPECT_TRUE(frog.visible());
    }
    game.setLook(Look::Hidden);
    EXPECT_FALSE(frog.visible());
}

TEST_F(NineLineCharacter, TheCharacterSpinsWithTheReelsAndWaitsAfterThem) {
    NineLineGame& game = open(52);
    // A budget this far below zero rules out line wins, so the spin normally settles straight into
    // waiting.
    terminal().maxWin = -1e12;
    press(7);
    EXPECT_EQ(game.view().find("background_mc/climber_mc")->currentFrame(), 2);
    settle();
    // Bonus symbols can still come up, and the round then settles in another status with another
    // look.
    if (game.gameStatus() == 0) {
        EXPECT_EQ(game.view().find("background_mc/climber_mc")->currentFrame(), 1);
    }
}

}  // namespace
}  // namespace corvana::test
