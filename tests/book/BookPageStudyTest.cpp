#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "book/BookFixture.h"
#include "support/BookPageStudy.h"

namespace corvana::test {
namespace {

struct StudyCase {
    const char* name;
    int game;
    int spins;
    double budget;
    std::uint64_t seed;
};

// Names the case in the test's output instead of its bytes.
void PrintTo(const StudyCase& c, std::ostream* out) {
    *out << c.name << " game " << c.game << ", " << c.spins << " spins, seed " << c.seed;
}

// Under the sanitizers a spin costs many times as much: the same checks on a quarter of
// the page's spins and a tenth of the engine's (the standard errors grow with them, the
// bound stays four of them).
#ifdef CORVANA_SANITIZED
constexpr int kPageSpinShare = 4;
constexpr int kEngineSpins = 200'000;
#else
constexpr int kPageSpinShare = 1;
constexpr int kEngineSpins = 2'000'000;
#endif

class BookPageStudy : public BookFixture, public ::testing::WithParamInterface<StudyCase> {};

// A fresh account's budget, which the big wins of a short session often meet, and one
// no win meets, where every free-game win counts in full.
INSTANTIATE_TEST_SUITE_P(Games, BookPageStudy,
                         ::testing::Values(StudyCase{"FreshAccount", 48, 4000, 20000, 4802},
                                           StudyCase{"FreshAccount", 32, 4000, 20000, 3202},
                                           StudyCase{"Unbounded", 48, 8000, 1e13, 4801},
                                           StudyCase{"Unbounded", 32, 8000, 1e13, 3201}),
                         [](const auto& info) {
                             return std::string(info.param.name) + std::to_string(info.param.game);
                         });

// A seeded stretch of play on the real page, every win taken and every free game played
// through, against corvana-sim's engine run of the same game and stake: the free games
// come as often, pay as much per free game and per award, and the return agrees, each
// within four standard errors of the two runs' difference. The page shows every free
// game's win as its draw added it, and every take adds the round's win.
TEST_P(BookPageStudy, FreeGamesPayWhatTheEnginePays) {
    const StudyCase& c = GetParam();
    random = Xoshiro256(c.seed);
    install();
    Common::resetPool();
    makeHost(std::nullopt);

    const int spins = c.spins / kPageSpinShare;
    const study::PageCounts page = study::playBookPage(*host, loop, c.game, spins, c.budget);
    ASSERT_EQ(page.error, "");
    ASSERT_EQ(page.stats.spins, spins);
    EXPECT_GT(page.stats.bonusSpins, 0) << "the stretch awarded free games";
    EXPECT_EQ(page.shownMismatches, 0) << "free games whose shown win differs from the draw's";
    EXPECT_EQ(page.takenMismatches, 0) << "takes that did not add the round's win";

    // As many engine sessions as make kEngineSpins, each as long as the page's.
    const sim::RunReport engine =
        study::engineSessions(c.game, spins, kEngineSpins / spins, c.budget, c.seed);
    const std::vector<study::FigurePair> pairs = study::compareFigures(page, engine);
    std::printf("%s", study::formatPairs(c.game, page, engine, pairs).c_str());
    for (const study::FigurePair& f : pairs) {
        EXPECT_GT(f.standardError, 0) << f.name;
        EXPECT_LT(f.sigmas(), 4) << f.name << ": page " << f.page << ", corvana-sim " << f.engine;
    }
}

}  // namespace
}  // namespace corvana::test
