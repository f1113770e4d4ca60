// Uniform draws per second on one core: the terminal's ChaCha20 generator
// next to the seeded Xoshiro256, on their own, through Common's direct and
// pooled draws, and as the 100000-number batch that fills the pool.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "account/Common.h"
#include "platform/Random.h"
#include "platform/sodium/ChaChaRandom.h"

namespace {

using corvana::ChaChaRandom;
using corvana::Common;
using corvana::Draw;
using corvana::RandomSource;
using corvana::Xoshiro256;

enum class Generator { Xoshiro, ChaCha };

std::unique_ptr<RandomSource> make(Generator kind) {
    if (kind == Generator::Xoshiro) return std::make_unique<Xoshiro256>(42);
    return std::move(ChaChaRandom::fromOsEntropy().generator);
}

void countDraws(benchmark::State& state, std::int64_t perIteration) {
    state.counters["draws_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * perIteration), benchmark::Counter::kIsRate);
}

// next() through the interface, as a page's direct draw reaches it.
void BM_Next(benchmark::State& state) {
    const auto generator = make(static_cast<Generator>(state.range(0)));
    if (!generator) return state.SkipWithError("no generator");
    RandomSource& source = *generator;
    for (auto _ : state) benchmark::DoNotOptimize(source.next());
    countDraws(state, 1);
}

// One batch of the pool's size.
void BM_FillPoolBatch(benchmark::State& state) {
    const auto generator = make(static_cast<Generator>(state.range(0)));
    if (!generator) return state.SkipWithError("no generator");
    std::vector<double> batch(Common::poolCapacity);
    for (auto _ : state) {
        generator->fill(batch.data(), batch.size());
        benchmark::DoNotOptimize(batch.data());
    }
    countDraws(state, static_cast<std::int64_t>(batch.size()));
}

// Common::rand with the generator installed, direct (range 1) or pooled.
void BM_CommonRand(benchmark::State& state) {
    const auto generator = make(static_cast<Generator>(state.range(0)));
    if (!generator) return state.SkipWithError("no generator");
    const Draw draw = state.range(1) != 0 ? Draw::Direct : Draw::Pooled;
    Common::useRandomSource(generator.get());
    Common::resetPool();
    for (auto _ : state) benchmark::DoNotOptimize(Common::rand(draw));
    countDraws(state, 1);
    Common::useRandomSource(nullptr);
    Common::resetPool();
}

// Generator 0 is Xoshiro256, 1 ChaCha20.
BENCHMARK(BM_Next)->ArgName("chacha")->Arg(0)->Arg(1);
BENCHMARK(BM_FillPoolBatch)->ArgName("chacha")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommonRand)->ArgNames({"chacha", "direct"})->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
