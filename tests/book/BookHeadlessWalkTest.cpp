#include <gtest/gtest.h>

#include <string>

#include "support/HeadlessRun.h"

namespace corvana::test {
namespace {

struct Walk {
    int game;
    const char* pageClass;
};

class BookHeadlessWalk : public ::testing::TestWithParam<Walk> {};

INSTANTIATE_TEST_SUITE_P(Games, BookHeadlessWalk,
                         ::testing::Values(Walk{48, "VesperinGame"}, Walk{32, "TirvaneGame"}),
                         [](const auto& info) { return std::to_string(info.param.game); });

// The committed walk of each book game in the real application, twice with the seed its
// header names: the same screens both times, the win cycle, a won and then a lost gamble
// step, and a second win waiting to be taken.
TEST_P(BookHeadlessWalk, TheCommittedWalkPlaysThroughItsMoments) {
    const Walk& walk = GetParam();
    const std::string game = std::to_string(walk.game);
    ScriptRun run;
    runWalkTwice(
        run, "book/scripts/game_" + game + ".txt", "none:", [](ScriptRun&) {}, 4, 20);
    const std::string page = std::string(walk.pageClass) + "/";

    const json cycle = run.dump(game + "_04_win_cycle.json");
    EXPECT_NE(text(cycle, page + "message_txt").find("CREDITS WON"), std::string::npos);
    EXPECT_EQ(text(cycle, page + "win_action_type_txt"), "LINE PAYS");

    const json won = run.dump(game + "_09_after_first_card.json");
    EXPECT_EQ(text(won, page + "win_txt").rfind("WIN ", 0), 0u);

    const json lost = run.dump(game + "_11_after_second_card.json");
    EXPECT_EQ(text(lost, page + "win_txt"), "");
    EXPECT_EQ(frame(lost, page + "message_mc"), 5);

    const json second = run.dump(game + "_17_key_spin_win.json");
    EXPECT_EQ(text(second, page + "win_txt").rfind("WIN ", 0), 0u);
    EXPECT_EQ(frame(second, page + "message_mc"), 4);
}

}  // namespace
}  // namespace corvana::test
