#include <gtest/gtest.h>

#include <string>

#include "support/HeadlessRun.h"

// The committed bonus walks (tests/nineline/scripts/bonus_*.txt) run in the real
// application, headless, each twice into fresh data folders. The dumps the scripts take at
// the moments that matter show what the player saw; the balance the game shows at the end
// must be the one the terminal record holds.

namespace corvana::test {
namespace {

// After the bonus the page waits for the next spin with every button lit, the bonus
// gone, the balance risen by the bonus round's whole win, and that balance stored.
void expectBackInTheGame(const ScriptRun& r, const json& back, const std::string& page,
                         int creditsBefore, int roundWin) {
    const json& game = at(back, page);
    EXPECT_TRUE(children(game, "bonus_layer_mc").empty()) << "the bonus element is removed";
    EXPECT_EQ(litButtons(back), "1111111111") << "waiting for a spin";
    const int shownCredits = number(game, "credits_txt");
    EXPECT_EQ(shownCredits, creditsBefore + roundWin) << "the bonus round's win was taken";
    EXPECT_EQ(storedCredits(r), shownCredits) << "the terminal record holds what the page shows";
}

// The bonus element open inside the page, the buttons it takes lit and the page's
// balance shown in it too. Gives that balance and the total win the bonus starts from.
struct Opened {
    int credits = 0;
    int totalWin = 0;
};

Opened expectBonusOpen(const json& tree, const std::string& page, const std::string& bonus,
                       const std::string& lit) {
    const json& element = at(tree, page + "/bonus_layer_mc/" + bonus);
    EXPECT_TRUE(element.value("shown", false)) << bonus << " is open";
    EXPECT_EQ(litButtons(tree), lit) << bonus;
    const Opened opened{number(tree, page + "/credits_txt"), number(element, "total_win_txt")};
    EXPECT_EQ(number(element, "credits_txt"), opened.credits) << "the bonus shows the balance";
    return opened;
}

// Each case runs its walk twice before it looks at the first run's dumps.
class BonusHeadlessRun : public ::testing::Test {
protected:
    ScriptRun r;
};

TEST_F(BonusHeadlessRun, RopeBonusOfGame52FromTheLobbyToTheTake) {
    ASSERT_NO_FATAL_FAILURE(runWalkTwice(r, "nineline/scripts/bonus_52.txt"));
    const int totalBet = 30;

    // The rope choice: five ropes, buttons 2 to 6, the climber in the hat.
    const json ropes = r.dump("bonus_52_ropes.json");
    const auto [credits, lineWin] =
        expectBonusOpen(ropes, "KalimboGame", "KalimboBonus", "0011111000");
    const json& bonus = at(ropes, "KalimboBonus");
    EXPECT_FALSE(shown(ropes, "KalimboGame/background_mc/climber_mc"))
        << "the page's climber gives way";
    EXPECT_EQ(text(bonus, "total_bet_txt"), std::to_string(totalBet));
    EXPECT_EQ(frame(bonus, "climber_mc/idle_mc"), 2) << "a total bet of 30 wears the hat";
    EXPECT_TRUE(shown(bonus, "rope_signs_mc"));
    EXPECT_EQ(frame(bonus, "prompt_mc"), 1) << "the prompt asks for a rope";
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(shown(bonus, "rope_" + std::to_string(n) + "_mc")) << n;
        EXPECT_EQ(text(bonus, "multi_" + std::to_string(n) + "_txt"), "") << n;
    }

    // Each chosen rope disappears and shows its multiplier; the win is counted later.
    const json rope1 = r.dump("bonus_52_rope_1.json");
    EXPECT_FALSE(shown(rope1, "KalimboBonus/rope_1_mc"));
    EXPECT_TRUE(shown(rope1, "KalimboBonus/rope_2_mc"));
    EXPECT_GT(number(rope1, "KalimboBonus/multi_1_txt"), 0);
    EXPECT_EQ(number(rope1, "KalimboBonus/total_win_txt"), lineWin);
    const json rope3 = r.dump("bonus_52_rope_3.json");
    EXPECT_FALSE(shown(rope3, "KalimboBonus/rope_3_mc")) << "the touched rope was chosen";
    EXPECT_GT(number(rope3, "KalimboBonus/multi_3_txt"), 0);

    // The fourth rope is lost: the hat saves the bonus and the ropes stay choosable.
    const json rope4 = r.dump("bonus_52_rope_4.json");
    EXPECT_TRUE(shown(rope4, "KalimboBonus")) << "the hat saved the bonus";
    EXPECT_EQ(text(rope4, "KalimboBonus/multi_4_txt"), "");
    EXPECT_FALSE(shown(rope4, "KalimboBonus/rope_4_mc"));
    EXPECT_EQ(litButtons(rope4), "0011111000");
    int ropeSum = 0;
    for (int n = 1; n <= 3; ++n)
        ropeSum += number(rope4, "KalimboBonus/multi_" + std::to_string(n) + "_txt");

    // The collection moves one total bet a step from the ropes into the total.
    const json collect = r.dump("bonus_52_collect.json");
    ropeSum += number(collect, "KalimboBonus/multi_5_txt");
    int left = 0;
    for (int n = 1; n <= 5; ++n)
        left += number(collect, "KalimboBonus/multi_" + std::to_string(n) + "_txt");
    EXPECT_GT(left, 0) << "the count is under way";
    EXPECT_EQ(number(collect, "KalimboBonus/total_win_txt") + left * totalBet,
              lineWin + ropeSum * totalBet);
    EXPECT_EQ(litButtons(collect), "0000000000");

    // Five ropes chosen: the extra bonus with its two frames, the climber without the hat.
    const json extra = r.dump("bonus_52_extra.json");
    EXPECT_TRUE(shown(extra, "KalimboBonus/frame_left_mc"));
    EXPECT_TRUE(shown(extra, "KalimboBonus/frame_right_mc"));
    EXPECT_FALSE(shown(extra, "KalimboBonus/climber_mc"));
    EXPECT_EQ(frame(extra, "KalimboBonus/extra_mc"), 1) << "the hat was lost on the fourth rope";
    EXPECT_EQ(litButtons(extra), "0010001000");
    EXPECT_FALSE(shown(extra, "KalimboBonus/rope_signs_mc")) << "no empty rope signs";
    EXPECT_EQ(frame(extra, "KalimboBonus/prompt_mc"), 2) << "the prompt asks for a frame";
    const int extraWin = number(extra, "KalimboBonus/total_win_txt");
    EXPECT_EQ(extraWin, lineWin + ropeSum * totalBet);

    // The touched right frame opens; the figure shows the outcome.
    const json chosen = r.dump("bonus_52_frame.json");
    const int frameState = frame(chosen, "KalimboBonus/frame_right_mc");
    ASSERT_TRUE(frameState == 1 || frameState == 2);
    const int frameMulti =
        frameState == 2 ? 0 : number(chosen, "KalimboBonus/frame_right_mc/multi_txt");
    EXPECT_EQ(frame(chosen, "KalimboBonus/extra_mc"), frameMulti == 0 ? 3 : 5);

    const json back = r.dump("bonus_52_back.json");
    EXPECT_TRUE(shown(back, "KalimboGame/background_mc/climber_mc"));
    expectBackInTheGame(r, back, "KalimboGame", credits, extraWin + frameMulti * totalBet);
}

TEST_F(BonusHeadlessRun, BonusSpinsOfGame55PlayThroughUnderAutoplay) {
    ASSERT_NO_FATAL_FAILURE(runWalkTwice(r, "nineline/scripts/bonus_55.txt"));
    const int totalBet = 5;

    const json open = r.dump("bonus_55_open.json");
    // Autoplay stays on through the bonus: only its stop button is lit.
    const auto [credits, lineWin] =
        expectBonusOpen(open, "SorvettaGame", "SorvettaBonus", "0000000100");
    EXPECT_EQ(text(open, "SorvettaBonus/games_1_txt"), "1");
    EXPECT_EQ(text(open, "SorvettaBonus/games_2_txt"), "1");

    // The light runs while the bonus reels spin.
    const json ring = r.dump("bonus_55_ring.json");
    EXPECT_TRUE(shown(ring, "SorvettaBonus/bonus_slot_mc"));
    EXPECT_GT(frame(ring, "SorvettaBonus/bonus_slot_mc"), 1);

    // A reel that matches the light shows its win before it is counted.
    const json match = r.dump("bonus_55_match.json");
    int reelWins = 0;
    for (int k = 0; k < 3; ++k)
        reelWins += number(match, "SorvettaBonus/win_" + std::to_string(k) + "_txt");
    EXPECT_GT(reelWins, 0);
    EXPECT_EQ(reelWins % totalBet, 0) << "a multiple of the total bet";
    EXPECT_EQ(number(match, "SorvettaBonus/total_win_txt"), lineWin);

    // The light's last stop is an exit, with the reel wins counted into the total.
    const json last = r.dump("bonus_55_last_exit.json");
    const int field = frame(last, "SorvettaBonus/bonus_slot_mc") - 1;
    EXPECT_TRUE(field == 0 || field == 7 || field == 13 || field == 20) << "field " << field;
    const int roundWin = number(last, "SorvettaBonus/total_win_txt");
    EXPECT_EQ(roundWin, lineWin + reelWins);
    EXPECT_EQ(litButtons(last), "0000000000") << "autoplay was stopped during the bonus";

    expectBackInTheGame(r, r.dump("bonus_55_back.json"), "SorvettaGame", credits, roundWin);
}

TEST_F(BonusHeadlessRun, JumpBonusOfGame58WithTheSideBonus) {
    ASSERT_NO_FATAL_FAILURE(runWalkTwice(r, "nineline/scripts/bonus_58.txt"));
    const int totalBet = 5;

    const json pond = r.dump("bonus_58_pond.json");
    // Button 7 jumps.
    const auto [credits, lineWin] =
        expectBonusOpen(pond, "QuillonGame", "QuillonBonus", "0000000100");
    EXPECT_FALSE(shown(pond, "QuillonGame/background_mc/frog_mc")) << "the page's frog gives way";
    EXPECT_EQ(children(pond, "QuillonBonus/nenuphars_layer_mc").size(), 21u);

    // Mid-jump shots catch the frog between the first and last frame of its jump.
    for (const char* name : {"bonus_58_jump_1.json", "bonus_58_jump_4.json"}) {
        const json tree = r.dump(name);
        const json& frog = at(tree, "QuillonBonus/frog");
        EXPECT_GT(frog.value("frame", 0), 1) << name;
        EXPECT_LT(frog.value("frame", 0), frog.value("totalFrames", 0)) << name;
    }

    // Every landing leaves a label; the total holds the labels' multipliers.
    struct Landing {
        const char* dump;
        std::size_t labels;
    };
    for (const Landing& landing :
         {Landing{"bonus_58_landing_2.json", 2}, Landing{"bonus_58_landing_3.json", 3}}) {
        const json tree = r.dump(landing.dump);
        const json labels = children(tree, "QuillonBonus/multi_layer_mc");
        ASSERT_EQ(labels.size(), landing.labels) << landing.dump;
        int sum = 0;
        for (const auto& label : labels) sum += number(label, "multi_txt");
        EXPECT_EQ(number(tree, "QuillonBonus/total_win_txt"), lineWin + sum * totalBet)
            << landing.dump;
        EXPECT_EQ(litButtons(tree), "0000000100") << landing.dump;
    }

    // After the fourth landing the side bonus replaces the pond.
    const json side = r.dump("bonus_58_side.json");
    EXPECT_EQ(findNode(side, "QuillonBonus"), nullptr);
    EXPECT_TRUE(shown(side, "QuillonGame/bonus_layer_mc/QuillonExtraBonus"));
    EXPECT_EQ(litButtons(side), "0010001000");
    EXPECT_EQ(frame(side, "QuillonExtraBonus/side_left_mc"), 1);
    EXPECT_EQ(frame(side, "QuillonExtraBonus/side_right_mc"), 1);
    const int sideBefore = number(side, "QuillonExtraBonus/total_win_txt");
    EXPECT_GT(sideBefore, lineWin) << "four landings paid";

    // The touched right side opens; the other side goes.
    const json opened = r.dump("bonus_58_side_open.json");
    const int state = frame(opened, "QuillonExtraBonus/side_right_mc");
    ASSERT_TRUE(state == 2 || state == 3);
    const int sideMulti =
        state == 3 ? 0 : number(opened, "QuillonExtraBonus/side_right_mc/multi_txt");
    if (state == 2) {
        EXPECT_EQ(text(opened, "QuillonExtraBonus/side_right_mc/multi_txt"),
                  std::to_string(sideMulti) + " X");
    }
    EXPECT_FALSE(shown(opened, "QuillonExtraBonus/side_left_mc"));
    const int roundWin = number(opened, "QuillonExtraBonus/total_win_txt");
    EXPECT_EQ(roundWin, sideBefore + sideMulti * totalBet);

    const json back = r.dump("bonus_58_back.json");
    EXPECT_EQ(findNode(back, "QuillonExtraBonus"), nullptr);
    EXPECT_TRUE(shown(back, "QuillonGame/background_mc/frog_mc"));
    expectBackInTheGame(r, back, "QuillonGame", credits, roundWin);
}

}  // namespace
}  // namespace corvana::test
