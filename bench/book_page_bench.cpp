// The book games' free-game figures from the real pages against corvana-sim's: each book
// game's page played on the manual loop for SPINS spins (every win taken, every free game
// played through), from a fresh account's budget and from one no win meets, beside
// corvana-sim's engine sessions of the same length, stake and budget. Prints both sets of
// figures side by side with their distance in standard errors; asserts nothing.
//
//   book_page_bench [SPINS [SEED]]   (20000 spins, seed 1 by default)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "BenchPlatform.h"
#include "NoHttp.h"
#include "account/Common.h"
#include "platform/DebugLog.h"
#include "platform/ManualEventLoop.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/RecordingAudio.h"
#include "platform/Stage.h"
#include "registry/StandardGames.h"
#include "support/BookPageStudy.h"
#include "timesync/SyncTimer.h"

namespace corvana {
namespace {

// One page study on a platform of its own: virtual time, a seeded generator, no sound
// device and no network, as the tests' platform has them.
study::PageCounts playPage(int gameId, int spins, double budget, std::uint64_t seed) {
    char pattern[] = "/tmp/corvana-book-page-XXXXXX";
    const std::string dataDir = mkdtemp(pattern);
    ManualEventLoop loop;
    Stage stage(1280, 720);
    Xoshiro256 random(seed);
    RecordingAudio audio(loop);
    bench::NoHttp http;
    bench::BenchDevice device(dataDir);
    stage.attach(loop);
    Platform p;
    p.loop = &loop;
    p.random = &random;
    p.audio = &audio;
    p.http = &http;
    p.device = &device;
    p.assets = &bench::sharedAssets();
    p.stage = &stage;
    Platform::install(p);
    // The pages' debug lines (one a bonus) would bury the figures.
    const debug::Sink previous = debug::setSink([](std::string_view) {});
    Common::resetPool();
    study::PageCounts counts;
    {
        auto host = std::make_unique<GameClient>(
            1280, 720, std::nullopt, [](const std::string&) {}, Common::kCardsBonusInterval,
            standardGames());
        stage.addChild(host->viewPtr());
        loop.runPending();
        counts = study::playBookPage(*host, loop, gameId, spins, budget);
        stage.removeChild(&host->view());
    }
    debug::setSink(previous);
    SyncTimer::resetForTests();
    Common::resetPool();
    Platform::install(Platform{});
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return counts;
}

}  // namespace
}  // namespace corvana

int main(int argc, char** argv) {
    using namespace corvana;
    const int spins = argc > 1 ? std::atoi(argv[1]) : 20000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    if (spins <= 0) {
        std::fprintf(stderr, "usage: book_page_bench [SPINS [SEED]]\n");
        return 2;
    }
    struct Budget {
        const char* name;
        double units;
    };
    for (const Budget budget :
         {Budget{"fresh account's budget", 20000}, Budget{"unbounded budget", 1e13}}) {
        for (const int game : {48, 32}) {
            const auto start = std::chrono::steady_clock::now();
            const study::PageCounts page = playPage(game, spins, budget.units, seed);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!page.error.empty()) {
                std::printf("game %d: the page study stopped: %s\n", game, page.error.c_str());
                continue;
            }
            // Engine sessions as long as the page's, two million spins at least.
            const int sessions = std::max(1, (2'000'000 + spins - 1) / spins);
            const sim::RunReport engine =
                study::engineSessions(game, spins, sessions, budget.units, seed);
            std::printf("%s, seed %llu\n", budget.name, static_cast<unsigned long long>(seed));
            std::printf("%s",
                        study::formatPairs(game, page, engine, study::compareFigures(page, engine))
                            .c_str());
            std::printf("  free games shown unlike their draw: %lld, takes unlike the win: %lld\n",
                        static_cast<long long>(page.shownMismatches),
                        static_cast<long long>(page.takenMismatches));
            std::printf("  page: %.1f s, %.0f spins per second\n\n", seconds, spins / seconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
