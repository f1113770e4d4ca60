/*
 * Plays the bonus of game 52 on a page opened with it already due: five ropes to choose from, then
 * one of two frames when the extra bonus follows. A choice is settled on the record at once, and
 * the screen catches up through animations and a count of one total bet per 100 ms. The tests
 * therefore read the record right after a press and the screen after running the clock. Where the
 * outcome is steered, the constant draws are installed once the page is open and last until the
 * test ends.
 */
#include <gtest/gtest.h>

#include "account/Terminal.h"
#include "games/nineline/KalimboGame.h"
#include "games/nineline/NineLineBonusMath.h"
#include "nineline/NineLineBonusFixture.h"
#include "shell/IntervalsHolder.h"

namespace corvana::test {
namespace {

// 10000 units open the page at 5 per line on 9 lines (45: the hat); 1800
// units at 1 per line (9: no hat).
constexpr int kHatCredits = 10000;
constexpr int kNoHatCredits = 1800;

// In bonusRopes -1 is a rope not chosen yet, 0 a lost one, and a higher number a multiplier of the
// total bet. Page status 4 waits for a rope, 5 for a frame, -1 means a choice is being played out,
// and 0 follows once the bonus has closed.
class KalimboBonusTest : public NineLineBonusFixture {
protected:
    // The order matters: the credits come first because the bet depends on them, the ropes and the
    // extra flag go on once the bonus is due, and open() comes last to build the page from the
    // record. The paid passed in has to include the wins of the ropes passed in, as nothing here
    // adds them.
    KalimboGame& openBonus(int credits, int paid, std::array<int, 5> ropes = {-1, -1, -1, -1, -1},
                           bool extra = false) {
        terminal().setCredits(credits);
        // A constant winning draw is never drawn again as a loss: the budget must hold it.
        terminal().maxWin = 1e9;
        makeBonusDue(52, paid);
        terminal().gameRecord<KalimboProperties>(52)->bonusRopes = ropes;
        terminal().gameRecord<KalimboProperties>(52)->extraBonus = extra;
        return dynamic_cast<KalimboGame&>(open(52));
    }
    KalimboProperties& record() { return *terminal().gameRecord<KalimboProperties>(52); }
    DisplayObject& el(std::string_view path) {
        DisplayObject* e = bonusElement("KalimboBonus", path);
        if (e == nullptr) throw std::runtime_error("missing " + std::string(path));
        return *e;
    }
    std::string txt(std::string_view path) { return el(path).text(); }
    // Chooses by button and waits for the rope's animation (and what follows it).
    void chooseRope(int rope) {
        // Rope 1 is button 2 and rope 5 button 6. The wait ends at whatever status follows -1, so
        // a rope that ends the bonus also returns.
        press(rope + 1);
        advanceUntil([&] { return page().gameStatus() != -1; });
    }
};

TEST_F(KalimboBonusTest, ARebuiltPageReopensTheBonusWithTheRopesAlreadyChosen) {
    // Line win 20 and two ropes won: 7 and 12 total bets of 45 are in paid.
    KalimboGame& game = openBonus(kHatCredits, 20 + 19 * 45, {7, -1, -1, 12, -1});
    ASSERT_EQ(record().betPerLine * record().lines, 45);
    EXPECT_EQ(game.gameStatus(), 4);
    // The buttons of ropes 1 and 4 stay enabled although those ropes are gone; a press on such a
    // rope is ignored.
    EXPECT_EQ(enabledIndices(), (std::vector<int>{2, 3, 4, 5, 6}));
    const char* multis[] = {"7", "", "", "12", ""};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(el("rope_" + std::to_string(n + 1) + "_mc").visible(),
                  record().bonusRopes[n] == -1)
            << n;
        EXPECT_EQ(txt("multi_" + std::to_string(n + 1) + "_txt"), multis[n]) << n;
    }
    // paid is 20 + 19 * 45 = 875, and the 855 won on the ropes is held back from the display.
    EXPECT_EQ(txt("total_win_txt"), "20") << "rope wins are shown only when collected";
    EXPECT_EQ(txt("total_bet_txt"), "45");
    EXPECT_EQ(txt("credits_txt"), std::to_string(terminal().credits() / 10));
    EXPECT_EQ(el("climber_mc").currentFrame(), 1);
    EXPECT_EQ(el("climber_mc/idle_mc").currentFrame(), 2) << "the hat is worn";
    EXPECT_FALSE(el("frame_left_mc").visible());
    EXPECT_FALSE(el("frame_right_mc").visible());
    EXPECT_FALSE(el("extra_mc").visible());
    EXPECT_TRUE(el("rope_signs_mc").visible());
    EXPECT_EQ(el("prompt_mc").currentFrame(), 1) << "the prompt asks for a rope";
    EXPECT_FALSE(game.view().find("background_mc/climber_mc")->visible())
        << "the page's climber is hidden";

    // The host's credits display now writes into the bonus screen.
    terminal().setCredits(12340);
    host->showCredits();
    EXPECT_EQ(txt("credits_txt"), "1234");
}

TEST_F(KalimboBonusTest, ARopeChosenBeforeDoesNothingAndATouchChoosesLikeItsButton) {
    openBonus(kNoHatCredits, 0, {7, -1, -1, -1, -1});
    const auto before = record().bonusRopes;
    audio.clear();
    press(2);  // rope 1 again
    EXPECT_EQ(page().gameStatus(), 4);
    EXPECT_EQ(record().bonusRopes, before);
    EXPECT_TRUE(audio.started().empty());

    ConstantDraws draws(kR41);  // a win of 7 without the hat
    touch(el("rope_3_mc"));
    EXPECT_EQ(page().gameStatus(), -1);
    // The record has the multiplier as soon as the rope is touched, while its text is looked for
    // only after the climb has played out.
    EXPECT_EQ(record().bonusRopes[2], 7);
    EXPECT_FALSE(el("rope_3_mc").visible());
    // The climber's frame is the rope's number plus 1, as frame 1 is the ground: rope 3 gives 4
    // and rope 5 gives 6.
    EXPECT_EQ(el("climber_mc").currentFrame(), 4) << "above rope 3";
    EXPECT_EQ(el("climber_mc/rope_anim_mc").currentFrame(), 1) << "win without the hat";
    advanceUntil([&] { return page().gameStatus() == 4; });
    EXPECT_EQ(txt("multi_3_txt"), "7");
    EXPECT_EQ(audio.startCount("SoundKABonusWin"), 1);
}

TEST_F(KalimboBonusTest, UnderTheHatTheFirstLossBashesAndTheSecondFallsAndEndsTheBonus) {
    openBonus(kHatCredits, 30);
    const int credits = terminal().credits();
    ConstantDraws draws(kR41);  // every rope loses at 50 %
    press(2);
    EXPECT_EQ(el("climber_mc/rope_anim_mc").currentFrame(), 4) << "loss with the hat";
    advanceUntil([&] { return page().gameStatus() == 4; });
    EXPECT_EQ(audio.startCount("SoundKABash"), 1);
    EXPECT_EQ(audio.startCount("SoundKAFall"), 0);
    EXPECT_TRUE(record().bonus);

    // The hat is gone by now, yet the same draw of 41 loses again, though it wins on a page opened
    // without the hat. Losing the hat during the bonus thus does not lower the chance of a loss.
    press(6);
    EXPECT_EQ(el("climber_mc").currentFrame(), 6);
    EXPECT_EQ(el("climber_mc/rope_anim_mc").currentFrame(), 3) << "loss without the hat now";
    // The bonus is over on the record while the fall still plays, so this flag does not tell
    // whether the screen has closed.
    EXPECT_FALSE(record().bonus);
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 0; }));
    EXPECT_EQ(audio.startCount("SoundKABash"), 1);
    EXPECT_GE(audio.startCount("SoundKAFall"), 1);
    EXPECT_EQ(bonusElement("KalimboBonus"), nullptr) << "the bonus screen is closed";
    EXPECT_EQ(terminal().credits(), credits + 300) << "the line win alone is taken";
    EXPECT_TRUE(page().view().find("background_mc/climber_mc")->visible());
}

TEST_F(KalimboBonusTest,
       RopeWinsAreCollectedOneTotalBetPerHundredMillisecondsThenTheExtraBonusOpens) {
    openBonus(kNoHatCredits, 4);  // total bet 9, line win 4
    ConstantDraws draws(kR41);    // every rope wins 7
    for (int n = 1; n <= 4; ++n) chooseRope(n);
    // Pressed directly, because chooseRope would also wait through the collecting that is timed
    // below.
    press(6);  // the fifth rope
    auto& timers = host->intervalsHolder();
    // The named timer marks the start of collecting, and the times below count from here.
    ASSERT_TRUE(advanceUntil([&] { return timers.hasTimeout("CollectBonusRopeWin"); }));
    EXPECT_EQ(txt("total_win_txt"), "4");
    EXPECT_EQ(el("climber_mc").currentFrame(), 1) << "back on the ground to collect";
    loop.advance(90);
    EXPECT_EQ(txt("total_win_txt"), "4");
    EXPECT_EQ(txt("multi_1_txt"), "7");
    loop.advance(10);
    EXPECT_EQ(txt("total_win_txt"), "13");
    EXPECT_EQ(txt("multi_1_txt"), "6");
    // Rope 1 counts down to 0 before rope 2 moves.
    loop.advance(600);
    EXPECT_EQ(txt("multi_1_txt"), "0");
    EXPECT_EQ(txt("multi_2_txt"), "7");
    EXPECT_EQ(txt("total_win_txt"), std::to_string(4 + 7 * 9));
    loop.advance(100);
    EXPECT_EQ(txt("multi_2_txt"), "6");
    // 35 steps in all, then the extra bonus.
    loop.advance(28 * 100 - 10);
    // 3590 ms have passed. The 35th step came at 3500 and made the total 4 + 315 = 319; the frames
    // open by 3700.
    EXPECT_EQ(txt("total_win_txt"), std::to_string(4 + 35 * 9));
    EXPECT_EQ(page().gameStatus(), -1);
    loop.advance(110);
    EXPECT_EQ(page().gameStatus(), 5);
    EXPECT_EQ(enabledIndices(), (std::vector<int>{2, 6}));
    EXPECT_TRUE(el("frame_left_mc").visible());
    EXPECT_TRUE(el("frame_right_mc").visible());
    EXPECT_FALSE(el("climber_mc").visible());
    EXPECT_EQ(el("extra_mc").currentFrame(), 1) << "waiting without the hat";
    EXPECT_FALSE(el("rope_signs_mc").visible()) << "the rope signs give way to the frames";
    EXPECT_EQ(el("prompt_mc").currentFrame(), 2) << "the prompt asks for a frame";
    EXPECT_TRUE(audio.isPlayingClip("SoundKABonusExtra"));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(txt("multi_" + std::to_string(n) + "_txt"), "");
}

TEST_F(KalimboBonusTest, TheExtraMultiplierCountsDownEveryHundredMillisecondsAfterTwoSeconds) {
    // A rebuilt page with the extra bonus due after one lost rope under the hat.
    openBonus(kHatCredits, 100 + 4 * 50 * 45, {0, 50, 50, 50, 50}, true);
    EXPECT_EQ(page().gameStatus(), 5);
    EXPECT_EQ(el("extra_mc").currentFrame(), 1) << "the lost rope took the hat";
    EXPECT_FALSE(el("rope_signs_mc").visible()) << "a rebuilt page opens the frames' look";
    EXPECT_EQ(el("prompt_mc").currentFrame(), 2);
    const int credits = terminal().credits();
    // This is 100 + 9000 = 9100. Unlike in the rope stage, the total on screen includes the ropes'
    // wins from the start.
    const int paidBefore = record().paid();
    ConstantDraws draws(kR100);  // the frame holds 250
    touch(el("frame_right_mc"));
    EXPECT_EQ(page().gameStatus(), -1);
    // The whole win is booked on the touch: 9100 + 11250 = 20350. The screen counts up to it
    // later.
    EXPECT_EQ(record().paid(), paidBefore + 250 * 45);
    EXPECT_FALSE(record().bonus);
    EXPECT_FALSE(record().extraBonus);
    EXPECT_EQ(el("frame_right_mc").currentFrame(), 1) << "a frame with a multiplier";
    DisplayObject& figure = el("extra_mc/figure_mc");
    EXPECT_EQ(figure.currentFrame(), figure.totalFrames()) << "turned to the right frame";

    ASSERT_TRUE(advanceUntil([&] { return startedAt("SoundKABonusExtraWin") >= 0; }));
    EXPECT_EQ(el("extra_mc").currentFrame(), 5) << "win without the hat";
    const std::string total = std::to_string(paidBefore);
    loop.advance(1990);
    EXPECT_EQ(txt("total_win_txt"), total) << "the result stands for 2000 ms";
    loop.advance(10);
    // The first step comes at 2000 ms and leaves 249 bets to count: 20350 - 11205 = 9145.
    EXPECT_EQ(txt("total_win_txt"), std::to_string(record().paid() - 249 * 45));
    loop.advance(100);
    EXPECT_EQ(txt("total_win_txt"), std::to_string(record().paid() - 248 * 45));
    // The 250th step falls 249 * 100 ms after the first, at 26900 ms. This stops at 26990, with
    // the total complete and the screen still up.
    loop.advance(249 * 100 - 10);
    EXPECT_EQ(txt("total_win_txt"), std::to_string(record().paid()));
    EXPECT_NE(bonusElement("KalimboBonus"), nullptr);
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 0; }));
    EXPECT_EQ(terminal().credits(), credits + record().paid() * 10);
}

TEST_F(KalimboBonusTest, AnEmptyFrameAddsNothingAndShowsTheLoss) {
    openBonus(kHatCredits, 10 + 25 * 45, {5, 5, 5, 5, 5}, true);
    EXPECT_EQ(el("extra_mc").currentFrame(), 2) << "five won ropes keep the hat";
    ConstantDraws draws(kR1);
    press(2);
    EXPECT_EQ(el("frame_left_mc").currentFrame(), 2);
    EXPECT_EQ(el("extra_mc/figure_mc").currentFrame(), 1) << "turned to the left frame";
    ASSERT_TRUE(advanceUntil([&] { return startedAt("SoundKABonusExtraLose") >= 0; }));
    EXPECT_EQ(el("extra_mc").currentFrame(), 4) << "loss with the hat";
    EXPECT_EQ(record().paid(), 10 + 25 * 45);
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 0; }));
}

TEST_F(KalimboBonusTest, UnderABudgetThatPaysNothingEveryRopeIsLost) {
    openBonus(kHatCredits, 0);
    // Set after openBonus, which puts in 1e9. The draws are not steered here, so the budget alone
    // makes the ropes lose.
    terminal().maxWin = -1;
    // The second loss clears the bonus flag and stops the loop, leaving the ropes at 0, 0, -1, -1,
    // -1. Without that condition rope 3 would be pressed in a bonus already over.
    for (int n = 1; n <= 5 && record().bonus; ++n) chooseRope(n);
    EXPECT_FALSE(record().bonus);
    EXPECT_EQ(std::count(record().bonusRopes.begin(), record().bonusRopes.end(), 0), 2);
    EXPECT_EQ(record().paid(), 0);
    ASSERT_TRUE(advanceUntil([&] { return page().gameStatus() == 0; }));
}

}  // namespace
}  // namespace corvana::test
