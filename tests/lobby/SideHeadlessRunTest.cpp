// The committed walks through the side pages (tests/lobby/scripts) run in the real
// application, headless, each twice into fresh data folders prepared with a terminal
// record. The dumps show what the player saw at the moments that matter; the money shown
// must add up step by step and end as the terminal record holds it.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "account/RecordFormat.h"
#include "account/Terminal.h"
#include "lobby/CardsBonus.h"
#include "lobby/GambleBonus.h"
#include "support/HeadlessRun.h"
#include "support/LoopbackServer.h"

namespace corvana::test {
namespace {

// "300 x 25 = 7500" as its three numbers; all 0 when the text is not of that form.
struct Product {
    int value = 0, multiplier = 0, win = 0;
};
Product product(const std::string& message) {
    std::smatch m;
    if (!std::regex_match(message, m, std::regex("([0-9]+) x ([0-9]+) = ([0-9]+)"))) return {};
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
}

bool isCardValue(int value) {
    for (int v : CardsBonus::cardsWins)
        if (v == value) return true;
    return false;
}

class SideHeadlessRun : public ::testing::Test {
protected:
    ScriptRun r;
};

TEST_F(SideHeadlessRun, EveryTicketKindFromTheLobbyWithATakeAGambleAndACollect) {
    // A time service that always answers the same second, so both runs see the same clock.
    LoopbackServer service;
    service.answer("/time.php", "1700000000");
    const std::string record = "10000#500000#1,1,1,1#1#1#-1###";
    ASSERT_NO_FATAL_FAILURE(runWalkTwice(
        r, "lobby/scripts/cards_bonus.txt", service.url("/"),
        [&record](ScriptRun& run) { storeRecord(run, record); }, 12, 12));

    // The free ticket is due and every stock holds one; the buttons beside the screen are dark.
    const json tickets = r.dump("cards_tickets.json");
    EXPECT_EQ(frame(tickets, "CardsBonus/free_lbl_mc"), CardsBonus::kFreeLabelReady);
    for (const char* label : {"bronze_lbl_mc", "silver_lbl_mc", "gold_lbl_mc"})
        EXPECT_EQ(frame(tickets, std::string("CardsBonus/") + label), CardsBonus::kStockAvailable)
            << label;
    EXPECT_EQ(text(tickets, "CardsBonus/balance_txt"), "1000");
    EXPECT_EQ(litButtons(tickets), "0000000000");
    EXPECT_TRUE(children(tickets, "CardsBonus/cards_layer_mc").empty());

    // Sixteen cards in four rows of four, each named by its number.
    const json dealt = r.dump("cards_dealt.json");
    const json cards = children(dealt, "CardsBonus/cards_layer_mc");
    ASSERT_EQ(cards.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(cards[i].value("name", ""), "card_" + std::to_string(i) + "_mc");
        EXPECT_EQ(cards[i].value("x", -1.0), 85.0 * (i % 4)) << i;
        EXPECT_EQ(cards[i].value("y", -1.0), 115.0 * (i / 4)) << i;
        EXPECT_EQ(cards[i].value("frame", 0), 1) << "dealt face down";
    }

    // The free ticket pays the card's value alone and starts the countdown.
    const json freeWin = r.dump("cards_free_win.json");
    const int freeValue = number(freeWin, "CardsBonus/message_mc/win_txt");
    EXPECT_TRUE(isCardValue(freeValue)) << freeValue;
    EXPECT_EQ(text(freeWin, "CardsBonus/balance_txt"), "1000") << "the win is not yet taken";
    EXPECT_EQ(frame(freeWin, "CardsBonus/free_lbl_mc"), CardsBonus::kFreeLabelCountdown);
    int balance = 1000 + freeValue;
    const json taken = r.dump("cards_free_taken.json");
    EXPECT_EQ(number(taken, "CardsBonus/balance_txt"), balance);
    EXPECT_FALSE(shown(taken, "CardsBonus/message_mc"));
    EXPECT_TRUE(children(taken, "CardsBonus/cards_layer_mc").empty()) << "the table is cleared";

    // The bronze win is gambled: the stake is the win, on red it doubles.
    const Product bronze = product(text(r.dump("cards_bronze_win.json"), "message_mc/win_txt"));
    EXPECT_TRUE(isCardValue(bronze.value));
    EXPECT_EQ(bronze.multiplier, 25);
    EXPECT_EQ(bronze.win, bronze.value * 25);
    const json gamble = r.dump("cards_gamble.json");
    EXPECT_EQ(number(gamble, "GambleBonus/gamble_amount_txt"), bronze.win);
    EXPECT_EQ(number(gamble, "GambleBonus/balance_txt"), balance);
    const json won = r.dump("cards_gamble_won.json");
    EXPECT_EQ(number(won, "GambleBonus/gamble_amount_txt"), 2 * bronze.win);
    const int redSuit = frame(won, "GambleBonus/card_mc");
    EXPECT_TRUE(redSuit == 2 || redSuit == 3) << "the card shows a red suit";
    EXPECT_TRUE(shown(won, "GambleBonus/select_red_mc"));
    EXPECT_EQ(number(won, "GambleBonus/balance_txt"), balance);
    balance += 2 * bronze.win;

    // Collected, a fresh card-pick page: the bronze stock is used up.
    const json back = r.dump("cards_back_from_gamble.json");
    ASSERT_NE(findNode(back, "CardsBonus"), nullptr);
    EXPECT_EQ(findNode(back, "GambleBonus"), nullptr);
    EXPECT_EQ(number(back, "CardsBonus/balance_txt"), balance);
    EXPECT_EQ(frame(back, "CardsBonus/bronze_lbl_mc"), CardsBonus::kStockEmpty);

    // Silver and gold are taken.
    const Product silver = product(text(r.dump("cards_silver_win.json"), "message_mc/win_txt"));
    EXPECT_EQ(silver.multiplier, 50);
    EXPECT_EQ(silver.win, silver.value * 50);
    const json goldWin = r.dump("cards_gold_win.json");
    const Product gold = product(text(goldWin, "message_mc/win_txt"));
    EXPECT_EQ(gold.multiplier, 150);
    EXPECT_EQ(gold.win, gold.value * 150);
    EXPECT_EQ(frame(goldWin, "CardsBonus/cards_background_mc"), 4) << "the gold table";
    balance += silver.win + gold.win;
    const json played = r.dump("cards_all_played.json");
    EXPECT_EQ(number(played, "CardsBonus/balance_txt"), balance);
    for (const char* label : {"bronze_lbl_mc", "silver_lbl_mc", "gold_lbl_mc"})
        EXPECT_EQ(frame(played, std::string("CardsBonus/") + label), CardsBonus::kStockEmpty);

    // Back in the lobby the free bonus counts down; the record holds the balance and the
    // used tickets.
    const json lobby = r.dump("cards_lobby.json");
    EXPECT_EQ(text(lobby, "lobby/balance_txt"), std::to_string(balance) + ".00");
    EXPECT_EQ(frame(lobby, "lobby/bonus_btn_mc"), 3);
    EXPECT_EQ(text(lobby, "bonus_btn_mc/time_txt").rfind("3:59:", 0), 0u);
    EXPECT_EQ(storedCredits(r), balance);
    const auto stored = storedRecord(r);
    ASSERT_TRUE(stored);
    const auto fields = record::split(*stored, '#');
    ASSERT_GE(fields.size(), 3u);
    EXPECT_EQ(fields[2].rfind("0,0,0,17000000", 0), 0u) << "stocks used, the free ticket's time";
    EXPECT_EQ(fields[1], record::formatReal(500000 - 10.0 * bronze.win))
        << "only the gamble moved the budget";
}

TEST_F(SideHeadlessRun, AllInWithAWonAndALostStepBackToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(runWalkTwice(
        r, "lobby/scripts/all_in.txt", "none:",
        [](ScriptRun& run) { storeRecord(run, "10000#100000#0,0,0,-1#1#1#-1###"); }, 6, 6));

    // Mid-opening the whole balance is on its way into the amount.
    const json opening = r.dump("allin_opening.json");
    const int moving = number(opening, "GambleBonus/gamble_amount_txt");
    EXPECT_GT(moving, 0);
    EXPECT_LT(moving, 1000);
    EXPECT_EQ(number(opening, "GambleBonus/balance_txt") + moving, 1000);
    EXPECT_EQ(number(opening, "GambleBonus/quadruple_win_txt"), 4 * moving);

    const json opened = r.dump("allin_opened.json");
    EXPECT_EQ(text(opened, "GambleBonus/gamble_amount_txt"), "1000");
    EXPECT_EQ(text(opened, "GambleBonus/double_win_txt"), "2000");
    EXPECT_EQ(text(opened, "GambleBonus/quadruple_win_txt"), "4000");
    EXPECT_EQ(text(opened, "GambleBonus/balance_txt"), "0");
    EXPECT_EQ(frame(opened, "GambleBonus/card_mc"), GambleBonus::kCardBackState);

    const json won = r.dump("allin_won.json");
    EXPECT_EQ(text(won, "GambleBonus/gamble_amount_txt"), "2000");
    const int black = frame(won, "GambleBonus/card_mc");
    EXPECT_TRUE(black == 4 || black == 5) << "the card shows a black suit";
    EXPECT_TRUE(shown(won, "GambleBonus/select_black_mc"));
    EXPECT_EQ(frame(won, "GambleBonus/card_icon_0"), black - 1) << "newest first in the history";
    const json again = r.dump("allin_again.json");
    EXPECT_EQ(frame(again, "GambleBonus/card_mc"), GambleBonus::kCardBackState);
    EXPECT_FALSE(shown(again, "GambleBonus/select_black_mc"));

    const json lost = r.dump("allin_lost.json");
    EXPECT_EQ(text(lost, "GambleBonus/gamble_amount_txt"), "0");
    EXPECT_NE(frame(lost, "GambleBonus/card_mc"), 1 + 2) << "a lost suit never shows hearts";
    EXPECT_TRUE(shown(lost, "GambleBonus/select_hearts_mc"));
    EXPECT_EQ(frame(lost, "GambleBonus/card_icon_1"), black - 1);

    const json lobby = r.dump("allin_lobby.json");
    ASSERT_NE(findNode(lobby, "lobby"), nullptr);
    EXPECT_EQ(text(lobby, "lobby/balance_txt"), "0.00");
    EXPECT_FALSE(shown(lobby, "lobby/allin_mc"));
    // Won a colour (+10000 units, budget -10000), lost 20000 (budget +0.95 of it).
    const auto stored = storedRecord(r);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, "0#109000#0,0,0,-1#1#1#0###");
}

}  // namespace
}  // namespace corvana::test
