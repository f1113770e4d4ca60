#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ChiSquare.h"
#include "SeededPlatform.h"
#include "account/Common.h"
#include "games/book/BookTables.h"
#include "games/nineline/NineLineTables.h"
#include "lobby/CardsBonus.h"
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
    EXPECT_EQ(korvelBets.size(), 19u);
    EXPECT_EQ(brenlowBets.size(), 16u);
    EXPECT_TRUE(std::is_sorted(korvelBets.begin(), korvelBets.end()));
    EXPECT_TRUE(std::is_sorted(brenlowBets.begin(), brenlowBets.end()));
    EXPECT_EQ(Common::currenciesTitles[0], "CHP");
    EXPECT_EQ(CardsBonus::cardsBonusMultiplier[3], 150);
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

TEST(CommonShuffle, StaysAPermutationWhateverTheDrawsAre) {
    // Draws stuck at one end of the unit interval still leave every index
    // exactly once, after one draw per index.
    for (double answer : {0.9, 0.1, 0.0, 0.9999999999}) {
        ScriptedRandom scripted({answer});
        Common::useRandomSource(&scripted);
        std::vector<int> order = Common::shuffleIndexes(33);
        Common::useRandomSource(nullptr);
        std::sort(order.begin(), order.end());
        std::vector<int> expected(33);
        for (int i = 0; i < 33; ++i) expected[i] = i;
        EXPECT_EQ(order, expected) << answer;
        EXPECT_EQ(scripted.used(), 33u) << answer;
    }
}

struct ShuffleCase {
    int n;
    std::vector<double> draws;  // the direct draws, in order
    std::vector<int> order;
};

TEST(CommonShuffle, SwapsFromTheBackWithOneDirectDrawPerItem) {
    // Position i (from n - 1 down to 0) swaps with randRange(0, i): callers
    // that replay seeded draws rely on this exact order of draws.
    const ShuffleCase cases[] = {
        {0, {}, {}},
        {1, {0.7}, {0}},                             // one draw, from 0..0
        {2, {0.0, 0.3}, {1, 0}},                     // 0 swaps with 1
        {2, {0.5, 0.3}, {0, 1}},                     // 1 stays
        {4, {0.0, 0.6, 0.99, 0.5}, {3, 2, 1, 0}},    // 3<->0, 2<->1, 1 and 0 stay
        {4, {0.99, 0.99, 0.99, 0.0}, {0, 1, 2, 3}},  // every item keeps its place
        {5, {0.2, 0.0, 0.0, 0.0, 0.0}, {4, 2, 3, 0, 1}},
    };
    for (const ShuffleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n);
        ScriptedRandom scripted(c.draws.empty() ? std::vector<double>{0.5} : c.draws);
        Common::useRandomSource(&scripted);
        Common::resetPool();
        EXPECT_EQ(Common::shuffleIndexes(c.n), c.order);
        EXPECT_EQ(scripted.used(), c.draws.size());
        EXPECT_EQ(Common::poolSize(), 0u);  // direct draws only
        Common::useRandomSource(nullptr);
    }
}

using Shuffler = std::vector<int> (*)(int n);

// Merge sort under a comparison that answers at random (randCompare): the
// kind of shuffle the tables below must reject. Each of its outcomes has a
// chance that is a power of one half, which 1 / n! is not for n above 2.
void coinFlipMergeSort(std::vector<int>& items, std::size_t from, std::size_t to) {
    if (to - from < 2) return;
    const std::size_t middle = from + (to - from) / 2;
    coinFlipMergeSort(items, from, middle);
    coinFlipMergeSort(items, middle, to);
    std::vector<int> merged;
    std::size_t left = from, right = middle;
    while (left < middle && right < to)
        merged.push_back(Common::randCompare() > 0 ? items[right++] : items[left++]);
    while (left < middle) merged.push_back(items[left++]);
    while (right < to) merged.push_back(items[right++]);
    std::copy(merged.begin(), merged.end(), items.begin() + static_cast<std::ptrdiff_t>(from));
}

std::vector<int> coinFlipShuffle(int n) {
    std::vector<int> items(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) items[static_cast<std::size_t>(i)] = i;
    coinFlipMergeSort(items, 0, items.size());
    return items;
}

// Tables of where a shuffle (shuffleIndexes unless given) puts its items.
// Each table counts one outcome per shuffle, uniform over its cells for a
// fair shuffle, so its chi-square follows the textbook distribution exactly.
class CommonShuffleUniformity : public CommonRandom {
protected:
    // How often each of the n! orders comes out.
    static Verdict everyOrder(int n, int shuffles, Shuffler shuffle = Common::shuffleIndexes) {
        std::vector<int> identity(n);
        for (int i = 0; i < n; ++i) identity[i] = i;
        std::map<std::vector<int>, long long> seen;
        for (int s = 0; s < shuffles; ++s) ++seen[shuffle(n)];
        std::vector<long long> counts;
        std::vector<int> order = identity;
        do {
            counts.push_back(seen[order]);
        } while (std::next_permutation(order.begin(), order.end()));
        EXPECT_EQ(seen.size(), counts.size());  // nothing but permutations
        return worstOf({counts});
    }

    // For each position, how often each value lands there.
    static Verdict positionByValue(int n, int shuffles, Shuffler shuffle = Common::shuffleIndexes) {
        std::vector<std::vector<long long>> tables(n, std::vector<long long>(n));
        for (int s = 0; s < shuffles; ++s) {
            const std::vector<int> order = shuffle(n);
            for (int p = 0; p < n; ++p) ++tables[p][order[p]];
        }
        return worstOf(tables);
    }

    // For each two neighbouring positions, how often each ordered pair of
    // different values a, b stands there.
    static Verdict adjacency(int n, int shuffles, Shuffler shuffle = Common::shuffleIndexes) {
        auto pairIndex = [n](int a, int b) { return a * (n - 1) + (b < a ? b : b - 1); };
        std::vector<std::vector<long long>> tables(n - 1, std::vector<long long>(n * (n - 1)));
        for (int s = 0; s < shuffles; ++s) {
            const std::vector<int> order = shuffle(n);
            for (int p = 0; p + 1 < n; ++p) ++tables[p][pairIndex(order[p], order[p + 1])];
        }
        return worstOf(tables);
    }
};

// Items and shuffles per table family: small enough for CI, large enough
// that a sort by coin flips fails each family (see the last test below).
constexpr std::pair<int, int> kOrderCases[] = {{2, 20000}, {3, 30000}, {4, 48000}, {5, 60000}};
// 16 is the card-pick deal; 3, 7 and 10 are not powers of two.
constexpr std::pair<int, int> kPositionCases[] = {{3, 30000}, {7, 20000}, {10, 20000}, {16, 32000}};
constexpr std::pair<int, int> kNeighbourCases[] = {{3, 30000}, {7, 20000}, {16, 48000}};

TEST_F(CommonShuffleUniformity, EveryOrderOfAFewItemsIsEquallyLikely) {
    for (const auto& [n, shuffles] : kOrderCases) {
        const Verdict v = everyOrder(n, shuffles);
        EXPECT_GT(v.pValue, kBiasPValue) << "n " << n << ": " << v;
    }
}

TEST_F(CommonShuffleUniformity, EveryValueIsEquallyLikelyAtEveryPosition) {
    for (const auto& [n, shuffles] : kPositionCases) {
        const Verdict v = positionByValue(n, shuffles);
        EXPECT_GT(v.pValue, kBiasPValue) << "n " << n << ": " << v;
    }
}

TEST_F(CommonShuffleUniformity, NeighboursAreEquallyLikelyForEveryPair) {
    for (const auto& [n, shuffles] : kNeighbourCases) {
        const Verdict v = adjacency(n, shuffles);
        EXPECT_GT(v.pValue, kBiasPValue) << "n " << n << ": " << v;
    }
}

TEST_F(CommonShuffleUniformity, ASortByCoinFlipsFailsTheTables) {
    // The same budgets catch the biased shuffle in every family. Two tables
    // cannot: two items take one fair flip, and a merge sort of a power of
    // two items puts each value at each position equally often; the
    // neighbour table of 16 is the one that catches it there.
    for (const auto& [n, shuffles] : kOrderCases) {
        if (n == 2) continue;
        const Verdict v = everyOrder(n, shuffles, coinFlipShuffle);
        EXPECT_LT(v.pValue, kBiasPValue) << "orders of " << n << ": " << v;
    }
    for (const auto& [n, shuffles] : kPositionCases) {
        if (n == 16) continue;
        const Verdict v = positionByValue(n, shuffles, coinFlipShuffle);
        EXPECT_LT(v.pValue, kBiasPValue) << "positions of " << n << ": " << v;
    }
    for (const auto& [n, shuffles] : kNeighbourCases) {
        const Verdict v = adjacency(n, shuffles, coinFlipShuffle);
        EXPECT_LT(v.pValue, kBiasPValue) << "neighbours of " << n << ": " << v;
    }
}

TEST_F(CommonRandom, RandRangeIsEvenOverTheGamesRanges) {
    // Coins, suits, gamble cards with and without the joker, reel and pool
    // indexes, percentages, the symbols but the book, the bonus ring; the
    // dealer and player card pools, the multiplier pool, the nine-line symbol
    // pools (190, 286, 287) and the book games' (247; 345 and 355 usable).
    const std::pair<int, int> ranges[] = {{0, 1},   {0, 2},   {0, 3},   {0, 4},   {1, 3},
                                          {0, 8},   {0, 25},  {0, 51},  {0, 52},  {1, 100},
                                          {0, 37},  {0, 160}, {0, 216}, {0, 189}, {0, 285},
                                          {0, 286}, {0, 246}, {0, 344}, {0, 354}};
    for (Draw draw : {Draw::Direct, Draw::Pooled}) {
        for (const auto& [min, max] : ranges) {
            const int values = max - min + 1;
            const int draws = std::max(20000, 200 * values);
            std::vector<long long> counts(static_cast<std::size_t>(values));
            for (int i = 0; i < draws; ++i)
                ++counts[static_cast<std::size_t>(Common::randRange(min, max, draw) - min)];
            const Verdict v = worstOf({counts});
            EXPECT_GT(v.pValue, kBiasPValue)
                << min << ".." << max << (draw == Draw::Direct ? " direct" : " pooled") << ": "
                << v;
        }
    }
}

TEST(ChiSquareTail, MatchesTabulatedQuantiles) {
    // Upper quantiles from the standard tables.
    const std::tuple<double, double, double> cases[] = {
        {3.841, 1, 0.05},  {6.635, 1, 0.01},     {23.928, 1, 1e-6}, {18.307, 10, 0.05},
        {2.558, 10, 0.99}, {124.342, 100, 0.05}, {10, 10, 0.44049}, {0, 5, 1},
    };
    for (const auto& [statistic, degrees, p] : cases) {
        EXPECT_NEAR(chiSquareUpperTail(statistic, degrees) / p, 1, 0.01)
            << statistic << " on " << degrees;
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

TEST(CommonTexts, WhatAWholeChipDisplayLeavesOutIsWrittenInTheLobbysDigits) {
    const struct {
        int credits;
        int denomination;
        const char* text;
    } cases[] = {
        {7, 10, "+0.70"},
        {15, 10, "+0.50"},
        {2147483647, 10, "+0.70"},
        {10000, 10, ""},
        {0, 10, ""},
        {-7, 10, "+0.30"},  // -1 +0.30
        {-2147483647 - 1, 10, "+0.20"},
        {9, 1, ""},
        {5, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Common::leftOverText(c.credits, c.denomination), c.text)
            << c.credits << " at " << c.denomination;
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
