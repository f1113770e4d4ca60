#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

// The real application, headless: from the lobby into game 52, three lines,
// a spin by a downward swipe over the reels, and the tree dumped afterwards.
TEST(NineLineHeadlessRun, ASwipeInTheRealApplicationSpinsTheReels) {
    TempDir dir;
    const std::string script = dir.file("walk.txt");
    const std::string tree = dir.file("tree.json");
    std::ofstream(script) << "wait 1000\n"
                             "tap **/game_btn_52\n"
                             "wait 500\n"
                             "key 3\n"
                             "drag **/spin_area_mc 120\n"
                             "wait 8000\n"
                             "dump "
                          << tree << "\nquit\n";
    const std::string command =
        std::string(CORVANA_BINARY_DIR "/corvana --headless --seed 3 --data-dir ") +
        dir.file("data") + " --script " + script + " >" + dir.file("out.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(tree);
    ASSERT_TRUE(in.good());
    const nlohmann::json root = nlohmann::json::parse(in);
    const nlohmann::json* page = findNode(root, "KalimboGame");
    ASSERT_NE(page, nullptr) << "game 52 is open";
    // 1000 chips at 9 lines start at a bet of 5; three lines cost 15 per spin.
    EXPECT_EQ((*findNode(*page, "bet_line_txt"))["text"], "5");
    EXPECT_EQ((*findNode(*page, "total_bet_txt"))["text"], "15");
    EXPECT_EQ((*findNode(*page, "credits_txt"))["text"], "985") << "the swipe took one bet";
    // Every reel shows three different symbols in its rows.
    const nlohmann::json* layer = findNode(*page, "slots_layer");
    ASSERT_NE(layer, nullptr);
    for (int c = 0; c < 5; ++c) {
        std::set<int> shown;
        int visible = 0;
        for (const auto& el : (*layer)["children"]) {
            if (el["name"].get<std::string>().rfind("slot_" + std::to_string(c) + "_", 0) != 0)
                continue;
            if (!el["visible"].get<bool>()) continue;
            ++visible;
            shown.insert(el["frame"].get<int>());
        }
        EXPECT_EQ(visible, 3) << "reel " << c;
        EXPECT_EQ(shown.size(), 3u) << "reel " << c;
    }
}

}  // namespace
}  // namespace corvana::test
