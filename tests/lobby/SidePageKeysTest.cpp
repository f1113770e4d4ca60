// The lobby, the card-pick bonus and the stand-alone gamble played with the keyboard
// alone, through the key bindings the window uses: the arrows and Return over a visible
// focus, the digits on what sends their index, Escape and 0 back.

#include <string>
#include <vector>

#include "SidePagesFixture.h"

namespace corvana::test {
namespace {

class SidePageKeysTest : public SidePagesFixture {
protected:
    // What Return would touch now.
    DisplayObject* focused() const { return host->keyTarget(7, KeyRole::Confirm); }
    // Presses `arrow` until the focus rests on `target`; false when it never does.
    bool arrowTo(const DisplayObject& target, const std::vector<std::string>& arrows) {
        for (int tries = 0; tries < 12 && focused() != &target; ++tries)
            key(arrows[static_cast<std::size_t>(tries) % arrows.size()]);
        return focused() == &target;
    }
};

TEST_F(SidePageKeysTest, TheLobbyDigitsTouchWhatSendsTheirIndex) {
    open(sideRecord(10000));
    GameSelectorMc& lobbyPage = *lobby();
    const struct {
        const char* key;
        int selectAfter;
    } moves[] = {{"5", 1}, {"5", 2}, {"3", 1}, {"6", 2}, {"2", 1}, {"Keypad 2", 0}};
    for (const auto& m : moves) {
        key(m.key);
        EXPECT_EQ(lobbyPage.currentSelect, m.selectAfter) << m.key;
        EXPECT_EQ(focused(), &lobbyPage.gameBtns()[m.selectAfter]->view())
            << "the focus follows the highlight";
    }
    // The captions' initials stand for the game pages' buttons, dark in the lobby.
    for (const char* initial : {"I", "B", "M"}) {
        key(initial);
        EXPECT_EQ(lobby(), &lobbyPage) << initial;
        EXPECT_EQ(lobbyPage.currentSelect, 0) << initial;
    }
    key("1");
    EXPECT_NE(cardsBonus(), nullptr) << "1 is the bonus box";
    key("Escape");
    ASSERT_NE(lobby(), nullptr);
    key("4");
    ASSERT_NE(gamble(), nullptr) << "4 is all in";
    loop.advance(40 * 100);  // the count-over
    ASSERT_EQ(gamble()->gameStatus(), GambleBonus::kStatusWaiting);
    EXPECT_TRUE(gamble()->keyFocus().mark().visible())
        << "opened by a key, the gamble shows which choice Return would stake";
    host->initGameSelector();
    loop.runPending();
    ASSERT_NE(lobby(), nullptr);
    const int second = lobby()->gamesRating[1];
    key("5");
    key("7");
    EXPECT_EQ(lobby(), nullptr) << "7 opens the highlighted game";
    EXPECT_EQ(host->terminal().gameId, second);
}

TEST_F(SidePageKeysTest, ACardPickPlayedWithTheArrowsReturnAndEscape) {
    open(sideRecord(10000, 20000, 1, 1, 0));
    key("1");
    CardsBonus* bonus = cardsBonus();
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->keyFocus().mark().visible())
        << "opened by a key, the page shows at once where Return acts";

    // The tickets: the focus rests only on those in stock (the free one waits for the
    // clock), bronze first; Down, Up and Return play bronze.
    EXPECT_EQ(focused(), &at("bronze_btn_mc"));
    key("Down");
    EXPECT_EQ(focused(), &at("silver_btn_mc"));
    EXPECT_TRUE(bonus->keyFocus().mark().visible());
    key("Up");
    EXPECT_EQ(focused(), &at("bronze_btn_mc")) << "the free ticket above is passed over";
    key("Return");
    EXPECT_EQ(bonus->gameStatus(), CardsBonus::kStatusBusy);
    EXPECT_FALSE(bonus->keyFocus().mark().visible()) << "no mark while nothing can be touched";
    key("Return");  // nothing to touch while the cards are dealt
    loop.advance(CardsBonus::kShowCardMs * (CardsBonus::kCardCount + 1));
    ASSERT_EQ(bonus->gameStatus(), CardsBonus::kStatusPickCard);

    // The cards: the arrows move the mark over them; Return picks the focused one.
    DisplayObject* first = focused();
    ASSERT_NE(first, nullptr);
    key("Right");
    key("Down");
    DisplayObject* card = focused();
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card, first) << "the arrows moved over the cards";
    EXPECT_TRUE(bonus->keyFocus().mark().visible());
    EXPECT_EQ(card->parent(), &at("cards_layer_mc"));
    const long long before = terminal().credits();
    key("Return");
    loop.advance(CardsBonus::kShowWinMs + 1000);
    ASSERT_EQ(bonus->gameStatus(), CardsBonus::kStatusWinShown);
    ASSERT_GE(bonus->selectedCardIndex(), 0);
    EXPECT_EQ(card->name(), "card_" + std::to_string(bonus->selectedCardIndex()) + "_mc")
        << "the focused card was picked";
    const long long value =
        CardsBonus::cardsWins[bonus->currentCardsWins()[bonus->selectedCardIndex()]];
    EXPECT_EQ(terminal().credits(), before + value * 25 * 10);

    // The win: Return takes it (the first of take and gamble), Escape then leaves.
    EXPECT_EQ(focused(), &at("message_mc/close_mc"));
    key("Return");
    loop.advance(10000);
    EXPECT_EQ(bonus->gameStatus(), CardsBonus::kStatusChooseTicket);
    EXPECT_EQ(textOf("balance_txt"), std::to_string(1000 + value * 25));
    EXPECT_EQ(focused(), &at("silver_btn_mc")) << "back to the ticket that can still be played";
    EXPECT_FALSE(at("message_mc").visible());
    key("Escape");
    EXPECT_NE(lobby(), nullptr);
}

TEST_F(SidePageKeysTest, TheCardPickDigitsPlayTicketsPickCardsAndTakeOrGamble) {
    open(sideRecord(10000, 20000, 0, 1, 0));
    key("1");
    CardsBonus* bonus = cardsBonus();
    ASSERT_NE(bonus, nullptr);
    // 3 is the free ticket (offline, the clock is down) and 4 bronze (none in stock);
    // the initials stand for nothing here.
    for (const char* nothing : {"3", "4", "B", "I", "M"}) {
        key(nothing);
        EXPECT_EQ(bonus->gameStatus(), CardsBonus::kStatusChooseTicket) << nothing;
    }
    key("5");
    EXPECT_EQ(bonus->gameStatus(), CardsBonus::kStatusBusy) << "5 plays silver";
    loop.advance(CardsBonus::kShowCardMs * (CardsBonus::kCardCount + 1));
    ASSERT_EQ(bonus->gameStatus(), CardsBonus::kStatusPickCard);
    // 0 and 2 carry no card, and the way back is closed while a card is to be picked.
    for (const char* nothing : {"0", "2", "Escape"}) {
        key(nothing);
        EXPECT_EQ(bonus->gameStatus(), CardsBonus::kStatusPickCard) << nothing;
        EXPECT_EQ(cardsBonus(), bonus) << nothing;
    }
    key("Keypad 9");
    EXPECT_EQ(bonus->selectedCardIndex(), CardsBonus::buttonsCardsIndexes[9])
        << "a digit picks the card bound to its index";
    loop.advance(CardsBonus::kShowWinMs + 1000);
    ASSERT_EQ(bonus->gameStatus(), CardsBonus::kStatusWinShown);
    key("B");
    EXPECT_EQ(cardsBonus(), bonus) << "B is the game pages' GAMBLE, not this page's";
    const int win = bonus->currentWin();
    key("8");
    ASSERT_NE(gamble(), nullptr) << "8 gambles the win";
    EXPECT_EQ(gamble()->win(), win);
}

TEST_F(SidePageKeysTest, TheGambleDigitsChooseAndTheWayBackCollects) {
    const struct {
        const char* key;
        const char* mark;  // the mark of the choice; none: the key collects
    } cases[] = {
        {"1", "select_hearts_mc"},
        {"2", "select_red_mc"},
        {"6", "select_black_mc"},
        {"8", "select_spades_mc"},
        {"9", "select_clubs_mc"},
        {"Keypad 8", "select_spades_mc"},
        {"7", nullptr},
        {"0", nullptr},
        {"L", nullptr},
        {"Escape", nullptr},
    };
    const char* marks[] = {"select_red_mc",    "select_black_mc", "select_diamonds_mc",
                           "select_hearts_mc", "select_clubs_mc", "select_spades_mc"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        open(sideRecord(10000, 100000));
        host->initGambleBonus(100, GambleBonus::cardsBonusPage);
        loop.runPending();
        GambleBonus& g = *gamble();
        const long long credits = terminal().credits();
        for (const char* nothing : {"B", "M", "I", "3", "4", "5"}) {
            key(nothing);
            EXPECT_EQ(g.gameStatus(), GambleBonus::kStatusWaiting) << nothing;
        }
        key(c.key);
        EXPECT_EQ(g.gameStatus(), GambleBonus::kStatusBusy);
        for (const char* mark : marks)
            EXPECT_EQ(at(mark).visible(), c.mark && std::string(mark) == c.mark) << mark;
        if (!c.mark) {
            EXPECT_EQ(terminal().credits(), credits) << "collecting moves no money";
            loop.advance(10000);
            EXPECT_NE(cardsBonus(), nullptr) << "collected, the gamble returns";
        }
        host.reset();
        SyncTimer::resetForTests();
    }
}

}  // namespace
}  // namespace corvana::test
