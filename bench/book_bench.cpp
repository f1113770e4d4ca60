// Spin results drawn per second on one core for each book game (base spins,
// free games and the pieces they are made of), and corvana-sim run of both
// book games beside game 52 on several threads.

#include <benchmark/benchmark.h>

#include <string>

#include "SimRunBench.h"
#include "account/BudgetLedger.h"
#include "account/Common.h"
#include "games/book/BookMath.h"
#include "platform/Random.h"

namespace {

using corvana::BookMath;
using corvana::BookRound;
using corvana::BudgetLedger;
using corvana::Common;

// A fresh session's base spins as a new account plays them: 9 lines, bet 1,
// budget 20000, denomination 10, percentage 95; the win is taken after every
// spin. The free games an award would start are not played here.
void baseSpins(benchmark::State& state, const BookMath& math) {
    corvana::Xoshiro256 generator(42);
    Common::useRandomSource(&generator);
    Common::resetPool();
    BudgetLedger account;
    const BookRound round;
    for (auto _ : state) {
        account.placeBet(9);
        const corvana::BookSpin spin = math.drawSpinResult(round, account.maxWin, 10, 95);
        account.takeWin(spin.win);
        benchmark::DoNotOptimize(spin);
    }
    state.counters["spins_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Common::useRandomSource(nullptr);
}

void BM_SpinResult48(benchmark::State& state) {
    baseSpins(state, BookMath::vesperin());
}
void BM_SpinResult32(benchmark::State& state) {
    baseSpins(state, BookMath::tirvane());
}
BENCHMARK(BM_SpinResult48);
BENCHMARK(BM_SpinResult32);

// One free game in the middle of a bonus: game 48 with expanding symbol 8,
// game 32 with 30 free games awarded (its pool cut) and the multiplier 3.
void freeGames(benchmark::State& state, const BookMath& math, const BookRound& round) {
    corvana::Xoshiro256 generator(5);
    Common::useRandomSource(&generator);
    Common::resetPool();
    for (auto _ : state) benchmark::DoNotOptimize(math.drawSpinResult(round, 1e13, 10, 95));
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Common::useRandomSource(nullptr);
}

void BM_FreeGame48(benchmark::State& state) {
    BookRound round;
    round.freeGames = 10;
    round.expandingSymbol = 8;
    freeGames(state, BookMath::vesperin(), round);
}
void BM_FreeGame32(benchmark::State& state) {
    BookRound round;
    round.freeGames = 30;
    freeGames(state, BookMath::tirvane(), round);
}
BENCHMARK(BM_FreeGame48);
BENCHMARK(BM_FreeGame32);

// The parts: a whole reel result in each mode, a null result, the evaluation.
void BM_BookRandomSlots(benchmark::State& state) {
    corvana::Xoshiro256 generator(7);
    Common::useRandomSource(&generator);
    const corvana::Draw draw = state.range(0) != 0 ? corvana::Draw::Direct : corvana::Draw::Pooled;
    for (auto _ : state) benchmark::DoNotOptimize(BookMath::tirvane().getRandomSlots(0, draw));
    Common::useRandomSource(nullptr);
}
BENCHMARK(BM_BookRandomSlots)->ArgName("direct")->Arg(0)->Arg(1);

void BM_BookNullSlots(benchmark::State& state) {
    corvana::Xoshiro256 generator(9);
    Common::useRandomSource(&generator);
    for (auto _ : state) benchmark::DoNotOptimize(BookMath::vesperin().getRandomNullSlots(-1));
    Common::useRandomSource(nullptr);
}
BENCHMARK(BM_BookNullSlots);

void BM_BookGetWin(benchmark::State& state) {
    corvana::Xoshiro256 generator(11);
    Common::useRandomSource(&generator);
    std::array<corvana::BookSlots, 256> results;
    for (auto& r : results) r = BookMath::vesperin().getRandomSlots(0, corvana::Draw::Direct);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(BookMath::vesperin().getWin(results[i++ & 255], 9, 3));
    Common::useRandomSource(nullptr);
}
BENCHMARK(BM_BookGetWin);

// corvana-sim run (free games played) of game `range(1)` on `range(0)`
// threads: the tool's own figure of spins per second over all threads, so
// the book games and game 52 are measured the same way in the same run.
void BM_SimRun(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    const int game = static_cast<int>(state.range(1));
    corvana::bench::simRunFigures(state, "run " + std::to_string(game) + " --seed 3", 4000000,
                                  threads);
}
BENCHMARK(BM_SimRun)
    ->ArgNames({"threads", "game"})
    ->ArgsProduct({{1, 2, 4, 8}, {52, 48, 32}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
