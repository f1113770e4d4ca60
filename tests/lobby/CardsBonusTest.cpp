// The card-pick bonus on the real host: tickets, the deal, the pick, the take
// and the gamble, the free ticket by the clock.

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SidePagesFixture.h"

namespace corvana::test {
namespace {

// Plays the card-pick bonus through the lobby with taps and a loop that the tests advance by hand,
// then checks the labels, the credits and the saved record. A test opens a record, sets the clock
// if the page is to be created with a time, and taps the bonus button. From there the order is
// fixed: deal with a ticket, pick a card, then take the win or gamble it. Credits are tenths of a
// chip, so a win of 125 chips adds 1250. The felt test reuses these steps at several display sizes
// to measure where the cards are drawn.
class CardsBonusTest : public SidePagesFixture {
protected:
    // The lobby on that record, then the card-pick bonus through its button.
    CardsBonus& openBonus(const std::string& rec) {
        open(rec);
        tapOn("bonus_btn_mc");
        CardsBonus* bonus = cardsBonus();
        // Throws because a helper that returns a reference cannot use ASSERT_NE, which needs a
        // void function; the exception fails the test just as well.
        if (!bonus) throw std::runtime_error("the bonus button did not open the card-pick bonus");
        return *bonus;
    }
    // Plays a ticket by its button and waits for the sixteen cards.
    void dealWith(const std::string& button) {
        tapOn(button);
        // One interval more than there are cards, so the last card is down and the page has moved
        // on to the pick.
        loop.advance(CardsBonus::kShowCardMs * (CardsBonus::kCardCount + 1));
    }
    // The number of a dealt card that carries that value.
    int cardOf(int value) const {
        const auto& order = cardsBonus()->currentCardsWins();
        // Goes through two tables: order gives a card's place in cardsWins, and cardsWins gives
        // the value there. If several cards carry the value, the lowest card number is returned.
        for (int card = 0; card < static_cast<int>(order.size()); ++card)
            if (CardsBonus::cardsWins[order[card]] == value) return card;
        throw std::runtime_error("no card of value " + std::to_string(value));
    }
    std::string cardPath(int card) const {
        return "cards_layer_mc/card_" + std::to_string(card) + "_mc";
    }
    // Picks the card by a tap and waits until the win message shows.
    void pickAndReveal(int card) {
        tapOn(cardPath(card));
        loop.advance(CardsBonus::kShowWinMs + 1000);
    }
};

// A rectangle on the screen.
struct ScreenBox {
    double left, top, right, bottom;
    bool holds(const ScreenBox& b) const {
        const double slack = 0.01;  // rounding of the scales
        return b.left >= left - slack && b.top >= top - slack && b.right <= right + slack &&
               b.bottom <= bottom + slack;
    }
};

std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// The rectangle (x, y, w, h) of an element's own units, on the screen.
ScreenBox onScreen(const DisplayObject& element, double x, double y, double w, double h) {
    // Two opposite corners are enough as long as the page is scaled and moved but not turned or
    // mirrored; otherwise left and right would no longer bound the element.
    ScreenBox b{};
    element.localToGlobal(x, y, b.left, b.top);
    element.localToGlobal(x + w, y + h, b.right, b.bottom);
    return b;
}

// What the element draws in its current state: its box, its shown children
// and the pictures of its frame (a picked card's glow reaches beyond its box).
ScreenBox drawnOnScreen(const DisplayObject& element) {
    const Rect r = element.localBounds();
    double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const ClassDef* def = element.classDef();
    // Frames are numbered from 1 and the vector from 0, hence the - 1. The box starts as the local
    // bounds and only grows, so a picture inside them changes nothing.
    for (const auto& p :
         def->frames[static_cast<std::size_t>(element.currentFrame() - 1)].pictures) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        // A picture without a width or height of its own counts with the size of its class.
        x1 = std::max(x1, p.x + (p.width > 0 ? p.width : def->width));
        y1 = std::max(y1, p.y + (p.height > 0 ? p.height : def->height));
    }
    return onScreen(element, x0, y0, x1 - x0, y1 - y0);
}

// The dealt grid lies on the table's felt, not over its wooden rim, in every
// state a card passes through (face down, turning, glowing, at rest) and on
// every table colour, at any size of the display (the page is scaled whole).
class CardsOnTheFelt : public CardsBonusTest,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CardsOnTheFelt, EveryCardInEveryStateLiesInsideTheFelt) {
    const auto [width, height] = GetParam();
    // One ticket of each kind, since every pass of the loop below uses one up.
    open(sideRecord(10000, 20000, 1, 1, 1), width, height);
    tapOn("bonus_btn_mc");
    ASSERT_NE(cardsBonus(), nullptr);
    for (const char* ticket : {"bronze_btn_mc", "silver_btn_mc", "gold_btn_mc"}) {
        SCOPED_TRACE(ticket);
        dealWith(ticket);
        ASSERT_EQ(cardsBonus()->currentShowCardIndex(), CardsBonus::kCardCount);
        const DisplayObject& table = at("cards_background_mc");
        // Looked up anew for every ticket, after the deal, because the table changes its frame
        // with the ticket: bronze shows frame 2 and gold frame 4.
        const auto& pictures = table.classDef()->frames[table.currentFrame() - 1].pictures;
        const auto felt = std::find_if(pictures.begin(), pictures.end(), [](const PictureDef& p) {
            return p.svgKey == "cb_table_felt";
        });
        ASSERT_NE(felt, pictures.end())
            << "the table's state " << table.currentFrame() << " has no felt";
        const ScreenBox feltBox = onScreen(table, felt->x, felt->y, felt->width, felt->height);
        for (int card = 0; card < CardsBonus::kCardCount; ++card) {
            DisplayObject& c = at(cardPath(card));
            // Steps the card through its frames by hand, so that states which pass quickly in play
            // are measured as well.
            for (int state = 1; state <= c.totalFrames(); ++state) {
                c.gotoAndStop(state);
                const ScreenBox drawn = drawnOnScreen(c);
                EXPECT_TRUE(feltBox.holds(drawn))
                    << "card " << card << " in state " << state << " covers " << drawn
                    << ", the felt " << feltBox;
            }
        }
        // Take the win and come back to the ticket choice for the next ticket.
        pickAndReveal(0);
        tapOn("message_mc/close_mc");
        // Long enough for the win to be counted up and the message to close; a further ticket can
        // be played only from the ticket choice.
        loop.advance(10000);
        ASSERT_EQ(cardsBonus()->gameStatus(), CardsBonus::kStatusChooseTicket);
    }
}

// Covers 16:9, 4:3 and 20:9, and with 320 x 180 a quarter of the first size, where rounding of the
// scale weighs most.
INSTANTIATE_TEST_SUITE_P(DisplaySizes, CardsOnTheFelt,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768},
                                           std::pair{2400, 1080}, std::pair{320, 180}));

TEST_F(CardsBonusTest, CreationShowsTicketsMultipliersAndLanguageWithButtonsDark) {
    device.language = "de";
    CardsBonus& bonus = openBonus(sideRecord(10000, 20000, 0, 2, 0));
    EXPECT_EQ(bonus.gameStatus(), CardsBonus::kStatusChooseTicket);
    // Indices 0 and 3 to 6 are on while a ticket is chosen. The mask changes with the state of the
    // page; the one for picking a card is checked further down.
    EXPECT_EQ(host->inputInterface().mask(),
              (std::vector<int>{1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(host->inputInterface().buttonsOn()) << "the ten control buttons stay dark";
    EXPECT_EQ(terminal().gameId, 0);
    for (const char* title : {"back_btn_mc/back_to_lobby_text", "tickets_titles_text", "chips_text",
                              "message_mc/win_text", "free_lbl_mc/labels_offline_text"})
        EXPECT_EQ(frameOf(title), 3) << title;
    EXPECT_EQ(frameOf("bronze_lbl_mc"), CardsBonus::kStockEmpty);
    EXPECT_EQ(frameOf("silver_lbl_mc"), CardsBonus::kStockAvailable);
    EXPECT_EQ(frameOf("gold_lbl_mc"), CardsBonus::kStockEmpty);
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelOffline) << "the clock has no time";
    EXPECT_EQ(textOf("multipliers_mc/bronze_txt"), "25");
    EXPECT_EQ(textOf("multipliers_mc/silver_txt"), "50");
    EXPECT_EQ(textOf("multipliers_mc/gold_txt"), "150");
    EXPECT_FALSE(at("message_mc").visible());
    EXPECT_EQ(frameOf("cards_background_mc"), 1);
    EXPECT_EQ(frameOf("multipliers_mc/background_mc"), 1);
    EXPECT_EQ(textOf("balance_txt"), "1000");
    EXPECT_EQ(bonus.currentShowCardIndex(), 0);
}

TEST_F(CardsBonusTest, BalanceWritesAFractionOut) {
    openBonus(sideRecord(10005));
    EXPECT_EQ(textOf("balance_txt"), "1000.5");
    // This is the largest int, 2147483647 credits, as chips. Its ten digits must come out in full,
    // neither rounded nor in exponent form.
    EXPECT_EQ(CardsBonus::chipsText(214748364.7), "214748364.7");
}

TEST_F(CardsBonusTest, FreeTicketReadyPicking125CreditsStoresTheTimeAndStartsTheCountdown) {
    // The last free ticket lies exactly 14400 seconds back, the whole waiting time of four hours,
    // so this also checks that the ticket is ready at the limit itself.
    open(sideRecord(10000, 20000, 0, 0, 0, static_cast<long long>(kNow) - 14400));
    // Set before the bonus button is tapped, so that the page is created with a time and shows the
    // free ticket as ready at once.
    clock().time = kNow;
    tapOn("bonus_btn_mc");
    ASSERT_NE(cardsBonus(), nullptr);
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelReady);
    const double budget = terminal().maxWin;

    dealWith("free_btn_mc");
    ASSERT_EQ(cardsBonus()->gameStatus(), CardsBonus::kStatusPickCard);
    // Read after the deal, during which the clock has counted on, and before the pick, whose
    // second is the one to be stored.
    const double pickTime = clock().time;
    saves.clear();
    pickAndReveal(cardOf(125));

    // A free ticket multiplies by nothing: 125 chips are 1250 credits, and the stored balance
    // becomes 11250.
    EXPECT_EQ(terminal().credits(), 10000 + 125 * 10);
    EXPECT_EQ(terminal().maxWin, budget) << "the card win is credited outside the budget";
    EXPECT_EQ(terminal().cardsBonusProperties.lastFreeTicketTime(),
              static_cast<long long>(pickTime));
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(storedCredits(), 11250);
    EXPECT_EQ(textOf("message_mc/win_txt"), "125");
    EXPECT_TRUE(at("message_mc").visible());
    EXPECT_EQ(cardsBonus()->gameStatus(), CardsBonus::kStatusWinShown);
    EXPECT_EQ(textOf("balance_txt"), "1000") << "the balance leaves out the win not yet taken";

    // The clock has counted on since the pick.
    const double elapsed = clock().time - pickTime;
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelCountdown);
    EXPECT_EQ(textOf("free_lbl_mc/time_txt"), Common::secToString(14400 - elapsed));
    EXPECT_EQ(frameOf("cards_background_mc"), 1) << "the free ticket's table is the plain one";
}

TEST_F(CardsBonusTest, TheNextTickAfterAFreePickShowsThreeFiftyNineFiftyNine) {
    open(sideRecord(10000, 20000, 0, 0, 0, static_cast<long long>(kNow) - 20000));
    clock().time = kNow;
    tapOn("bonus_btn_mc");
    dealWith("free_btn_mc");
    // The pick lands just after a tick: the next tick is a second later.
    loop.advance(1000 - loop.now() % 1000);
    tapOn(cardPath(0));
    EXPECT_EQ(terminal().cardsBonusProperties.lastFreeTicketTime(),
              static_cast<long long>(clock().time));
    // One tick after the pick, 14400 - 1 = 14399 seconds remain, which is 3:59:59.
    loop.advance(1000);
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelCountdown);
    EXPECT_EQ(textOf("free_lbl_mc/time_txt"), "3:59:59");
}

TEST_F(CardsBonusTest, BronzeStockOnePicking1000) {
    openBonus(sideRecord(10000, 20000, 1, 0, 0));
    dealWith("bronze_btn_mc");
    EXPECT_EQ(frameOf("cards_background_mc"), 2);
    EXPECT_EQ(frameOf("multipliers_mc/background_mc"), 2);
    // Dropped here so that the count below covers the pick alone.
    saves.clear();
    pickAndReveal(cardOf(1000));

    EXPECT_EQ(textOf("message_mc/win_txt"), "1000 x 25 = 25000");
    EXPECT_EQ(cardsBonus()->currentWin(), 25000);
    // 1000 times the bronze multiplier 25 is 25000 chips or 250000 credits; with the 10000 from
    // before, the record holds 260000.
    EXPECT_EQ(terminal().credits(), 10000 + 25000 * 10);
    EXPECT_EQ(terminal().cardsBonusProperties.bronzeTicketsCount, 0);
    EXPECT_EQ(frameOf("bronze_lbl_mc"), CardsBonus::kStockEmpty);
    // One save carries both: the credits and the used ticket.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(storedCredits(), 260000);
    // The field lists the bronze, silver and gold tickets and then the time of the last free
    // ticket, which is still -1 because no free ticket was picked.
    EXPECT_EQ(storedField(3), "0,0,0,-1");
}

TEST_F(CardsBonusTest, EachKindInStockSaysHowManyAreLeft) {
    openBonus(sideRecord(10000, 20000, 3, 0, 12));
    EXPECT_EQ(textOf("bronze_lbl_mc/stock_txt"), "PLAY · 3 LEFT");
    EXPECT_EQ(frameOf("silver_lbl_mc"), CardsBonus::kStockEmpty);
    EXPECT_EQ(textOf("gold_lbl_mc/stock_txt"), "PLAY · 12 LEFT");
    dealWith("bronze_btn_mc");
    pickAndReveal(0);
    EXPECT_EQ(textOf("bronze_lbl_mc/stock_txt"), "PLAY · 2 LEFT") << "the played ticket is gone";
}

TEST_F(CardsBonusTest, ClockNotSynchronisedKeepsTheFreeTicketOfflineButStocksPlay) {
    CardsBonus& bonus = openBonus(sideRecord(10000, 20000, 0, 0, 1));
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelOffline);
    EXPECT_EQ(bonus.freeTicketTime(), CardsBonusProperties::kFreeTicketOffline);
    // The free ticket can be asked for by its button and by its control index; both must be
    // refused while the clock has no time.
    tapOn("free_btn_mc");
    host->inputInterface().ctrlInput(CardsBonus::kIndexFree);
    EXPECT_EQ(bonus.gameStatus(), CardsBonus::kStatusChooseTicket) << "the free ticket is offline";
    EXPECT_FALSE(host->intervalsHolder().hasInterval("ShowCard"));
    tapOn("silver_btn_mc");
    EXPECT_EQ(bonus.gameStatus(), CardsBonus::kStatusChooseTicket) << "no silver ticket in stock";
    EXPECT_TRUE(at("earn_free_text").visible()) << "the table says where the tickets come from";
    EXPECT_TRUE(at("earn_stock_text").visible());
    EXPECT_TRUE(at("earn_stock_giver_text").visible());

    tapOn("gold_btn_mc");
    // The page is busy from the tap until the last card is down, so no second ticket can be
    // started during the deal.
    EXPECT_EQ(bonus.gameStatus(), CardsBonus::kStatusBusy);
    EXPECT_FALSE(at("earn_free_text").visible()) << "the cards take the table";
    EXPECT_FALSE(at("earn_stock_text").visible());
    EXPECT_FALSE(at("earn_stock_giver_text").visible());
    EXPECT_EQ(frameOf("cards_background_mc"), 4);
    loop.advance(CardsBonus::kShowCardMs * 17);
    EXPECT_EQ(bonus.gameStatus(), CardsBonus::kStatusPickCard);
}

TEST_F(CardsBonusTest, WithNoTicketToPlayTheTableSaysWhatTheTicketsWaitFor) {
    enum class Free { ClockDown, Ready, CountingDown };
    enum class Hint { Choose, WaitForTheClock, WaitForTheFreeTicket };
    struct Case {
        Free free;
        int bronze, gold;
        Hint hint;
    };
    const Case cases[] = {
        {Free::ClockDown, 0, 0, Hint::WaitForTheClock},
        {Free::ClockDown, 1, 0, Hint::Choose},
        {Free::ClockDown, 0, 1, Hint::Choose},
        {Free::Ready, 0, 0, Hint::Choose},
        {Free::CountingDown, 0, 0, Hint::WaitForTheFreeTicket},
        {Free::CountingDown, 0, 1, Hint::Choose},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: 201 is CountingDown with no
        // bronze and one gold ticket.
        SCOPED_TRACE(static_cast<int>(c.free) * 100 + c.bronze * 10 + c.gold);
        // 14400 seconds back makes the free ticket ready, while 60 back leaves 14340 to wait. The
        // ClockDown cases use the 60 as well, but without a time the ticket stays offline.
        const long long last = c.free == Free::Ready ? static_cast<long long>(kNow) - 14400
                                                     : static_cast<long long>(kNow) - 60;
        open(sideRecord(10000, 20000, c.bronze, 0, c.gold, last));
        if (c.free != Free::ClockDown) clock().time = kNow;
        tapOn("bonus_btn_mc");
        ASSERT_NE(cardsBonus(), nullptr);
        // Exactly one of the three texts is visible in each case. A ticket in stock is enough for
        // the first, whatever the free ticket is doing.
        EXPECT_EQ(at("choose_ticket_text").visible(), c.hint == Hint::Choose);
        EXPECT_EQ(at("wait_ticket_text").visible(), c.hint == Hint::WaitForTheClock);
        EXPECT_EQ(at("next_free_ticket_text").visible(), c.hint == Hint::WaitForTheFreeTicket);
        // The host and the timer outlive the loop body, so both are put back before the next case
        // opens its own record.
        host.reset();
        SyncTimer::resetForTests();
    }
}

TEST_F(CardsBonusTest, AFreshRecordStoresTheFirstSynchronisedSecondThenCountsDown) {
    CardsBonus& bonus = openBonus(sideRecord(10000));
    saves.clear();
    // The record has no free ticket time yet. One second before kNow, the next tick brings the
    // clock to kNow, and that is the time stored.
    clock().time = kNow - 1;
    loop.advance(1000);  // the clock counts to kNow and calls the page
    EXPECT_EQ(terminal().cardsBonusProperties.lastFreeTicketTime(), static_cast<long long>(kNow));
    EXPECT_EQ(saves.size(), 1u) << "storing the time saves the record";
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelOffline) << "offline for that second";
    loop.advance(1000);
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelCountdown);
    EXPECT_EQ(textOf("free_lbl_mc/time_txt"), "3:59:59");
    EXPECT_EQ(bonus.freeTicketTime(), 14399);
    // The lobby, built afresh, agrees.
    tapOn("back_btn_mc");
    ASSERT_NE(lobby(), nullptr);
    EXPECT_EQ(frameOf("bonus_btn_mc"), GameSelectorMc::kBonusCountdown);
    EXPECT_EQ(at("bonus_btn_mc").child("time_txt")->text(), "3:59:59");
}

TEST_F(CardsBonusTest, AStoredTimeInTheFutureRestartsTheWait) {
    // Taken as it stands, a time 500 seconds ahead would mean a wait of 14900 seconds, more than
    // the full interval. The page stores the present time instead, already when it is created.
    open(sideRecord(10000, 20000, 0, 0, 0, static_cast<long long>(kNow) + 500));
    clock().time = kNow;
    tapOn("bonus_btn_mc");
    EXPECT_EQ(terminal().cardsBonusProperties.lastFreeTicketTime(), static_cast<long long>(kNow));
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelOffline);
    loop.advance(1000);
    EXPECT_EQ(textOf("free_lbl_mc/time_txt"), "3:59:59");
}

TEST_F(CardsBonusTest, TakingA1000WinCountsUpByANinthAndSwitchesToTheFastSoundAtStepTwenty) {
    // A last time of 1 is long past, so the free ticket is ready. A stored 0 is treated
    // differently: it starts a new wait, as the test of the dropped clock shows.
    open(sideRecord(10000, 20000, 0, 0, 0, 1));
    clock().time = kNow;
    tapOn("bonus_btn_mc");
    dealWith("free_btn_mc");
    pickAndReveal(cardOf(1000));
    ASSERT_EQ(cardsBonus()->currentWin(), 1000);
    const int credits = terminal().credits();
    saves.clear();

    tapOn("message_mc/close_mc");
    EXPECT_EQ(cardsBonus()->gameStatus(), CardsBonus::kStatusBusy);
    EXPECT_TRUE(host->inputInterface().blockingNames().count("CardsBonusTakeWin"));
    EXPECT_TRUE(audio.isPlayingClip("SoundTakeSlow"));
    std::vector<int> steps;
    int previous = 1000;
    int fastAt = 0;
    // The count needs 46 ticks, one that shows the whole win and 45 that each show a step; 60
    // keeps the loop finite if the interval never ends.
    for (int tick = 1; tick <= 60 && host->intervalsHolder().hasInterval("CardsBonusTakeWin");
         ++tick) {
        loop.advance(40);
        const int left = std::stoi(textOf("message_mc/win_txt"));
        // The balance shows the credits before the win plus what has been counted.
        EXPECT_EQ(std::stoi(textOf("balance_txt")) + left, credits / 10) << "tick " << tick;
        if (left != previous) steps.push_back(previous - left);
        previous = left;
        if (fastAt == 0 && audio.isPlayingClip("SoundTakeFast")) fastAt = tick;
    }
    // The first tick shows the whole win; each later one the step before it.
    ASSERT_GE(steps.size(), 3u);
    // Each step is a ninth of what is left, rounded up: 1000 gives 112, the remaining 888 gives
    // 99, and 789 gives 88. Rounding up keeps the step at 1 or more, so the count reaches 0.
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 3), (std::vector<int>{112, 99, 88}));
    EXPECT_EQ(steps.size(), 45u);
    // The display runs one step behind the count, so tick 20 still shows 104 left while the count
    // has already gone from 896 to 908.
    EXPECT_EQ(fastAt, 20) << "the twentieth step brings the count to 908, past 90 %";
    EXPECT_EQ(textOf("message_mc/win_txt"), "0");
    EXPECT_EQ(textOf("balance_txt"), std::to_string(credits / 10));
    EXPECT_TRUE(saves.empty()) << "the win was credited at the pick; taking it moves nothing";
    EXPECT_FALSE(audio.isPlayingClip("SoundTakeFast"));

    // The loop above stops at the tick that ends the count, and the message stays for the timeout
    // from there: still visible one millisecond before, gone on the last.
    loop.advance(CardsBonus::hideMessageTimeout - 1);
    EXPECT_TRUE(at("message_mc").visible());
    loop.advance(1);
    EXPECT_EQ(cardsBonus()->gameStatus(), CardsBonus::kStatusChooseTicket);
    EXPECT_FALSE(at("message_mc").visible());
    EXPECT_EQ(cardsBonus()->currentShowCardIndex(), 0);
    EXPECT_TRUE(at("cards_layer_mc").children().empty());
    EXPECT_EQ(frameOf("cards_background_mc"), 1);
}

TEST_F(CardsBonusTest, GambleFromTheMessageAndCollectOpensAFreshCardPick) {
    openBonus(sideRecord(10000, 20000, 0, 1, 0));
    dealWith("silver_btn_mc");
    pickAndReveal(cardOf(200));
    const int win = cardsBonus()->currentWin();
    // 200 times the silver multiplier 50 makes 10000 chips, which the gamble below receives as its
    // stake.
    ASSERT_EQ(win, 200 * 50);
    const int credits = terminal().credits();
    tapOn("message_mc/double_mc");
    GambleBonus* g = gamble();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->win(), win) << "the card win is the stake";
    EXPECT_EQ(g->fromPage(), GambleBonus::cardsBonusPage);
    EXPECT_EQ(g->gameStatus(), GambleBonus::kStatusWaiting) << "no opening count-up from here";
    EXPECT_EQ(terminal().credits(), credits) << "the stake is in the credits already";

    tapOn("collect_btn");
    // Runs until the gamble page is gone, for at most 40 seconds of loop time. The pointer g must
    // not be used after that.
    for (int tick = 0; tick < 1000 && gamble(); ++tick) loop.advance(40);
    CardsBonus* fresh = cardsBonus();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameStatus(), CardsBonus::kStatusChooseTicket);
    EXPECT_EQ(fresh->currentShowCardIndex(), 0);
    EXPECT_FALSE(at("message_mc").visible());
    // Collecting without a gamble step leaves the credits alone, since the win was credited at the
    // pick; adding it here would pay it twice.
    EXPECT_EQ(terminal().credits(), credits);
    EXPECT_EQ(textOf("balance_txt"), std::to_string(credits / 10));
    EXPECT_EQ(frameOf("silver_lbl_mc"), CardsBonus::kStockEmpty);
}

TEST_F(CardsBonusTest, TheClockDroppingToZeroLeavesAReadyFreeTicketPlayable) {
    open(sideRecord(10000, 20000, 0, 0, 0, static_cast<long long>(kNow) - 15000));
    clock().time = kNow;
    tapOn("bonus_btn_mc");
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelReady);
    clock().onActivate();  // the application came back to the front: the clock drops its time
    ASSERT_EQ(clock().time, 0);
    loop.advance(3000);
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelReady) << "no update without a time";

    dealWith("free_btn_mc");
    ASSERT_EQ(cardsBonus()->gameStatus(), CardsBonus::kStatusPickCard);
    tapOn(cardPath(3));
    // Without a clock time the pick stores 0, and the ticket counts as used all the same.
    EXPECT_EQ(terminal().cardsBonusProperties.lastFreeTicketTime(), 0);
    EXPECT_EQ(storedField(3), "0,0,0,0");

    // Synchronised again: the first counted second stores the time, the next counts down
    // the full interval.
    ASSERT_TRUE(http.respondLast(std::to_string(static_cast<long long>(kNow) + 100)));
    loop.advance(1000 - loop.now() % 1000);
    EXPECT_EQ(terminal().cardsBonusProperties.lastFreeTicketTime(),
              static_cast<long long>(kNow) + 101);
    EXPECT_EQ(frameOf("free_lbl_mc"), CardsBonus::kFreeLabelOffline);
    loop.advance(1000);
    EXPECT_EQ(textOf("free_lbl_mc/time_txt"), "3:59:59");
}

TEST_F(CardsBonusTest, CardsSendTheirIndexOnlyWhileACardIsToBePicked) {
    CardsBonus& bonus = openBonus(sideRecord(10000, 20000, 2, 0, 0));
    tapOn("bronze_btn_mc");
    // Far enough for card 0 to lie on the table and be tapped, but still in the middle of the
    // deal. The 13 intervals further down complete the usual 17.
    loop.advance(CardsBonus::kShowCardMs * 4);
    ASSERT_GE(bonus.currentShowCardIndex(), 1);
    tapOn(cardPath(0));
    EXPECT_EQ(bonus.selectedCardIndex(), -1) << "no pick while the cards are dealt";
    loop.advance(CardsBonus::kShowCardMs * 13);
    ASSERT_EQ(bonus.gameStatus(), CardsBonus::kStatusPickCard);
    // Indices 2, 10 and 12 are off. The other seventeen are on, one more than the sixteen cards
    // need.
    EXPECT_EQ(host->inputInterface().mask(),
              (std::vector<int>{1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1}));
    // Indices that carry no card do nothing.
    for (int index : {2, 10, 12}) host->inputInterface().ctrlInput(index);
    EXPECT_EQ(bonus.gameStatus(), CardsBonus::kStatusPickCard);
    // A card is reached by its index too: index 14 is card 5.
    host->inputInterface().ctrlInput(14);
    EXPECT_EQ(bonus.selectedCardIndex(), 5);
    loop.advance(CardsBonus::kShowWinMs + 1000);
    ASSERT_EQ(bonus.gameStatus(), CardsBonus::kStatusWinShown);

    // Card 11 is bound to index 8 and card 15 to index 7: a click reaching them
    // while the win is shown (the message covers most of the table) must not
    // gamble or take the win.
    for (int card : {11, 15}) {
        PointerEvent click;
        click.type = PointerEventType::Click;
        // Sent straight to the card, because a tap at its place could land on the message lying
        // over it.
        DisplayObject::dispatch(&at(cardPath(card)), click);
    }
    // Lets a page change that the clicks might have queued take place before the page is compared
    // by its address.
    loop.runPending();
    EXPECT_EQ(cardsBonus(), &bonus);
    EXPECT_EQ(bonus.gameStatus(), CardsBonus::kStatusWinShown);
    EXPECT_FALSE(host->intervalsHolder().hasInterval("CardsBonusTakeWin"));
    // Nor does the back button or a ticket lead anywhere now.
    tapOn("back_btn_mc");
    tapOn("bronze_btn_mc");
    EXPECT_EQ(cardsBonus(), &bonus);
    // Two tickets less the one played: the tap on the bronze button while the win was shown must
    // not use up the second.
    EXPECT_EQ(terminal().cardsBonusProperties.bronzeTicketsCount, 1);
}

TEST_F(CardsBonusTest, TheBackButtonLeadsToTheLobbyFromTheTicketChoice) {
    openBonus(sideRecord(10000));
    tapOn("back_btn_mc");
    ASSERT_NE(lobby(), nullptr);
    EXPECT_FALSE(host->inputInterface().buttonsOn());
}

TEST_F(CardsBonusTest, APickOnABalanceAtItsBoundStillSavesTheUsedTicket) {
    // The balance is 647 credits below the largest int. With the gold multiplier of 150, a card of
    // even one chip brings 1500 credits, so the sum stops at the bound.
    openBonus(sideRecord(2147483000, 20000, 0, 0, 3));
    dealWith("gold_btn_mc");
    saves.clear();
    tapOn(cardPath(0));
    EXPECT_EQ(terminal().credits(), 2147483647);
    // The ticket must be saved as used even when the credits cannot take the whole win; otherwise
    // it could be played again after a restart.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(storedField(3), "0,0,2,-1");
}

}  // namespace
}  // namespace corvana::test
