#include <gtest/gtest.h>

#include "account/Terminal.h"
#include "games/nineline/SorvettaProperties.h"
#include "nineline/NineLineBonusFixture.h"

namespace corvana::test {
namespace {

struct AutoplayCase {
    int game;
    bool stops;
};

class BonusInAutoplay : public NineLineBonusFixture,
                        public ::testing::WithParamInterface<AutoplayCase> {};

INSTANTIATE_TEST_SUITE_P(Games, BonusInAutoplay,
                         ::testing::Values(AutoplayCase{52, true}, AutoplayCase{55, false},
                                           AutoplayCase{58, true}),
                         [](const auto& info) { return std::to_string(info.param.game); });

// An autoplay spin whose result is replaced, while the reels run, by one with
// three bonus symbols and no line win.
TEST_P(BonusInAutoplay, StopsAutoplayInGames52And58ButPlaysThroughInGame55) {
    const AutoplayCase& c = GetParam();
    NineLineGame& game = open(c.game);
    terminal().maxWin = 1e9;
    press(17);
    loop.advance(1000);
    ASSERT_TRUE(game.isAutoPlay());
    NineLineProperties& r = game.record();
    r.slots = bonusSlots();
    ASSERT_EQ(game.math().getWin(r.slots, 9), 0);
    r.setPaid(0);
    r.bonus = true;
    if (c.game == 55) terminal().gameRecord<SorvettaProperties>(55)->bonusGames = 1;
    ConstantPool exits(0.0);  // game 55: the light stops on the exit at once

    const std::string screen = c.game == 52   ? "KalimboBonus"
                               : c.game == 55 ? "SorvettaBonus"
                                              : "QuillonBonus";
    ASSERT_TRUE(advanceUntil([&] { return bonusElement(screen) != nullptr; }, 20000));
    EXPECT_EQ(game.isAutoPlay(), !c.stops);
    EXPECT_EQ(audio.startCount("SoundAutoStop"), c.stops ? 1 : 0);
    if (c.stops) {
        EXPECT_EQ(game.gameStatus(), 4);
        EXPECT_FALSE(input().stopCtrlBlocking);
        return;
    }
    // Game 55: the bonus ends, the win (0) is taken and the next spin follows
    // 500 ms after the count-up.
    ASSERT_TRUE(advanceUntil([&] { return bonusElement(screen) == nullptr; }, 60000));
    ASSERT_TRUE(advanceUntil([&] { return game.gameStatus() == 0; }, 1000));
    EXPECT_TRUE(game.isAutoPlay());
    const int credits = terminal().credits();
    loop.advance(490);
    EXPECT_EQ(terminal().credits(), credits);
    loop.advance(10);
    EXPECT_LT(terminal().credits(), credits) << "the next autoplay spin took its bet";
}

}  // namespace
}  // namespace corvana::test
