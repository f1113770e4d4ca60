/*
 * Runs slides on the fixture's simulated clock and checks the offsets handed to the step callback,
 * the interval held under the slide's name and the moment the end callback runs. Each test starts
 * a slide on the shared interval holder, advances the loop and then reads what the callbacks
 * captured.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/core/SlideIn.h"
#include "shell/IntervalsHolder.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

class SlideInTest : public PlatformFixture {
protected:
    IntervalsHolder timers;
};

// The book gamble slides in from the right over twelve steps of 20 ms: x = round(width x
// (12 - j) / 12) on step j.
TEST_F(SlideInTest, TwelveStepsIntoPlace) {
    SlideIn slide(timers, "VesperinShowGambleAnimation");
    std::vector<double> xs;
    int done = 0;
    slide.start(
        640, [&](double x) { xs.push_back(x); }, [&] { ++done; });
    EXPECT_EQ(xs, std::vector<double>{640}) << "placed away at once";
    EXPECT_TRUE(timers.hasInterval("VesperinShowGambleAnimation"));
    // Eleven steps take 220 ms and leave the offset at round(640 x 1 / 12) = 53, so the end
    // callback must still be waiting.
    loop.advance(20 * 11);
    EXPECT_EQ(done, 0);
    loop.advance(20);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(slide.running());
    EXPECT_FALSE(timers.hasInterval("VesperinShowGambleAnimation"));
    const std::vector<double> expected{640, 587, 533, 480, 427, 373, 320,
                                       267, 213, 160, 107, 53,  0};
    EXPECT_EQ(xs, expected);
    loop.advance(200);
    EXPECT_EQ(done, 1) << "ends once";
}

TEST_F(SlideInTest, StoppedWhereItStandsWithoutDone) {
    SlideIn slide(timers, "VesperinInfoPageAnimation");
    double y = 1;
    bool done = false;
    slide.start(
        300, [&](double offset) { y = -offset; }, [&] { done = true; });
    loop.advance(20 * 6);
    // Six of twelve steps: 300 x 6 / 12 = 150.
    EXPECT_EQ(y, -150);
    slide.stop();
    loop.advance(1000);
    EXPECT_EQ(y, -150);
    EXPECT_FALSE(done);
}

TEST_F(SlideInTest, DoneMayStartTheNextSlide) {
    SlideIn slide(timers, "Slide", 2, 10);
    int slides = 0;
    std::function<void()> again = [&] {
        if (++slides < 3) slide.start(10, nullptr, again);
    };
    // Three slides of 2 x 10 ms need 60 ms, well inside the 100 ms advanced next.
    slide.start(10, nullptr, again);
    loop.advance(100);
    EXPECT_EQ(slides, 3);
    EXPECT_FALSE(slide.running());
}

}  // namespace
}  // namespace corvana::test
