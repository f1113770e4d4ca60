// Spin results drawn per second on one core for each nine-line game, the
// pieces a spin is made of, and corvana-sim run on several threads.

#include <benchmark/benchmark.h>

#include <string>

#include "SimRunBench.h"
#include "account/BudgetLedger.h"
#include "account/Common.h"
#include "games/nineline/NineLineMath.h"
#include "platform/Random.h"

namespace {

using corvana::BudgetLedger;
using corvana::Common;
using corvana::NineLineMath;

// A fresh session as a new account plays it: 9 lines, bet 1, budget 20000,
// denomination 10, percentage 95; the win is taken after every spin.
void spinResults(benchmark::State& state, const NineLineMath& math) {
    corvana::Xoshiro256 generator(42);
    Common::useRandomSource(&generator);
    Common::resetPool();
    BudgetLedger account;
    for (auto _ : state) {
        account.placeBet(9);
        const corvana::NineLineSpin spin = math.drawSpinResult(9, 1, account.maxWin, 10, 95);
        account.takeWin(spin.win);
        benchmark::DoNotOptimize(spin);
    }
    state.counters["spins_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Common::useRandomSource(nullptr);
}

void BM_SpinResult52(benchmark::State& state) {
    spinResults(state, NineLineMath::kalimbo());
}
void BM_SpinResult55(benchmark::State& state) {
    spinResults(state, NineLineMath::sorvetta());
}
void BM_SpinResult58(benchmark::State& state) {
    spinResults(state, NineLineMath::quillon());
}
BENCHMARK(BM_SpinResult52);
BENCHMARK(BM_SpinResult55);
BENCHMARK(BM_SpinResult58);

// The parts: a whole reel result in each mode, a null result, the line evaluation.
void BM_RandomSlots(benchmark::State& state) {
    corvana::Xoshiro256 generator(7);
    Common::useRandomSource(&generator);
    const corvana::Draw draw = state.range(0) != 0 ? corvana::Draw::Direct : corvana::Draw::Pooled;
    for (auto _ : state) benchmark::DoNotOptimize(NineLineMath::kalimbo().getRandomSlots(draw));
    Common::useRandomSource(nullptr);
}
BENCHMARK(BM_RandomSlots)->ArgName("direct")->Arg(0)->Arg(1);

void BM_NullSlots(benchmark::State& state) {
    corvana::Xoshiro256 generator(9);
    Common::useRandomSource(&generator);
    for (auto _ : state) benchmark::DoNotOptimize(NineLineMath::kalimbo().getRandomNullSlots());
    Common::useRandomSource(nullptr);
}
BENCHMARK(BM_NullSlots);

void BM_GetWin(benchmark::State& state) {
    corvana::Xoshiro256 generator(11);
    Common::useRandomSource(&generator);
    std::array<corvana::NineLineSlots, 256> results;
    for (auto& r : results) r = NineLineMath::kalimbo().getRandomSlots();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NineLineMath::kalimbo().getWin(results[i++ & 255], 9));
    }
    Common::useRandomSource(nullptr);
}
BENCHMARK(BM_GetWin);

// The same draws through the virtual generator interface, as the game makes
// them with the platform's generator.
void BM_SpinResult52Virtual(benchmark::State& state) {
    struct Wrapped final : corvana::RandomSource {
        corvana::Xoshiro256 inner{42};
        double next() override { return inner.next(); }
        void fill(double* out, std::size_t n) override { inner.fill(out, n); }
    } generator;
    Common::useRandomSource(&generator);
    Common::resetPool();
    BudgetLedger account;
    for (auto _ : state) {
        account.placeBet(9);
        const auto spin = NineLineMath::kalimbo().drawSpinResult(9, 1, account.maxWin, 10, 95);
        account.takeWin(spin.win);
        benchmark::DoNotOptimize(spin);
    }
    state.counters["spins_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Common::useRandomSource(nullptr);
}
BENCHMARK(BM_SpinResult52Virtual);

// corvana-sim run on 1, 2, 4, 8 and 15 threads: the tool's own figure of
// spins per second over all threads (wall time of the whole run).
void BM_SimRun(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    corvana::bench::simRunFigures(state, "run 52 --seed 3", 4000000, threads);
}
BENCHMARK(BM_SimRun)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
