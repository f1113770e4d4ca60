/*
 * Checks the table that ties a status and a control index to an action and makes each status's
 * mask of enabled controls from the same rows. The tests build tables by chained calls, read the
 * masks back through enabledIn, and dispatch indices to see which action ran. Mask and action are
 * separate: dispatch returns true when an action ran, so an enabled index can still give false.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/core/ControlTable.h"
#include "support/MaskIndices.h"

namespace corvana {
namespace {

using test::enabledIn;

// The book games' table as a family would give it: status 0 enables 18, which does
// nothing; status 2 takes every index.
TEST(ControlTable, RowsMakeTheMasksAndAnswerTheirIndices) {
    std::vector<int> ran;
    const auto record = [&](int index) { ran.push_back(index); };
    ControlTable table;
    table.on(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17}, record)
        .enable(0, {18})
        .on(1, {7, 8}, record)
        .onAny(2, record)
        .on(3, {2, 6, 7}, record)
        .on(4, {1}, record);
    // Statuses -1 and 5 have no rows: their masks enable nothing but still hold 20 entries.
    const struct {
        int status;
        std::vector<int> indices;
    } masks[] = {
        {-1, {}},       {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18}},
        {1, {7, 8}},    {2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {3, {2, 6, 7}}, {4, {1}},
        {5, {}}};
    for (const auto& m : masks) {
        EXPECT_EQ(table.mask(m.status).size(), 20u);
        EXPECT_EQ(enabledIn(table.mask(m.status)), m.indices) << "status " << m.status;
    }
    EXPECT_TRUE(table.dispatch(0, 17));
    EXPECT_FALSE(table.dispatch(0, 18)) << "enabled, answered by nothing";
    EXPECT_FALSE(table.dispatch(1, 6)) << "no row";
    EXPECT_FALSE(table.dispatch(-1, 7));
    EXPECT_TRUE(table.dispatch(2, 13));
    EXPECT_EQ(ran, (std::vector<int>{17, 13}));
}

TEST(ControlTable, ALaterRowReplacesTheActionAndIndicesOutsideAreIgnored) {
    int first = 0, second = 0;
    ControlTable table;
    // The second call takes index 7 over from the first, while 20 and -1 lie outside 0 to 19 and
    // leave neither a mask entry nor an action.
    table.on(0, {7}, [&](int) { ++first; }).on(0, {7, 20, -1}, [&](int) { ++second; });
    EXPECT_EQ(enabledIn(table.mask(0)), std::vector<int>{7});
    table.dispatch(0, 7);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(table.dispatch(0, 20));
}

TEST(ControlTable, AnActionMayRebuildTheTable) {
    ControlTable table;
    int runs = 0;
    // The assignment destroys the stored function during its own call, so dispatch has to run a
    // copy.
    table.on(0, {1}, [&](int) {
        ++runs;
        table = ControlTable();  // the running action is a copy
    });
    EXPECT_TRUE(table.dispatch(0, 1));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(table.dispatch(0, 1));
}

TEST(ControlTable, MaskOf) {
    EXPECT_EQ(enabledIn(ControlTable::maskOf({7})), std::vector<int>{7});
    EXPECT_EQ(enabledIn(ControlTable::maskOf({0, 19, 20, -3})), (std::vector<int>{0, 19}));
}

}  // namespace
}  // namespace corvana
