/*
 * Runs the real event loop on the test's own thread and checks what it promises its callers:
 * posted work, timers, display frames and SDL events all arrive through run(). Since run() blocks
 * until quit() is called, each test arranges for one of its callbacks to quit, and a lost callback
 * would show as a hang. The callbacks capture locals by reference, which works because those
 * locals outlive the run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlEventLoop.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// The real loop needs SDL's event queue only, no display. Orders are checked,
// never durations.
class SdlEventLoopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
};

TEST_F(SdlEventLoopTest, WorkPostedFromOtherThreadsRunsOnTheLoopInOrder) {
    SdlEventLoop loop;
    const auto loopThread = std::this_thread::get_id();
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<int>> seen(kThreads);
    // Atomic because it would be raised on a wrong thread; done and seen are plain since tasks are
    // expected on the loop thread alone.
    std::atomic<int> offLoop{0};
    int done = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                loop.post([&, t, i] {
                    if (std::this_thread::get_id() != loopThread) ++offLoop;
                    seen[t].push_back(i);
                    // The task that brings the count to 4 * 200 = 800 ends the run, whichever
                    // worker posted it.
                    if (++done == kThreads * kEach) loop.quit();
                });
            }
        });
    }
    loop.run();  // returns only once every posted task ran
    for (auto& w : workers) w.join();
    EXPECT_EQ(offLoop, 0);
    // Order is promised for each posting thread only; tasks of different workers may interleave
    // freely.
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST_F(SdlEventLoopTest, TimersFireByDueTimeAndSurviveThrowingCallbacks) {
    test::TestPlatform platform;  // captures the debug output
    SdlEventLoop loop;
    std::vector<std::string> order;
    int intervalRuns = 0;
    TimerId interval = 0;
    // The id is captured by reference because the callback runs only after setInterval has
    // returned and filled it in.
    interval = loop.setInterval(5, [&] {
        ++intervalRuns;
        loop.cancel(interval);  // inside its own callback: never again
    });
    // Set first but due last, so order of registration alone would fail the check. The 30 ms also
    // leave the 5 ms interval time to repeat if its cancel had no effect.
    loop.setTimeout(30, [&] {
        order.push_back("late");
        loop.quit();
    });
    loop.setTimeout(10, [&] {
        order.push_back("early");
        throw std::runtime_error("boom");
    });
    // Due together with the throwing timer and set after it, so it must run second and despite the
    // exception.
    loop.setTimeout(10, [&] { order.push_back("early, second"); });
    loop.run();
    EXPECT_EQ(order, (std::vector<std::string>{"early", "early, second", "late"}));
    EXPECT_EQ(intervalRuns, 1);
    EXPECT_TRUE(platform.debugContains("boom"));
}

TEST_F(SdlEventLoopTest, DisplayFramesComeWhileAHandlerIsSet) {
    SdlEventLoop loop;
    int frames = 0;
    loop.setFrameHandler([&] {
        if (++frames == 3) loop.quit();
    });
    loop.run();
    EXPECT_EQ(frames, 3);
    loop.setFrameHandler(nullptr);
    // With no frame handler left to quit, a timer ends this second run of the same loop.
    loop.setTimeout(50, [&] { loop.quit(); });
    loop.run();
    EXPECT_EQ(frames, 3) << "no frames without a handler";
}

TEST_F(SdlEventLoopTest, SdlEventsReachTheHandlerButWakeUpsDoNot) {
    SdlEventLoop loop;
    std::vector<Uint32> types;
    loop.onEvent = [&](const SDL_Event& e) {
        types.push_back(e.type);
        if (e.type == SDL_QUIT) loop.quit();
    };
    // Pushed from a posted task, so the post itself causes a wake-up that the handler must not
    // see.
    loop.post([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    loop.run();
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.back(), static_cast<Uint32>(SDL_QUIT));
    for (Uint32 t : types)
        EXPECT_LT(t, static_cast<Uint32>(SDL_USEREVENT)) << "a wake-up leaked out";
}

}  // namespace
}  // namespace corvana
