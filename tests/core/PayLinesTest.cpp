#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "games/core/PayLines.h"
#include "games/nineline/NineLineMath.h"

namespace corvana::test {
namespace {

// The paying lines of a result as the nine-line engine evaluates them: the played lines in
// order, each with the result entries of its run, from the left or ending on the right.
TEST(PayLinesTest, PaidLinesAreThePlayedLinesThatPayWithTheEntriesOfTheirRun) {
    const NineLineMath& math = NineLineMath::kalimbo();
    // Entry 3 x reel + row. Middle row (line 1): five of symbol 0. Top row (line 2): symbol 3
    // on reels 2 to 4 only. Bottom row (line 3): nothing pays.
    const std::array<int, 15> slots{1, 0, 5, 2, 0, 4, 3, 0, 5, 3, 0, 4, 3, 0, 1};
    const auto evaluate = [&math](std::span<const int, 5> line) { return math.getLineWin(line); };
    const auto firstReel = [&math](std::span<const int, 5> line) { return math.runStart(line); };

    const struct {
        int lines;
        std::vector<int> paying;
    } cases[] = {{0, {}}, {1, {1}}, {3, {1, 2}}, {9, {1, 2}}, {12, {1, 2}}};
    for (const auto& c : cases) {
        std::vector<int> paying;
        for (const auto& line :
             NineLineMath::payLines.paidLines(slots, c.lines, evaluate, firstReel))
            paying.push_back(line.line);
        EXPECT_EQ(paying, c.paying) << c.lines << " lines played";
    }

    const auto paid = NineLineMath::payLines.paidLines(slots, 2, evaluate, firstReel);
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].win.symbol, 0);
    EXPECT_EQ(paid[0].positions, (std::vector<int>{1, 4, 7, 10, 13}));
    EXPECT_EQ(paid[1].win.symbol, 3);
    EXPECT_EQ(paid[1].win.length, 3);
    EXPECT_EQ(paid[1].positions, (std::vector<int>{6, 9, 12})) << "a run ending on the right";
}

}  // namespace
}  // namespace corvana::test
