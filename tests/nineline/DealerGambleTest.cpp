/*
 * Plays the double-or-nothing round of three nine-line games through their pages, with key presses
 * and touches on virtual time, then compares record, terminal and screen. openGamble prepares an
 * unpaid win before the page is built and opens the gamble; playRound presses a card and lets the
 * reveal run out. The cards are not steered, so the longer tests read them back, derive what must
 * follow, and start again from a small win after a loss. The last test leaves the page out and
 * samples the weighted dealer draw directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "games/nineline/DealerGamble.h"
#include "nineline/NineLineFixture.h"
#include "platform/AssetRegistry.h"
#include "platform/native/TextMeasure.h"

namespace corvana::test {
namespace {

class DealerGambleTest : public NineLineFixture, public ::testing::WithParamInterface<int> {
protected:
    // The game waiting for take or gamble with `win` unpaid, then the gamble opened.
    NineLineGame& openGamble(int win) {
        // The record is filled in before the page is opened, so the page comes up in status 2,
        // with a win to take or gamble, and press(8) finds that choice waiting.
        NineLineProperties& record = recordOf(GetParam());
        record.setPaid(win);
        record.isTaken = false;
        NineLineGame& game = open(GetParam());
        EXPECT_EQ(game.gameStatus(), 2);
        press(8);
        return game;
    }
    std::string gambleText(NineLineGame& game, std::string_view path) {
        // A missing element gives a text that matches no expected value, so a wrong path shows up
        // as a failed comparison and not as a null dereference.
        DisplayObject* el = game.gamble().element()->find(path);
        return el ? el->text() : "<missing>";
    }
    // The result line, drawn in the renderer's font at its size (or the
    // size it shrinks to), stays inside the message plate less its rim.
    void expectClearOfThePlatesRim(NineLineGame& game, const std::string& language) {
        DisplayObject* message = game.gamble().element()->find("message_mc");
        DisplayObject* field = message ? message->find("result_txt") : nullptr;
        // A fatal assertion returns from this helper only; the calling test goes on. The check
        // must come before the dereferences below.
        ASSERT_TRUE(field && field->textStyle() && field->childDef());
        const TextStyle& style = *field->textStyle();
        // Starts at the rounded font size and, for shrinking fields, goes down one pixel at a time
        // until the text fits its box, stopping at 1 px.
        int px = static_cast<int>(style.fontSize + 0.5);
        int width = measure_.width(field->text(), style.bold, px);
        while (style.fit == TextStyle::Fit::Shrink && width > style.boxWidth && px > 1)
            width = measure_.width(field->text(), style.bold, --px);
        // The text is centred in its box, so half of the unused width lies to its left. For
        // example, a text of 180 in a box of 200 starts 10 to the right of the field's x.
        const double left = field->childDef()->x + (style.boxWidth - width) / 2;
        const double plate = message->classDef()->width;
        const double air = AssetRegistry::plateAir(plate);
        EXPECT_GE(left, air) << language << ": \"" << field->text() << "\" at " << px << " px";
        EXPECT_LE(left + width, plate - air) << language << ": \"" << field->text() << "\"";
        // Fitting is not enough: a font of 20 px may go down to 15 px and no further.
        EXPECT_GE(px, style.fontSize * 3 / 4) << language << ": shrunk beyond reading";
    }
    TextMeasure measure_;
    // Frames are compared as numbers from 1 up, so -1 for a missing element can match none of
    // them.
    int gambleState(NineLineGame& game, std::string_view path) {
        DisplayObject* el = game.gamble().element()->find(path);
        return el ? el->currentFrame() : -1;
    }
    // Plays one pick and its reveal; returns the result (1, 0, -1).
    int playRound(NineLineGame& game, int index) {
        // The press settles the round and blocks input under GambleSelectCard; 600 ms later the
        // other cards turn, and 1500 ms after that the next round or the loss follows. Both waits
        // must pass before the status and the plates are compared.
        press(index);
        EXPECT_EQ(game.gameStatus(), -1);
        EXPECT_TRUE(input().blockingNames().count("GambleSelectCard"));
        loop.advance(600 + 1500);
        return game.gamble().lastResult();
    }
};

INSTANTIATE_TEST_SUITE_P(Games, DealerGambleTest, ::testing::Values(52, 55, 58));

TEST_P(DealerGambleTest, OpeningShowsTheDealersCardAndTheStake) {
    NineLineGame& game = openGamble(40);
    ASSERT_TRUE(game.gamble().isOpen());
    EXPECT_EQ(game.gameStatus(), 3);
    // Keys 3 to 6 pick positions 1 to 4, and key 7 leaves with the win.
    EXPECT_EQ(enabledIndices(), (std::vector<int>{3, 4, 5, 6, 7}));
    // Frame 1 is the card's back, so card c shows on frame c + 2: card 0 on frame 2, the joker
    // (52) on frame 54.
    EXPECT_EQ(gambleState(game, "card_1_mc"), game.record().gambleCard + 2);
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(gambleState(game, "card_" + std::to_string(n) + "_mc"), 1);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(game.gamble().element()->find("pick_" + std::to_string(n) + "_mc")->visible());
    EXPECT_EQ(gambleState(game, "message_mc"), 2);
    EXPECT_EQ(gambleText(game, "message_mc/double_txt"), "80");
    EXPECT_EQ(gambleText(game, "input_win_txt"), "40");
    EXPECT_EQ(gambleText(game, "prize_win_txt"), "0");
    EXPECT_EQ(gambleText(game, "credits_txt"), "1000");
    // Game 52 alone shows a step number, counted from 1, and a climber inside the gamble; the
    // climber of the page's background is hidden meanwhile.
    if (GetParam() == 52) {
        EXPECT_EQ(gambleText(game, "step_number_txt"), "1");
        EXPECT_EQ(gambleState(game, "climber_mc"), 1);
        EXPECT_FALSE(game.view().find("background_mc/climber_mc")->visible());
    }
    if (GetParam() == 58) {
        EXPECT_FALSE(game.view().find("background_mc/frog_mc")->visible());
    }
}

// Over many rounds: the result follows the card values, the joker beats
// every dealer's card, card numbers never repeat in a round, a tie keeps the
// step and the win, a won round doubles it, and the store follows paid.
TEST_P(DealerGambleTest, RoundsFollowTheCardValues) {
    NineLineGame& game = openGamble(10);
    // A budget this large never forbids a doubling, so wins can come up in each round.
    terminal().maxWin = 1e15;
    int jokers = 0, ties = 0, wins = 0;
    for (int round = 0; round < 700; ++round) {
        if (!game.gamble().isOpen()) {  // lost: start again from a win of 10
            game.record().setPaid(10);
            game.record().isTaken = false;
            // The step has to go back to 0 together with the win, because the stake checked below
            // is worked out from both.
            game.record().gambleStep = 0;
            game.initWaitForGamble();
            press(8);
        }
        // From 10, thirteen wins in a row give 81920, which plays on; the fourteenth gives 163840
        // and is cut back to 10.
        if (game.record().paid() > 100000) {  // keep the numbers small
            game.record().setPaid(10);
            game.record().gambleStep = 0;
        }
        // Read before the round, which rewrites the win, the step and, unless it is lost, the
        // dealer's card.
        const int paid = game.record().paid();
        const int step = game.record().gambleStep;
        const int dealer = game.record().gambleCard;
        ASSERT_NE(dealer, DealerGambleMath::jokerCard);
        const int position = 1 + round % 4;
        const int result = playRound(game, 2 + position);
        const auto& cards = game.gamble().roundCards();
        ASSERT_EQ(cards[0], dealer);
        EXPECT_EQ(std::set<int>(cards.begin(), cards.end()).size(), 5u)
            << "a card number never repeats";
        const int player = cards[position];
        const int pv = DealerGambleMath::gambleCardValue(player),
                  dv = DealerGambleMath::gambleCardValue(dealer);
        // The values are compared, not the card numbers: card 17 has value 4 and loses to the
        // dealer's card 5, of value 5.
        EXPECT_EQ(result, pv > dv ? 1 : (pv == dv ? 0 : -1));
        if (player == DealerGambleMath::jokerCard) {
            ++jokers;
            EXPECT_EQ(result, 1);
        }
        if (result == 1) {
            ++wins;
            EXPECT_EQ(game.record().paid(), paid * 2);
            EXPECT_EQ(game.record().gambleStep, step + 1);
        } else if (result == 0) {
            ++ties;
            EXPECT_EQ(game.record().paid(), paid);
            EXPECT_EQ(game.record().gambleStep, step);
        } else {
            EXPECT_EQ(game.record().paid(), 0);
            EXPECT_EQ(game.gameStatus(), 0) << "a loss goes back to waiting for a spin";
            continue;
        }
        // The stored credits already include the win still at stake, at 10 units a credit, so they
        // must follow it after each tie or doubling.
        EXPECT_EQ(storedCredits(), terminal().credits() + game.record().paid() * 10);
        EXPECT_EQ(game.gameStatus(), 3);
        // The sum is taken before the comparison. A tie at step 0 has won nothing yet and shows 0;
        // a tie at a later step shows the win so far.
        EXPECT_EQ(gambleText(game, "prize_win_txt"),
                  step + (result == 1) > 0 ? std::to_string(game.record().paid()) : "0");
        // Each won round doubles the win and adds a step, so shifting back gives the first stake:
        // 80 at step 3 is 10.
        EXPECT_EQ(gambleText(game, "input_win_txt"),
                  std::to_string(game.record().paid() >> game.record().gambleStep));
        if (GetParam() == 52) {
            EXPECT_EQ(gambleText(game, "step_number_txt"),
                      std::to_string(game.record().gambleStep + 1));
        }
    }
    // Guards against a run that never reached one of the branches above and so proved nothing
    // about it.
    EXPECT_GT(jokers, 0);
    EXPECT_GT(ties, 0);
    EXPECT_GT(wins, 0);
}

TEST_P(DealerGambleTest, ABudgetThatCannotPayTheDoubleOnlyTiesOrLoses) {
    NineLineGame& game = openGamble(50);
    int rounds = 0;
    for (; rounds < 200; ++rounds) {
        // Set again before each round, so that every pick is made under the same limit: 999 units,
        // where the double of 50 credits takes 1000.
        terminal().maxWin = 50 * 10 * 2 - 1;  // one unit short of the doubled win
        if (!game.gamble().isOpen()) {
            game.record().setPaid(50);
            game.record().isTaken = false;
            game.initWaitForGamble();
            press(8);
        }
        const int result = playRound(game, 3 + rounds % 4);
        EXPECT_LE(result, 0);
        EXPECT_LE(game.record().paid(), 50);
    }
}

TEST_P(DealerGambleTest, TheRevealShowsAllCardsThenTheNextRoundOrTheLoss) {
    NineLineGame& game = openGamble(20);
    terminal().maxWin = 1e12;
    audio.clear();
    press(5);  // position 3
    const auto cards = game.gamble().roundCards();
    // Position 3 is the fourth card on the table, as card_1_mc is the dealer's. It turns at once,
    // the rest after exactly 600 ms.
    EXPECT_EQ(gambleState(game, "card_4_mc"), cards[3] + 2);
    EXPECT_EQ(gambleState(game, "card_2_mc"), 1) << "the others stay face down until the reveal";
    EXPECT_TRUE(game.gamble().element()->find("pick_3_mc")->visible());
    EXPECT_EQ(gambleState(game, "message_mc"), 1);
    if (GetParam() == 52) {
        EXPECT_EQ(gambleState(game, "climber_mc"), 2);
    }
    EXPECT_EQ(audio.startCount("SoundKOpenCard"), 1);
    press(6);  // ignored: status -1 and blocked
    loop.advance(599);
    EXPECT_EQ(gambleState(game, "card_2_mc"), 1);
    loop.advance(1);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(gambleState(game, "card_" + std::to_string(n + 1) + "_mc"), cards[n] + 2);
    EXPECT_EQ(audio.startCount("SoundKOpenCard"), 2);
    const int result = game.gamble().lastResult();
    if (GetParam() == 52) {
        // Frame 3 is a loss, 4 a tie and 5 a win; frame 2 was the wait for the reveal.
        EXPECT_EQ(gambleState(game, "climber_mc"), result + 4);
    }
    // During the reveal the plate shows the win as it stands, so a first-round tie reads 20 here,
    // although it goes back to 0 when the next round opens.
    EXPECT_EQ(gambleText(game, "prize_win_txt"), std::to_string(game.record().paid()));
    // One millisecond before the end the round still counts as running; the next one ends it.
    loop.advance(1499);
    EXPECT_EQ(game.gameStatus(), -1);
    loop.advance(1);
    EXPECT_FALSE(input().blockingNames().count("GambleSelectCard"));
    if (result < 0) {
        EXPECT_FALSE(game.gamble().isOpen());
        EXPECT_EQ(game.gameStatus(), 0);
    } else {
        EXPECT_EQ(game.gameStatus(), 3);
        EXPECT_EQ(gambleState(game, "card_1_mc"), game.record().gambleCard + 2)
            << "the new dealer's card";
    }
}

TEST_P(DealerGambleTest, TheMessageOverTheCardsStatesEachResultInTheDisplayLanguage) {
    struct Words {
        const char* language;
        const char* luck;
        std::map<int, std::string> said;
    };
    const Words table[] = {
        {"en",
         "GOOD LUCK!",
         {{1, "YOU WIN! THE WIN IS DOUBLED"},
          {0, "A TIE: THE WIN IS KEPT"},
          {-1, "YOU LOSE: THE WIN OF {} IS GONE"}}},
        {"ru",
         "УДАЧИ!",
         {{1, "ВЫ ВЫИГРАЛИ! ВЫИГРЫШ УДВОЕН"},
          {0, "НИЧЬЯ: ВЫИГРЫШ СОХРАНЁН"},
          {-1, "ПРОИГРЫШ: ВЫИГРЫШ {} ПОТЕРЯН"}}},
        {"de",
         "VIEL GLÜCK!",
         {{1, "GEWONNEN! GEWINN VERDOPPELT"},
          {0, "UNENTSCHIEDEN: GEWINN BLEIBT"},
          {-1, "VERLOREN: GEWINN VON {} IST WEG"}}},
    };
    for (const Words& words : table) {
        // Set before the page is opened, so that the page is built in this language.
        device.language = words.language;
        std::set<int> seen;
        // A pointer, because after a loss or a take the page is opened again and the variable must
        // then refer to the new game.
        NineLineGame* game = &openGamble(20);
        terminal().maxWin = 1e12;
        // Plays until a win, a tie and a loss have each been seen, with 400 rounds as the limit.
        for (int round = 0; round < 400 && seen.size() < words.said.size(); ++round) {
            if (!game->gamble().isOpen()) game = &openGamble(20);
            // Kept from before the pick, since a loss clears the win that its message still has to
            // name.
            const int stake = game->record().paid();
            press(3 + round % 4);  // positions 1 to 4
            EXPECT_EQ(gambleText(*game, "message_mc/result_txt"), words.luck)
                << words.language << ": while the card turns";
            loop.advance(600);
            const int result = game->gamble().lastResult();
            // A loss names the amount it took ({} in the table), and its plates show none.
            std::string said = words.said.at(result);
            if (const auto at = said.find("{}"); at != std::string::npos)
                said.replace(at, 2, std::to_string(stake));
            EXPECT_EQ(gambleText(*game, "message_mc/result_txt"), said) << words.language;
            if (result < 0) {
                EXPECT_EQ(gambleText(*game, "input_win_txt"), "0") << words.language;
                EXPECT_EQ(gambleText(*game, "prize_win_txt"), "0") << words.language;
            }
            expectClearOfThePlatesRim(*game, words.language);
            seen.insert(result);
            loop.advance(1500);
            if (game->gamble().isOpen() && game->record().paid() > 100000) {
                press(7);  // leave with the win before it outgrows the test
                loop.advance(60000);
            }
        }
        EXPECT_EQ(seen.size(), words.said.size()) << words.language << ": not every result came up";
        // The gamble is closed and the win counted up before the next language opens its own page.
        if (game->gamble().isOpen()) {
            press(7);
            loop.advance(60000);
        }
    }
}

TEST_P(DealerGambleTest, LeavingWithTheWinTakesIt) {
    NineLineGame& game = openGamble(30);
    const int credits = terminal().credits();
    const double budget = terminal().maxWin;
    press(7);
    EXPECT_FALSE(game.gamble().isOpen());
    // The win of 30 credits is booked as 300 units as soon as the key is pressed, before the
    // count-up has run, and the budget goes down by the same amount.
    EXPECT_EQ(terminal().credits(), credits + 300);
    EXPECT_DOUBLE_EQ(terminal().maxWin, budget - 300);
    EXPECT_EQ(settle(), 0);
    EXPECT_EQ(text("credits_txt"), std::to_string((credits + 300) / 10));
}

TEST_P(DealerGambleTest, TouchingAFaceDownCardPicksIt) {
    NineLineGame& game = openGamble(10);
    // The third card on the table is position 2. The later tap on the fifth would make it 4 if the
    // reveal let touches through.
    tap(*game.gamble().element()->find("card_3_mc"));
    EXPECT_EQ(game.gamble().pickedPosition(), 2);
    EXPECT_EQ(game.gameStatus(), -1);
    tap(*game.gamble().element()->find("card_5_mc"));  // blocked during the reveal
    EXPECT_EQ(game.gamble().pickedPosition(), 2);
}

TEST(DealerGambleDraws, TheWeightedTablesGiveGroupsNotValues) {
    TestPlatform platform;
    // Drops numbers left in the shared pool, so the sample starts with fresh draws.
    Common::resetPool();
    EXPECT_EQ(DealerGambleMath::dealerCardsDistribution().size(), 38u);
    EXPECT_EQ(DealerGambleMath::playerCardsDistribution().size(), 161u);
    // Group 4 with suit 1 is card 17, of value 4.
    EXPECT_EQ(DealerGambleMath::gambleCardValue(4 * 4 + 1), 4);
    // One above the highest card value, 12, which is why the joker never ties.
    EXPECT_EQ(DealerGambleMath::gambleCardValue(DealerGambleMath::jokerCard), 13);
    std::map<int, int> dealerGroups;
    for (int i = 0; i < 38000; ++i) {
        const int card = DealerGambleMath::getRandomDealerCard();
        ASSERT_GE(card, 0);
        ASSERT_LE(card, 51) << "the dealer never gets the joker";
        // A group is four neighbouring card numbers, not one value: cards 0 to 3 form group 0 but
        // have the values 0 to 3.
        ++dealerGroups[card / 4];
    }
    // Weights 2, 3 and 4 per group: about 2000, 3000 and 4000 of 38000.
    EXPECT_NEAR(dealerGroups[0], 2000, 300);
    EXPECT_NEAR(dealerGroups[6], 3000, 350);
    EXPECT_NEAR(dealerGroups[12], 4000, 400);
}

}  // namespace
}  // namespace corvana::test
