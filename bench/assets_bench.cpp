// The asset pipeline's costs at start and in play: loading every manifest
// of the assets folder, building every class, synthesising every sound, and
// mixing voices for one audio-device period.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/ManualEventLoop.h"
#include "platform/Mixer.h"

namespace {

using corvana::AssetRegistry;

// Discards debug lines while it lives. setSink hands back the sink it replaces, and the destructor
// reinstalls it. Declared first in a benchmark, it is destroyed last, so the registry's own
// destruction is silenced too.
struct QuietDebug {
    QuietDebug() {
        old = corvana::debug::setSink([](std::string_view) {});
    }
    ~QuietDebug() { corvana::debug::setSink(std::move(old)); }
    corvana::debug::Sink old;
};

void loadAllManifests(benchmark::State& state) {
    QuietDebug quiet;
    std::size_t classes = 0;
    for (auto _ : state) {
        AssetRegistry registry;
        registry.loadDirectory(CORVANA_ASSET_DIR);
        // The registry dies with each iteration, so the count is copied out for the counter set
        // after the loop.
        classes = registry.library().classes.size();
        benchmark::DoNotOptimize(classes);
    }
    state.counters["classes"] = double(classes);
}
BENCHMARK(loadAllManifests)->Unit(benchmark::kMillisecond);

void createEveryClass(benchmark::State& state) {
    QuietDebug quiet;
    AssetRegistry registry;
    // Loaded before the timed loop, so only creating the classes and walking their elements is
    // measured.
    registry.loadDirectory(CORVANA_ASSET_DIR);
    std::size_t elements = 0;
    for (auto _ : state) {
        // Starts again each iteration, so the counter reports one pass over the library and not a
        // sum that grows with the iteration count.
        elements = 0;
        for (const auto& [name, def] : registry.library().classes) {
            auto e = registry.create(name);
            e->forEach([&](corvana::DisplayObject&) { ++elements; });
        }
    }
    state.counters["elements"] = double(elements);
}
BENCHMARK(createEveryClass)->Unit(benchmark::kMillisecond);

void synthesiseEverySound(benchmark::State& state) {
    QuietDebug quiet;
    double seconds = 0;
    for (auto _ : state) {
        AssetRegistry registry;  // a fresh cache each time
        // Loading is inside the timing here. Subtract the figure of loadAllManifests to estimate
        // what the sounds alone cost.
        registry.loadDirectory(CORVANA_ASSET_DIR);
        seconds = 0;
        for (const auto& name : registry.soundNames())
            seconds += double(registry.sound(name)->durationMs()) / 1000;
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK(synthesiseEverySound)->Unit(benchmark::kMillisecond);

// One 1024-frame stereo period with N voices playing.
void mixPeriod(benchmark::State& state) {
    corvana::ManualEventLoop loop;
    corvana::Mixer mixer(loop);
    auto clip = std::make_shared<corvana::SoundClip>();
    clip->samples.assign(44100 * 2, 1000);
    for (int i = 0; i < state.range(0); ++i) mixer.start(clip, 0, 1000, {});
    // 1024 frames of 2 channels make 2048 samples; renderInto is given the frame count, not this
    // size.
    std::vector<std::int16_t> out(1024 * 2);
    for (auto _ : state) {
        mixer.renderInto(out.data(), 1024, 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["periods_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(mixPeriod)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
