#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "SeededPlatform.h"
#include "account/Common.h"
#include "platform/DebugLog.h"

namespace corvana::test {
namespace {

struct BetCase {
    double chips;
    int lines;
    int korvel;
    int brenlow;
};

TEST(CommonBets, StartingBetIsTheLargestStepForTwentySpins) {
    const BetCase cases[] = {
        {1000, 9, 5, 5},       // 5 x 9 x 20 = 900 fits, 6 and 10 do not
        {100, 9, 1, 1},        // nothing fits: the smallest step
        {0, 9, 1, 1},          //
        {900, 9, 5, 5},        // equality qualifies
        {899.99, 9, 4, 4},     // the fraction counts, no rounding up
        {999, 1, 25, 40},      // the two schemes differ between 25 and 50
        {1000, 1, 50, 50},     //
        {10000, 1, 500, 500},  // the largest step at equality
        {1e12, 9, 500, 500},   //
        {180, 9, 1, 1},        // exactly one bet per line for twenty spins
        {359, 9, 1, 1},       {360, 9, 2, 2},
    };
    for (const BetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chips << " chips, " << c.lines << " lines");
        EXPECT_EQ(Common::initKorvelBet(c.chips, c.lines), c.korvel);
        EXPECT_EQ(Common::initBrenlowBet(c.chips, c.lines), c.brenlow);
    }
}

TEST(CommonTables, StepsAndTitles) {
    EXPECT_EQ(Common::korvelBets.size(), 19u);
    EXPECT_EQ(Common::brenlowBets.size(), 16u);
    EXPECT_TRUE(std::is_sorted(Common::korvelBets.begin(), Common::korvelBets.end()));
    EXPECT_TRUE(std::is_sorted(Common::brenlowBets.begin(), Common::brenlowBets.end()));
    EXPECT_EQ(Common::currenciesTitles[0], "CHP");
    EXPECT_EQ(Common::cardsBonusMultiplier[3], 150);
    EXPECT_EQ(Common::bonusInterval, 14400);
}

TEST(CommonClock, SecondsAsHoursMinutesSeconds) {
    const std::pair<double, const char*> cases[] = {
        {14400, "4:00:00"},
        {3600, "1:00:00"},
        {61, "0:01:01"},
        {59, "0:00:59"},
        {0, "0:00:00"},
        {86400, "24:00:00"},
        {3599, "0:59:59"},
        {36610, "10:10:10"},
        {61.5, "0:01:01.5"},
        {-5, "0:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Common::secToString(seconds), text) << seconds;
}

class CommonRandom : public SeededPlatform {
protected:
    // The numbers the platform's generator gives from its start.
    std::vector<double> reference(std::size_t count) {
        Xoshiro256 copy(kSeed);
        std::vector<double> values(count);
        for (double& v : values) v = copy.next();
        return values;
    }
};

TEST_F(CommonRandom, DirectDrawsComeFromThePlatformGenerator) {
    const auto expected = reference(5);
    for (double v : expected) EXPECT_EQ(Common::rand(Draw::Direct), v);
    EXPECT_EQ(Common::poolSize(), 0u);  // direct draws never touch the pool
}

TEST_F(CommonRandom, PoolIsFilledInOneBatchAndUsedFromTheEnd) {
    const std::size_t n = Common::poolCapacity;
    const auto expected = reference(2 * n + 1);

    EXPECT_EQ(Common::rand(Draw::Pooled), expected[n - 1]);
    EXPECT_EQ(Common::poolSize(), n - 1);
    // The whole batch was drawn at once: the next direct draw follows it.
    EXPECT_EQ(Common::rand(Draw::Direct), expected[n]);
    EXPECT_EQ(Common::rand(Draw::Pooled), expected[n - 2]);
    for (std::size_t i = 3; i < n; ++i) Common::rand(Draw::Pooled);
    // The 100000th pooled draw is the first number drawn and empties the pool.
    EXPECT_EQ(Common::rand(Draw::Pooled), expected[0]);
    EXPECT_EQ(Common::poolSize(), 0u);
    // The next pooled draw refills first: after the one direct draw above.
    EXPECT_EQ(Common::rand(Draw::Pooled), expected[2 * n]);
    EXPECT_EQ(Common::poolSize(), n - 1);
}

TEST_F(CommonRandom, ResetEmptiesThePool) {
    Common::rand(Draw::Pooled);
    ASSERT_GT(Common::poolSize(), 0u);
    Common::resetPool();
    EXPECT_EQ(Common::poolSize(), 0u);
}

TEST_F(CommonRandom, RandRangeStaysWithinItsBoundsAndReachesBoth) {
    for (Draw direct : {Draw::Direct, Draw::Pooled}) {
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            EXPECT_EQ(Common::randRange(0, 0, direct), 0);
            const int v = Common::randRange(1, 100, direct);
            ASSERT_GE(v, 1);
            ASSERT_LE(v, 100);
            seen.insert(v);
            const int w = Common::randRange(-3, 3, direct);
            ASSERT_GE(w, -3);
            ASSERT_LE(w, 3);
        }
        EXPECT_EQ(seen.size(), 100u) << "direct " << (direct == Draw::Direct);
    }
}

TEST(CommonRandRange, MapsTheUnitIntervalOntoEqualSteps) {
    const std::tuple<double, int, int, int> cases[] = {
        {0.0, 1, 100, 1},    {0.999999, 1, 100, 100}, {0.5, 0, 51, 26},
        {0.0099, 1, 100, 1}, {0.01, 1, 100, 2},       {0.74, 0, 3, 2},
        {0.5, -3, 3, 0},     {0.0, 0, 0, 0},          {0.9999, 0, 0, 0},
    };
    for (const auto& [u, min, max, expected] : cases)
        EXPECT_EQ(Common::rangeOf(u, min, max), expected);
}

TEST(CommonRandCompare, AnswersByADirectDrawAboveOneHalf) {
    ScriptedRandom scripted({0.2, 0.5, 0.50001, 0.99});
    Common::useRandomSource(&scripted);
    EXPECT_EQ(Common::randCompare(1, 2), -1);
    EXPECT_EQ(Common::randCompare(), -1);  // exactly one half is not above
    EXPECT_EQ(Common::randCompare(std::string("a"), 3.0), 1);
    EXPECT_EQ(Common::randCompare(), 1);
    Common::useRandomSource(nullptr);
}

TEST_F(CommonRandom, ShuffleGivesAPermutation) {
    EXPECT_TRUE(Common::shuffleIndexes(0).empty());
    EXPECT_TRUE(Common::shuffleIndexes(-4).empty());
    EXPECT_EQ(Common::shuffleIndexes(1), std::vector<int>{0});

    std::set<std::vector<int>> orders;
    for (int round = 0; round < 50; ++round) {
        std::vector<int> order = Common::shuffleIndexes(20);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 20; ++i) ASSERT_EQ(sorted[i], i);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 40u);  // not one fixed order
}

TEST(CommonShuffle, StaysAPermutationWhateverTheComparisonAnswers) {
    // Always "after", always "before": a comparison no order can satisfy
    // consistently must still leave every index exactly once.
    for (double answer : {0.9, 0.1}) {
        ScriptedRandom scripted({answer});
        Common::useRandomSource(&scripted);
        std::vector<int> order = Common::shuffleIndexes(33);
        Common::useRandomSource(nullptr);
        std::sort(order.begin(), order.end());
        std::vector<int> expected(33);
        for (int i = 0; i < 33; ++i) expected[i] = i;
        EXPECT_EQ(order, expected);
        EXPECT_GT(scripted.used(), 0u);
    }
}

TEST(CommonGenerator, WithoutAnInstalledGeneratorDrawsStillWork) {
    const Platform saved = Platform::current();
    Platform none = saved;
    none.random = nullptr;
    Platform::install(none);
    std::vector<std::string> lines;
    auto old = debug::setSink([&](std::string_view l) { lines.emplace_back(l); });

    const double u = Common::rand(Draw::Direct);
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);

    debug::setSink(old);
    Platform::install(saved);
    // The first use on this thread says so once; later uses stay quiet.
    EXPECT_LE(lines.size(), 1u);
}

TEST(CommonClone, CopiesShareNothing) {
    const std::vector<std::vector<int>> table{{1, 2}, {3}};
    auto copy = Common::clone(table);
    copy[0][0] = 9;
    copy[1].push_back(4);
    EXPECT_EQ(table, (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

}  // namespace
}  // namespace corvana::test
