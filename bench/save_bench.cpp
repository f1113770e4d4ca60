// The save path of the account: how long a save holds the event-loop thread
// (building the record and handing it to the store's worker), and how many
// durable writes per second the store finishes on this disk.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "BenchPlatform.h"
#include "account/Terminal.h"
#include "platform/DebugLog.h"
#include "platform/Device.h"
#include "platform/ManualEventLoop.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "properties/PropertiesHolder.h"
#include "registry/StandardGames.h"
#include "shell/GameRegistry.h"
#include "shell/RecordSaver.h"

namespace corvana {
namespace {

using bench::BenchDevice;

// A fresh store in a temporary directory, installed as the platform.
struct Bench {
    std::string dir;
    ManualEventLoop loop;
    Xoshiro256 random{1};
    std::unique_ptr<BenchDevice> device;
    std::unique_ptr<SqliteDatabase> database;
    std::unique_ptr<RecordSaver> saver;

    Bench() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "corvana-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        device = std::make_unique<BenchDevice>(dir);
        database = std::make_unique<SqliteDatabase>(loop);
        Platform p;
        p.loop = &loop;
        p.random = &random;
        p.device = device.get();
        p.database = database.get();
        Platform::install(p);
        debug::setSink([](std::string_view) {});
        PropertiesHolder::resetInstance();
        saver = std::make_unique<RecordSaver>(nullptr);
        saver->save("");  // opens the database outside the measurement
        waitIdle();
    }
    ~Bench() {
        saver.reset();
        database->drain();
        loop.runPending();
        PropertiesHolder::resetInstance();
        database.reset();
        Platform::install(Platform{});
        debug::setSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    void waitIdle() {
        while (database->inFlight() > 0 || loop.hasPending()) {
            loop.runPending();
            std::this_thread::yield();
        }
    }
};

// A busy account: unpaid wins, tickets, a block message.
void fill(Terminal& terminal) {
    terminal.maxWin = 123456.789;
    terminal.allinCounter = 3;
    terminal.cardsBonusProperties.bronzeTicketsCount = 4;
    terminal.cardsBonusProperties.goldTicketsCount = 1;
    terminal.setBlocking("https://example.org/corvana/blocked",
                         "This terminal is blocked for maintenance", "OK");
    terminal.gameRecord(52)->setPaid(40);
    terminal.gameRecord(52)->isTaken = false;
    terminal.gameRecord(48)->setPaid(12);
    terminal.gameRecord(48)->isTaken = false;
}

void BM_BuildRecord(benchmark::State& state) {
    Bench bench;
    Terminal terminal(std::nullopt, {}, standardGames().recordMakers());
    fill(terminal);
    for (auto _ : state) benchmark::DoNotOptimize(terminal.record());
}
BENCHMARK(BM_BuildRecord);

// One save as the account does it (credits change -> record -> store), on
// the loop thread; the disk work happens on the worker meanwhile.
void BM_SaveOnLoopThread(benchmark::State& state) {
    Bench bench;
    Terminal terminal(
        std::nullopt, [&](const std::string& record) { bench.saver->save(record); },
        standardGames().recordMakers());
    fill(terminal);
    std::int64_t credits = 0;
    for (auto _ : state) {
        terminal.setCredits(static_cast<double>(++credits));
        if (credits % 256 == 0) {
            state.PauseTiming();
            bench.loop.runPending();  // deliver what has finished, as the loop would
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SaveOnLoopThread)->Iterations(20000);

// Durable writes one after the other: each waits until the store reports it.
void BM_DurableWriteRoundTrip(benchmark::State& state) {
    Bench bench;
    int done = 0;
    PropertiesHolder::instance().addEventListener(PropertiesEvent::WRITE_RESULT,
                                                  [&](PropertiesEvent&) { ++done; });
    int issued = 0;
    for (auto _ : state) {
        PropertiesHolder::instance().setValue(
            "cvn_terminal_data", std::to_string(++issued) + "#20000#0,0,0,-1#1#1#-1###");
        while (done < issued) {
            bench.loop.runPending();
            std::this_thread::yield();
        }
    }
    state.counters["writes_per_s"] =
        benchmark::Counter(static_cast<double>(issued), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DurableWriteRoundTrip)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Saves issued back to back (as a count-up does): the worker commits each in
// turn; this is the rate at which the disk keeps up.
void BM_DurableWritesPipelined(benchmark::State& state) {
    Bench bench;
    Terminal terminal(
        std::nullopt, [&](const std::string& record) { bench.saver->save(record); },
        standardGames().recordMakers());
    std::int64_t credits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) terminal.setCredits(static_cast<double>(++credits));
        bench.waitIdle();
    }
    state.counters["writes_per_s"] =
        benchmark::Counter(static_cast<double>(credits), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DurableWritesPipelined)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvana

BENCHMARK_MAIN();
