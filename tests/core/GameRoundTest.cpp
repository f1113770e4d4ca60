/*
 * Drives a GameRound through its input and the test loop, and checks which controls a status
 * enables and how autoplay starts, continues, is set aside and ends. An index has to pass the
 * input's mask, then the listener hands it to the round, which runs the action listed for the
 * current status. Most tests build the round with make(), whose hooks count spins, answer whether
 * one can be paid and note the autoplay indicator; the last test records the calls by name
 * instead. Delays are checked by advancing to one millisecond before the deadline and then onto
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/core/GameRound.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "support/MaskIndices.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

// A round on a small table: status 0 asks for autoplay on 17; status 1 answers 7;
// status 2 answers any index.
class GameRoundTest : public PlatformFixture {
protected:
    IntervalsHolder timers;
    InputInterface input{tenButtons(), 1000};
    int spins = 0;
    // The hook reads this at the moment it is asked, so a test can change the answer in the middle
    // of autoplay.
    bool affordable = true;
    bool indicator = false;
    std::vector<int> received;
    // Sampled inside the action, because the block is gone again once ctrlInput returns.
    bool clickBlockedInside = false;
    // Declared last so that it is destroyed first, before the timers, the input and the fields its
    // hooks and actions use.
    std::unique_ptr<GameRound> round;

    // Must run before a test touches round. An empty name makes the next autoplay spin start at
    // once; with a name it waits 500 ms under that time-out.
    void make(std::string nextSpinTimer) {
        round = std::make_unique<GameRound>(
            input, timers,
            GameRound::Config{"BeginAutoPlay", 1000, std::move(nextSpinTimer), 500, 50},
            GameRound::Hooks{[this] {
                                 // A spin leaves the round in status -1, which has no actions, so
                                 // a test sets a status again before it expects page controls.
                                 ++spins;
                                 round->setStatus(-1);
                             },
                             [this] { return affordable; },
                             [this](bool shown) { indicator = shown; }});
        // These rows also decide the masks: status 1 enables 7 alone, status 2 all twenty indices.
        round->controls()
            .on(0, {17}, [this](int) { round->requestAutoPlay(); })
            .on(1, {7},
                [this](int index) {
                    received.push_back(index);
                    clickBlockedInside = input.blockingNames().count("click") == 1;
                })
            .onAny(2, [this](int index) { received.push_back(index); });
        // Without this listener an index that passes the mask would never reach the round.
        input.ctrlInputListener = [this](int index) { round->onInput(index); };
    }
};

TEST_F(GameRoundTest, TheStatusAppliesItsMaskAndTheListenerItsActions) {
    make("InitSpin");
    round->setStatus(1);
    EXPECT_EQ(enabledIn(input.mask()), std::vector<int>{7});
    input.ctrlInput(7);
    EXPECT_EQ(received, std::vector<int>{7});
    EXPECT_TRUE(clickBlockedInside) << "the action runs under the block \"click\"";
    EXPECT_EQ(input.blockingNames().count("click"), 0u);
    input.ctrlInput(8);  // not enabled: the input stops it
    round->onInput(8);   // and the table has no row for it
    EXPECT_EQ(received, std::vector<int>{7});
    round->setStatus(2);
    EXPECT_EQ(enabledIn(input.mask()).size(), 20u);
    input.ctrlInput(19);
    EXPECT_EQ(received, (std::vector<int>{7, 19}));
    round->setStatus(-1);
    EXPECT_TRUE(enabledIn(input.mask()).empty());
}

TEST_F(GameRoundTest, AutoplayLeadsInThenSpinsWithButtonSevenAlone) {
    make("InitSpin");
    round->setStatus(0);
    input.ctrlInput(17);
    // During the 1000 ms lead-in the status is already -1 and the indicator is on, but autoPlay()
    // stays false until the first spin starts.
    EXPECT_EQ(round->status(), -1);
    EXPECT_TRUE(indicator);
    EXPECT_TRUE(timers.hasTimeout("BeginAutoPlay"));
    EXPECT_EQ(audio.startCount("SoundAutoStart"), 1);
    EXPECT_FALSE(round->autoPlay());
    loop.advance(999);
    EXPECT_EQ(spins, 0);
    loop.advance(1);
    EXPECT_EQ(spins, 1);
    EXPECT_TRUE(round->autoPlay());
    EXPECT_TRUE(input.stopCtrlBlocking);
    EXPECT_EQ(enabledIn(input.mask()), std::vector<int>{7});
    // Status changes keep button 7 the only control.
    round->setStatus(0);
    EXPECT_EQ(enabledIn(input.mask()), std::vector<int>{7});
    // The next spin after the family's delay, while it can be paid.
    round->continueAutoPlay();
    loop.advance(499);
    EXPECT_EQ(spins, 1);
    loop.advance(1);
    EXPECT_EQ(spins, 2);
    // Button 7 stops it in any status, the next spin's time-out with it.
    round->setStatus(1);
    // Status 1 has its own action on 7. Choosing it shows that stopping autoplay takes the press
    // before the table does, since received stays empty.
    round->continueAutoPlay();
    input.ctrlInput(7);
    EXPECT_FALSE(round->autoPlay());
    EXPECT_FALSE(input.stopCtrlBlocking);
    EXPECT_FALSE(indicator);
    EXPECT_EQ(audio.startCount("SoundAutoStop"), 1);
    EXPECT_EQ(enabledIn(input.mask()), std::vector<int>{7}) << "status 1's own mask";
    EXPECT_TRUE(received.empty()) << "stopping autoplay is all index 7 did";
    // Runs well past the 500 ms delay, so a time-out left behind by the stop would raise spins to
    // 3.
    loop.advance(1000);
    EXPECT_EQ(spins, 2);
}

TEST_F(GameRoundTest, AutoplayNeedsTheNextSpinPaid) {
    make("InitSpin");
    round->setStatus(0);
    affordable = false;
    // Whether a spin can be paid is asked at the request, and again in continueAutoPlay() below,
    // where a refusal stops autoplay with its sound.
    input.ctrlInput(17);
    EXPECT_EQ(round->status(), 0) << "refused without a sound";
    EXPECT_EQ(audio.startCount("SoundAutoStart"), 0);
    affordable = true;
    input.ctrlInput(17);
    loop.advance(1000);
    ASSERT_TRUE(round->autoPlay());
    affordable = false;
    round->continueAutoPlay();
    EXPECT_FALSE(round->autoPlay()) << "a spin it cannot pay ends autoplay";
    EXPECT_EQ(audio.startCount("SoundAutoStop"), 1);
}

TEST_F(GameRoundTest, WithoutADelayTheNextSpinStartsAtOnce) {
    make("");
    round->setStatus(0);
    input.ctrlInput(17);
    // The lead-in still takes its 1000 ms; the empty name affects just the spins after the first.
    loop.advance(1000);
    ASSERT_EQ(spins, 1);
    round->continueAutoPlay();
    EXPECT_EQ(spins, 2);
    round->stopAutoPlay();
    round->continueAutoPlay();
    EXPECT_EQ(spins, 2) << "nothing without autoplay";
}

// Free games wait for the player's press with autoplay set aside, then take it up.
TEST_F(GameRoundTest, AutoplaySetAsideLetsThePageMaskApply) {
    make("");
    round->setStatus(0);
    input.ctrlInput(17);
    loop.advance(1000);
    ASSERT_TRUE(round->autoPlay());
    // Moves the running state into tmpAutoPlay(), so autoPlay() is false and status 2 can apply
    // its full mask instead of button 7 alone.
    round->setAutoPlayAside();
    EXPECT_FALSE(round->autoPlay());
    EXPECT_TRUE(round->tmpAutoPlay());
    round->setStatus(2);
    EXPECT_EQ(enabledIn(input.mask()).size(), 20u);
    EXPECT_EQ(audio.startCount("SoundAutoStop"), 0) << "set aside, not stopped";
    round->takeUpAutoPlay();
    EXPECT_TRUE(round->autoPlay());
    EXPECT_EQ(enabledIn(input.mask()), std::vector<int>{7});
    // Without autoplay running, nothing is taken up.
    round->stopAutoPlay();
    // Setting aside while autoplay is stopped must not leave a remembered true from the earlier
    // round, or taking it up would restart autoplay.
    round->setAutoPlayAside();
    round->takeUpAutoPlay();
    EXPECT_FALSE(round->autoPlay());
}

TEST_F(GameRoundTest, ASwipeSpinsOnlyWhileWaitingForASpin) {
    make("InitSpin");
    // Unlike the spin hook, this action leaves the status at 0.
    round->controls().on(0, {7}, [this](int) { ++spins; });
    // Any artwork of a good size stands for the area over the reels.
    DisplayPtr area = assets->create("ComingSoonPage", "spin_area_mc");
    stage.addChild(area);
    round->attachSwipe(*area);
    const auto drag = [&](double dy) {
        stage.pointerDown(100, 100);
        stage.pointerMove(100, 100 + dy);
        stage.pointerUp(100, 100 + dy);
    };
    // The threshold is the 50 in the configuration, and the distance must exceed it: 50 does
    // nothing, 51 spins.
    round->setStatus(0);
    drag(50);
    EXPECT_EQ(spins, 0) << "exactly 50 units is no swipe";
    drag(51);
    EXPECT_EQ(spins, 1);
    round->setStatus(1);
    drag(120);
    EXPECT_EQ(spins, 1);
    // Back in the status where a swipe spins, so the detaching alone explains why the next drag
    // does nothing.
    round->setStatus(0);
    round->detachSwipe();
    drag(120);
    EXPECT_EQ(spins, 1);
}

// The status waiting for a spin as both families map it, each index to its action.
TEST_F(GameRoundTest, WaitingForASpinMapsEveryIndexToItsAction) {
    std::vector<std::string> done;
    round = std::make_unique<GameRound>(
        input, timers, GameRound::Config{"BeginAutoPlay", 1000, "", 0, 50},
        GameRound::Hooks{
            [&done] { done.push_back("spin"); }, [] { return true; },
            [&done](bool shown) { done.push_back(shown ? "auto shown" : "auto hidden"); }});
    // Entry i belongs to index i + 2: index 2 selects 1 line, index 4 selects 5 and index 6
    // selects 9.
    constexpr int linesByIndex[] = {1, 3, 5, 7, 9};
    round->fillWaitingForSpin(
        linesByIndex,
        {.leave = [&done] { done.push_back("leave"); },
         .openInfo = [&done] { done.push_back("info"); },
         .selectLines = [&done](int lines) { done.push_back("lines " + std::to_string(lines)); },
         .nextBet = [&done] { done.push_back("next bet"); },
         .maximumBet = [&done] { done.push_back("maximum bet"); }});
    round->listenToControls();
    DisplayPtr area = assets->create("ComingSoonPage", "spin_area_mc");
    // Attached so that the final check has something to find removed; index 0 comes last in the
    // cases because leaving detaches it.
    round->attachSwipe(*area);
    round->setStatus(GameRound::waitForSpinStatus);
    EXPECT_EQ(enabledIn(input.mask()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17}));

    const struct {
        int index;
        std::vector<std::string> done;
    } cases[] = {
        {1, {"info"}},        {2, {"lines 1"}},     {4, {"lines 5"}},
        {6, {"lines 9"}},     {7, {"spin"}},        {8, {"next bet"}},
        {9, {"maximum bet"}}, {17, {"auto shown"}}, {0, {"leave"}},
    };
    for (const auto& c : cases) {
        done.clear();
        // Set anew for each case, since an accepted autoplay request on 17 moves the status to -1
        // and the mask would then stop index 0. The loop is not advanced, so the lead-in never
        // reaches a spin.
        round->setStatus(GameRound::waitForSpinStatus);
        input.ctrlInput(c.index);
        EXPECT_EQ(done, c.done) << "index " << c.index;
    }
    EXPECT_FALSE(round->swipe().attached()) << "leaving takes the swipe off first";
}

}  // namespace
}  // namespace corvana::test
