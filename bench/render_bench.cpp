// One frame of a full game screen drawn with SDL's software renderer, at
// 1280x720, 1920x1080 and 2560x1440:
//   Cold      every picture rasterised first (a new page);
//   Repaint   everything cached, the whole screen painted (a resize, an
//             expose; what every frame costs without the kept output);
//   Spinning  the reels spinning, with the buttons, counters and lights the
//             page animates: what a frame of play costs;
//   Still     nothing changed since the last frame.
// Each prints the median frame and the share of the screen repainted.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "BenchPlatform.h"
#include "NoHttp.h"
#include "account/Common.h"
#include "platform/AssetRegistry.h"
#include "platform/LocalNotifications.h"
#include "platform/ManualEventLoop.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/RecordingAudio.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlRenderer.h"
#include "registry/StandardGames.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"

namespace corvana {
namespace {

using bench::NoHttp;
using bench::sharedAssets;

// A window, a stage and the host showing game 52 at that size.
struct Screen {
    SDL_Window* window = nullptr;
    ManualEventLoop loop;
    Xoshiro256 random{1};
    RecordingAudio audio{loop};
    NoHttp http;
    std::unique_ptr<SdlDevice> device;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<GameClient> host;
    int framesPlayed = 0;

    Screen(int w, int h) {
        window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        device = std::make_unique<SdlDevice>(window, "en", "/tmp");
        stage = std::make_unique<Stage>(w, h);
        Platform p;
        p.loop = &loop;
        p.random = &random;
        p.audio = &audio;
        p.http = &http;
        p.device = device.get();
        p.assets = &sharedAssets();
        p.stage = stage.get();
        Platform::install(p);
        host = std::make_unique<GameClient>(
            w, h, std::nullopt, [](const std::string&) {}, Common::kCardsBonusInterval,
            standardGames());
        stage->addChild(host->viewPtr());
        host->onAddedToDisplay();
        host->initGame(52);
        loop.runPending();
        renderer = std::make_unique<SdlRenderer>(window, sharedAssets().library(),
                                                 RendererChoice::Software);
    }
    ~Screen() {
        renderer.reset();
        host.reset();
        stage.reset();
        Platform::install(Platform{});
        SDL_DestroyWindow(window);
    }
};

double medianMs(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

enum class Kind { Cold, Repaint, Spinning, Still };

// One display frame of play: time passes, the timelines advance, and a
// finished spin (or its win) is followed by the next one.
void play(Screen& screen) {
    constexpr int kStart = 7;  // the start button: spins, and takes a win
    screen.loop.advance(33);
    screen.stage->tick();
    if (++screen.framesPlayed % 15 == 0) screen.host->inputInterface().ctrlInput(kStart);
}

void frame(benchmark::State& state, Kind kind) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    std::vector<double> times;
    std::size_t pictures = 0;
    long long repainted = 0;
    auto screen = std::make_unique<Screen>(w, h);
    if (kind != Kind::Cold) screen->renderer->draw(*screen->stage);  // warm the caches
    if (kind == Kind::Spinning) screen->host->inputInterface().ctrlInput(7);
    for (auto _ : state) {
        state.PauseTiming();
        if (kind == Kind::Cold) screen = std::make_unique<Screen>(w, h);
        if (kind == Kind::Repaint) screen->renderer->invalidate();
        if (kind == Kind::Spinning) play(*screen);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        screen->renderer->draw(*screen->stage);
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        pictures = screen->renderer->rastersMade();
        repainted += screen->renderer->pixelsRepainted();
    }
    state.counters["median_ms"] = medianMs(times);
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["cache_MB"] = screen->renderer->cachedPictureBytes() / 1048576.0;
    state.counters["repainted_pct"] =
        times.empty()
            ? 0
            : 100.0 * static_cast<double>(repainted) / (static_cast<double>(times.size()) * w * h);
}

void BM_FrameRepaint(benchmark::State& state) {
    frame(state, Kind::Repaint);
}
void BM_FrameSpinning(benchmark::State& state) {
    frame(state, Kind::Spinning);
}
void BM_FrameStill(benchmark::State& state) {
    frame(state, Kind::Still);
}
void BM_FrameCold(benchmark::State& state) {
    frame(state, Kind::Cold);
}

BENCHMARK(BM_FrameRepaint)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_FrameSpinning)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_FrameStill)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_FrameCold)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace corvana

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    TTF_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
