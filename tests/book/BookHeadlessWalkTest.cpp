#include <gtest/gtest.h>

#include <map>
#include <string>

#include "games/book/BookMath.h"
#include "support/HeadlessRun.h"

namespace corvana::test {
namespace {

// The amount after "WIN " in the win field, -1 when it shows something else.
int winShown(const json& tree, const std::string& path) {
    const std::string shownText = text(tree, path);
    return shownText.rfind("WIN ", 0) == 0 ? std::atoi(shownText.c_str() + 4) : -1;
}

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

// The committed walk into game 32's free games, twice: the intro and the wait for the
// press, a free game half revealed, a later free game's line win tripled into the running
// bonus total, the end display with that total, and the take adding exactly it.
TEST(BookBonusWalk, Game32sFreeGamesPlayFromTheIntroToTheTake) {
    ScriptRun run;
    runWalkTwice(
        run, "book/scripts/bonus_32.txt", "none:", [](ScriptRun&) {}, 7, 7);
    const std::string page = "TirvaneGame/";

    const json intro = run.dump("bonus_32_01_intro.json");
    EXPECT_TRUE(shown(intro, page + "main_bonus_message_mc"));
    EXPECT_EQ(frame(intro, page + "main_bonus_message_mc/message_mc"), 1) << "a first award";
    EXPECT_TRUE(shown(intro, page + "red_bonus_message_mc"));
    EXPECT_EQ(frame(intro, page + "message_mc"), 7);
    const int triggerWin = number(intro, page + "win_bonus_message_mc/win_txt");
    EXPECT_GT(triggerWin, 0) << "the trigger spin's scatter starts the bonus total";

    const json reveal = run.dump("bonus_32_03_reveal.json");
    EXPECT_FALSE(shown(reveal, page + "main_bonus_message_mc"));
    EXPECT_EQ(text(reveal, page + "message_mc/message_txt"), "1 OF 15 FREE GAMES");
    // 1300 ms after the draw: steps 0 and 1 (positions 0 and 1) have opened and gone,
    // steps 2 to 4 (positions 3, 2 and 4) are opening, the other masks cover the reels.
    std::map<std::string, int> masks;
    for (const json& child : children(reveal, page + "slots_layer"))
        if (child.value("name", "").rfind("slot_mask_", 0) == 0)
            masks[child.value("name", "")] = child.value("frame", 0);
    EXPECT_EQ(masks.size(), 13u);
    for (int p = 0; p < 15; ++p) {
        const std::string name = "slot_mask_" + std::to_string(p);
        if (p <= 1)
            EXPECT_EQ(masks.count(name), 0u) << name << " removed";
        else if (p <= 4)
            EXPECT_GT(masks[name], 1) << name << " opening";
        else
            EXPECT_EQ(masks[name], 1) << name << " covering";
    }

    const json win = run.dump("bonus_32_05_tripled_win.json");
    EXPECT_EQ(text(win, page + "win_action_type_txt"), "LINE PAYS");
    const int linePays = number(win, page + "win_action_paid_txt");
    EXPECT_EQ(linePays % 3, 0) << "a free game's line win is tripled";
    EXPECT_EQ(number(win, page + "win_bonus_message_mc/win_txt"), triggerWin + linePays);

    const json end = run.dump("bonus_32_06_end.json");
    EXPECT_EQ(frame(end, page + "main_bonus_message_mc/message_mc"), 2);
    const int total = number(end, page + "main_bonus_message_mc/message_mc/win_txt");
    EXPECT_EQ(total, triggerWin + linePays);
    EXPECT_FALSE(shown(end, page + "red_bonus_message_mc"));

    const json waiting = run.dump("bonus_32_07_take_or_gamble.json");
    EXPECT_EQ(frame(waiting, page + "message_mc"), 4);
    EXPECT_EQ(text(waiting, page + "win_txt"), "WIN " + std::to_string(total));
    const json taken = run.dump("bonus_32_08_taken.json");
    EXPECT_EQ(number(taken, page + "credits_txt"), number(waiting, page + "credits_txt") + total);
    EXPECT_EQ(text(taken, page + "win_txt"), "WINNER PAID " + std::to_string(total));
    EXPECT_EQ(litButtons(taken), "1111111111") << "waiting for the next spin";
    EXPECT_EQ(storedCredits(run), number(taken, page + "credits_txt"))
        << "the terminal record holds what the page shows";
}

// The committed walk into game 48's free games, twice: the lit books and the night frame,
// the book open on its flipping page, the book aside with the expanding symbol and its pays,
// the wait for the press, a free game filled by that symbol paying line by line into the
// running total, the end display with that total, the frame back, and the take adding
// exactly the total to the balance the record stores.
TEST(BookBonusWalk, Game48sFreeGamesPlayFromTheBookToTheTake) {
    ScriptRun run;
    runWalkTwice(
        run, "book/scripts/bonus_48.txt", "none:", [](ScriptRun&) {}, 9, 9);
    const std::string page = "VesperinGame/";
    const BookMath& math = BookMath::vesperin();

    const json lit = run.dump("bonus_48_01_lit_books.json");
    EXPECT_EQ(frame(lit, page + "message_mc"), 7);
    EXPECT_FALSE(shown(lit, page + "bonus_book_mc")) << "the book is not yet in view";
    for (const char* bar : {"sep0_mc", "sep1_mc", "sep2_mc", "sep3_mc"})
        EXPECT_GT(frame(lit, page + "background_mc/" + bar), 1) << bar << " in the bonus look";
    const int triggerWin = winShown(lit, page + "win_txt");
    EXPECT_GE(triggerWin, 18) << "the trigger spin's books pay at least 2 x 9 lines";

    const json open = run.dump("bonus_48_03_flipping_page.json");
    EXPECT_TRUE(shown(open, page + "bonus_book_mc"));
    EXPECT_EQ(frame(open, page + "bonus_book_mc"), 50) << "held open while the page flips";
    EXPECT_TRUE(shown(open, page + "main_bonus_message_mc"));
    EXPECT_EQ(frame(open, page + "main_bonus_message_mc/message_mc"), 1);

    const json aside = run.dump("bonus_48_04_book_aside.json");
    const json& book = at(aside, page + "bonus_book_mc");
    EXPECT_EQ(book.value("frame", 0), book.value("totalFrames", -1)) << "the book at the side";
    const int symbolState = frame(aside, page + "bonus_book_mc/book_mc/bonus_sym_mc");
    ASSERT_EQ((symbolState - 1) % 3, 0);
    const int symbol = (symbolState - 1) / 3;
    EXPECT_TRUE(math.isExpandingSymbol(symbol));
    EXPECT_EQ(text(aside, page + "bonus_book_mc/book_mc/book_txt"),
              math.getBonusSymbolPaymentsText(symbol, 1));

    const json waiting = run.dump("bonus_48_05_waiting.json");
    EXPECT_EQ(litButtons(waiting), "1111111111") << "any button starts the free games";
    EXPECT_TRUE(shown(waiting, page + "red_bonus_message_mc"));

    // Filling: the third free game's expanding symbol spreads over its reels.
    const json filling = run.dump("bonus_48_06_filling.json");
    EXPECT_EQ(text(filling, page + "message_mc/message_txt"), "3 OF 10 FREE GAMES");
    int showing = 0;
    for (const json& element : children(filling, page + "slots_layer"))
        if (element.value("frame", 0) == symbol + 1) ++showing;
    EXPECT_GE(showing, 4) << "positions filled by the expanding symbol";

    const json pays = run.dump("bonus_48_07_expansion_pays.json");
    EXPECT_EQ(text(pays, page + "win_action_type_txt"), "LINE PAYS");
    const int perLine = number(pays, page + "win_action_paid_txt");
    EXPECT_NE(math.getBonusSymbolPaymentsText(symbol, 1).find(" - " + std::to_string(perLine)),
              std::string::npos)
        << "a line step pays one of the symbol's entries";
    const int creditsWon = number(pays, page + "message_mc/message_txt");
    EXPECT_EQ(creditsWon % perLine, 0) << "whole lines paid so far";
    EXPECT_EQ(winShown(pays, page + "win_txt"), triggerWin + creditsWon);

    const json end = run.dump("bonus_48_08_end.json");
    EXPECT_EQ(frame(end, page + "main_bonus_message_mc/message_mc"), 2);
    const int total = number(end, page + "main_bonus_message_mc/message_mc/win_txt");
    EXPECT_GE(total, triggerWin + creditsWon);
    EXPECT_FALSE(shown(end, page + "red_bonus_message_mc"));

    const json take = run.dump("bonus_48_09_take_or_gamble.json");
    EXPECT_EQ(frame(take, page + "message_mc"), 4);
    EXPECT_EQ(text(take, page + "win_txt"), "WIN " + std::to_string(total));
    EXPECT_FALSE(shown(take, page + "bonus_book_mc"));
    EXPECT_EQ(frame(take, page + "background_mc/top_mc"), 1) << "the library frame is back";

    const json taken = run.dump("bonus_48_10_taken.json");
    const int credits = number(taken, page + "credits_txt");
    EXPECT_EQ(credits, number(take, page + "credits_txt") + total);
    EXPECT_EQ(text(taken, page + "win_txt"), "WINNER PAID " + std::to_string(total));
    EXPECT_EQ(storedCredits(run), credits) << "the record holds the balance shown";
}

}  // namespace
}  // namespace corvana::test
