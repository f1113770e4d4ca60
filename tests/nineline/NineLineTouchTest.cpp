/*
 * Checks touch input in three nine-line games: which drags over the spin area start a spin, and
 * how the info pages open, turn and close. A test opens the game its parameter names, drives it
 * with drags, taps and key presses, and reads back status, credits, screen texts and recorded
 * sounds. A swipe takes effect from status 0 and moves it to -1, while status 1 goes with open
 * info pages and 2 with a spin that has settled on a win.
 */
#include <gtest/gtest.h>

#include "nineline/NineLineFixture.h"

namespace corvana::test {
namespace {

// Swipes over spin_area_mc and the info pages, driven through the stage.
class NineLineTouch : public NineLineFixture, public ::testing::WithParamInterface<int> {
protected:
    // Drags over the spin area by `dy` of its own units.
    void drag(NineLineGame& game, double dy, bool leaveArea = false) {
        // The qualified name is needed because this overload hides the fixture's drag, which takes
        // the display object first.
        PlatformFixture::drag(*game.view().find("spin_area_mc"), dy, leaveArea);
    }
};

INSTANTIATE_TEST_SUITE_P(Games, NineLineTouch, ::testing::Values(52, 55, 58));

TEST_P(NineLineTouch, ADownwardDragOfMoreThanFiftyUnitsSpins) {
    NineLineGame& game = open(GetParam());
    drag(game, 50);
    EXPECT_EQ(game.gameStatus(), 0) << "exactly 50 units is no swipe";
    EXPECT_EQ(terminal().credits(), 10000);
    drag(game, -80);
    EXPECT_EQ(game.gameStatus(), 0) << "an upward drag is no swipe";
    // The two refused drags left the status at 0, so the same game can still take this one. The
    // 450 credits are gone as soon as the swipe ends, before the reels have stopped.
    drag(game, 51);
    EXPECT_EQ(game.gameStatus(), -1);
    EXPECT_EQ(terminal().credits(), 10000 - 450);
}

TEST_P(NineLineTouch, ASwipeOnlySpinsWhileWaitingForASpin) {
    NineLineGame& game = open(GetParam());
    ASSERT_TRUE(spinUntil([](NineLineProperties& r) { return r.paid() > 0 && !r.bonus; }));
    ASSERT_EQ(settle(), 2);
    // Read after the win has settled, so that a spin wrongly started by the long drag below would
    // show as a lower balance.
    const int credits = terminal().credits();
    drag(game, 120);
    EXPECT_EQ(game.gameStatus(), 2);
    EXPECT_EQ(terminal().credits(), credits);
}

TEST_P(NineLineTouch, LeavingTheAreaDownwardsEndsTheTouchAsASwipe) {
    NineLineGame& game = open(GetParam());
    // Ten units are far below the limit of 50, so only leaving the area can make this drag count.
    drag(game, 10, true);
    EXPECT_EQ(game.gameStatus(), -1);
}

TEST_P(NineLineTouch, InfoPagesShowTheTablesAtTheCurrentBet) {
    NineLineGame& game = open(GetParam());
    const auto& pays = game.math().tables().payTable;
    const int bet = game.record().betPerLine;
    // Clears earlier sounds so that the exact count of one below belongs to this opening.
    audio.clear();
    press(1);
    ASSERT_NE(game.infoElement(), nullptr);
    EXPECT_EQ(game.gameStatus(), 1);
    EXPECT_EQ(enabledIndices(), (std::vector<int>{2, 6, 7}));
    DisplayObject& info = *game.infoElement();
    EXPECT_EQ(game.infoPageCount(), 5);
    EXPECT_EQ(info.currentFrame(), 1);
    EXPECT_EQ(info.find("win_up_to_txt")->text(), GetParam() == 58 ? "5000000" : "2500000");
    EXPECT_EQ(info.find("description_txt")->text(),
              "- Play 1 to 4500 credits\n- Bet to 9 lines and 500 per line");
    EXPECT_EQ(audio.startCount("SoundKOpenCard"), 1);
    if (GetParam() != 55) {
        EXPECT_FALSE(game.view().findDeep(GetParam() == 52 ? "climber_mc" : "frog_mc")->visible());
    }

    tap(*info.find("button_right_mc"));
    EXPECT_EQ(info.currentFrame(), 2);
    for (int n = 4; n <= 7; ++n) {
        const std::string s = "slot_" + std::to_string(n) + "_";
        // Column k of the pay table holds the win for k + 1 equal symbols, so slot_4_5 must show
        // pays[4][4] * bet. Wins for four and for three stand in two fields apiece, and both must
        // follow the bet.
        EXPECT_EQ(info.find(s + "5")->text(), std::to_string(pays[n][4] * bet)) << n;
        EXPECT_EQ(info.find(s + "4_1")->text(), std::to_string(pays[n][3] * bet)) << n;
        EXPECT_EQ(info.find(s + "4_2")->text(), std::to_string(pays[n][3] * bet)) << n;
        EXPECT_EQ(info.find(s + "3_1")->text(), std::to_string(pays[n][2] * bet)) << n;
        EXPECT_EQ(info.find(s + "3_2")->text(), std::to_string(pays[n][2] * bet)) << n;
    }
    press(6);
    EXPECT_EQ(info.currentFrame(), 3);
    EXPECT_EQ(info.find("slot_0_5")->text(), std::to_string(pays[0][4] * bet));
    EXPECT_EQ(info.find("slot_3_3_2")->text(), std::to_string(pays[3][2] * bet));
    press(6);
    if (GetParam() == 58) {
        EXPECT_EQ(info.find("maximum_win_txt")->text(), "2025000");
        EXPECT_EQ(info.find("bonus_multi_txt")->text(), "1 and 50");
        EXPECT_EQ(info.find("bonus_extra_multi_txt")->text(), "250");
    }
    press(6);
    EXPECT_EQ(info.currentFrame(), 5);
    if (GetParam() == 52) {
        EXPECT_EQ(info.find("maximum_win_txt")->text(), "2250000");
    }
    // Key 2 goes back from page 5 to 4, so two presses of key 6 are needed: one to return to page
    // 5, one to close.
    press(2);
    EXPECT_EQ(info.currentFrame(), 4);
    press(6);
    press(6);  // next on the last page closes
    EXPECT_EQ(game.infoElement(), nullptr);
    EXPECT_EQ(game.gameStatus(), 0);
    EXPECT_EQ(game.view().find("info_layer_mc")->numChildren(), 0u);

    press(1);
    press(2);  // previous on the first page closes
    EXPECT_EQ(game.infoElement(), nullptr);
    press(1);
    // Fetched from the game again, because info still refers to the element of the first opening,
    // which has been closed.
    tap(*game.infoElement()->find("button_center_mc"));
    EXPECT_EQ(game.infoElement(), nullptr);
    EXPECT_EQ(game.gameStatus(), 0);
    if (GetParam() != 55) {
        EXPECT_TRUE(game.view().findDeep(GetParam() == 52 ? "climber_mc" : "frog_mc")->visible());
    }
}

}  // namespace
}  // namespace corvana::test
