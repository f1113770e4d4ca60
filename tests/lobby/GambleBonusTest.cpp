// The stand-alone gamble on the real host: the all-in opening, colour and
// suit steps with what they move in the account, collect, the origins, and a
// long run that checks every step's money.

#include <cmath>
#include <string>
#include <vector>

#include "SidePagesFixture.h"
#include "games/nineline/KalimboGame.h"
#include "shell/PlayerTexts.h"

namespace corvana::test {
namespace {

// Drives the gamble page by taps, scripted random draws and simulated time, then reads the result
// from the page texts, the terminal's account and the saved record. Amounts on the page are in
// chips, while credits and maxWin are in units, 10 units to a chip in these records. Two helpers
// open the page, one through the lobby's all-in button and one directly with a stake. The order of
// calls matters: an all-in must finish its opening count before a button acts, and after a won
// step the pause must run out before the next choice counts.
class GambleBonusTest : public SidePagesFixture {
protected:
    // The lobby on that record, then all in.
    GambleBonus& allIn(const std::string& rec) {
        open(rec);
        tapOn("allin_mc");
        // A gtest ASSERT cannot be used in a function that returns a value, so a failed opening
        // throws here instead of dereferencing a null page below.
        if (!gamble()) throw std::runtime_error("all in did not open the gamble");
        return *gamble();
    }
    // The gamble on `stake` chips as the card-pick bonus opens it.
    GambleBonus& fromCardPick(const std::string& rec, int stake) {
        open(rec);
        host->initGambleBonus(stake, GambleBonus::cardsBonusPage);
        // The page is only fetched after the loop's pending work has run, so that the switch to it
        // is complete.
        loop.runPending();
        return *gamble();
    }
    // Lets the opening count-up run to its end.
    void finishOpening() { loop.advance(40 * 80); }
    // Frames of the four history icons, card_icon_0 first. A frame here is the suit number plus 1,
    // whereas card_mc shows a suit at its number plus 2.
    std::vector<int> icons() const {
        std::vector<int> states;
        for (int i = 0; i < 4; ++i) states.push_back(frameOf("card_icon_" + std::to_string(i)));
        return states;
    }
};

TEST_F(GambleBonusTest, AllInWith1000ChipsMovesTheWholeBalanceIntoTheAmount) {
    GambleBonus& g = allIn(sideRecord(10000));
    EXPECT_EQ(g.win(), 1000);
    EXPECT_EQ(g.fromPage(), GambleBonus::mainPage);
    EXPECT_EQ(g.gameStatus(), GambleBonus::kStatusBusy);
    EXPECT_FALSE(host->inputInterface().buttonsOn());
    EXPECT_EQ(frameOf("card_mc"), GambleBonus::kCardBackState);
    for (const char* mark : {"select_red_mc", "select_black_mc", "select_diamonds_mc",
                             "select_hearts_mc", "select_clubs_mc", "select_spades_mc"})
        EXPECT_FALSE(at(mark).visible()) << mark;
    EXPECT_EQ(textOf("gamble_amount_txt"), "");
    EXPECT_TRUE(host->inputInterface().blockingNames().count("GambleBonusShowAllIn"));
    EXPECT_EQ(textOf("result_txt"), "YOUR CHIPS GO TO THE STAKE: PLEASE WAIT")
        << "the count-over says why nothing can be chosen yet";

    // Collects how much the amount grows at each tick of the count. Ticks that leave the amount
    // unchanged are not recorded, so the size of this list is the number of real moves.
    std::vector<int> steps;
    int previous = 0;
    while (host->intervalsHolder().hasInterval("GambleBonusShowAllIn")) {
        loop.advance(40);
        const int amount = std::stoi(textOf("gamble_amount_txt"));
        EXPECT_EQ(std::stoi(textOf("balance_txt")) + amount, 1000) << "the chips only move";
        EXPECT_EQ(textOf("double_win_txt"), std::to_string(2 * amount));
        EXPECT_EQ(textOf("quadruple_win_txt"), std::to_string(4 * amount));
        if (amount != previous) steps.push_back(amount - previous);
        previous = amount;
    }
    ASSERT_GE(steps.size(), 3u);
    // The expected moves fit a ninth of the chips still to go, rounded up: 1000 / 9 gives 112,
    // then 888 / 9 gives 99, then 789 / 9 gives 88. Carried on to zero, that rule takes exactly
    // the 45 moves checked next, the last eight being single chips.
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 3), (std::vector<int>{112, 99, 88}));
    EXPECT_EQ(steps.size(), 45u);
    EXPECT_EQ(g.gameStatus(), GambleBonus::kStatusWaiting);
    EXPECT_EQ(textOf("gamble_amount_txt"), "1000");
    EXPECT_EQ(textOf("double_win_txt"), "2000");
    EXPECT_EQ(textOf("quadruple_win_txt"), "4000");
    EXPECT_EQ(textOf("balance_txt"), "0");
    EXPECT_EQ(textOf("result_txt"), "");
    EXPECT_TRUE(audio.isPlayingClip("SoundDrumroll"));
    EXPECT_EQ(host->inputInterface().mask(),
              (std::vector<int>{1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(terminal().credits(), 10000) << "opening moves nothing in the account";
}

// Colour, stake 100, denomination 10, maxWin 5000: within the budget, so r is
// drawn against 65.
TEST_F(GambleBonusTest, ColourStake100WinsAt64AndLosesAt65) {
    // One step on 1000 units. A win adds the stake to the credits and takes it from maxWin (11000
    // and 4000). A loss takes it from the credits and returns 95 percent of it to maxWin (9000 and
    // 5000 + 950 = 5950).
    struct Case {
        int r;
        bool won;
        int credits;
        double maxWin;
        std::string closedTo;
    };
    for (const Case& c : {Case{64, true, 11000, 4000, ""}, Case{65, false, 9000, 5950, "cards"}}) {
        GambleBonus& g = fromCardPick(sideRecord(10000, 5000, 0, 0, 0, -1, 4), 100);
        ScriptedDraws scripted;
        // The first draw decides the step, the second picks which of the two suits of the
        // resulting colour is shown. 0.75 falls in the upper half, so it selects the second one:
        // hearts for red, spades for black.
        scripted.give({ScriptedDraws::r(c.r), 0.75});
        // Taken before the tap because it must not change. In chips, the credits less the amount
        // at stake stay the same: 1000 - 100 before, 1100 - 200 after a win and 900 - 0 after a
        // loss are all 900.
        const std::string balance = textOf("balance_txt");
        // Empties what opening the page may have stored, so that the single save counted below
        // belongs to the step.
        saves.clear();
        tapOn("red_btn");
        EXPECT_EQ(scripted.left(), 0u) << "r " << c.r;
        EXPECT_EQ(terminal().credits(), c.credits) << "r " << c.r;
        EXPECT_EQ(terminal().maxWin, c.maxWin) << "r " << c.r;
        ASSERT_EQ(saves.size(), 1u) << "the step saves at once";
        EXPECT_EQ(storedCredits(), c.credits);
        EXPECT_EQ(storedField(2), record::formatReal(c.maxWin));
        EXPECT_EQ(storedField(6), "4") << "a gamble from the card-pick leaves the counter";
        EXPECT_EQ(g.win(), c.won ? 200 : 0);
        EXPECT_EQ(textOf("gamble_amount_txt"), c.won ? "200" : "0");
        EXPECT_EQ(textOf("quadruple_win_txt"), c.won ? "800" : "0");
        EXPECT_EQ(textOf("balance_txt"), balance) << "the amount and the credits move together";
        // Red won shows hearts (the second red suit); lost shows spades.
        EXPECT_EQ(frameOf("card_mc"), c.won ? 1 + 2 : 3 + 2);
        EXPECT_TRUE(at("select_red_mc").visible());
        EXPECT_FALSE(at("select_black_mc").visible());
        EXPECT_EQ(audio.isPlayingClip("SoundGambleWin1"), c.won);
        EXPECT_EQ(g.gameStatus(), GambleBonus::kStatusBusy);
        // The step is said in words; after a loss nothing is left to collect.
        EXPECT_EQ(textOf("result_txt"),
                  c.won ? "RIGHT! THE AMOUNT AT STAKE IS NOW 200" : "WRONG: 100 LOST");
        EXPECT_EQ(at("collect_btn").visible(), c.won);

        loop.advance(GambleBonus::waitContinueGambleTimeout);
        if (c.won) {
            // Only a won step keeps the same page, and this must hold before g is read again. In
            // the lost case the page has closed, so the check goes through the host and leaves g
            // alone.
            ASSERT_EQ(gamble(), &g);
            EXPECT_EQ(g.gameStatus(), GambleBonus::kStatusWaiting);
            EXPECT_EQ(frameOf("card_mc"), GambleBonus::kCardBackState);
            EXPECT_FALSE(at("select_red_mc").visible());
        } else {
            EXPECT_NE(cardsBonus(), nullptr) << "a lost step closes the page";
        }
        // Each case starts from its own record and host. The reference g belongs to this host and
        // must not be used past this point.
        host.reset();
        SyncTimer::resetForTests();
    }
}

// A suit step needs a budget of three times the stake: 10 chips are 100 units, so 300 are needed
// and 299 fall one short. The step is then lost without a draw for the result, and the stake is
// still booked as in an ordinary loss: 100 off the credits, 95 onto maxWin.
TEST_F(GambleBonusTest, SuitStake10WithMaxWin299IsLostWithoutADraw) {
    fromCardPick(sideRecord(10000, 299), 10);
    ScriptedDraws scripted;
    // 0.1 picks the first of the three suits other than hearts, which is suit 0.
    scripted.give({0.1});  // only the suit shown is drawn
    tapOn("hearts_btn");
    EXPECT_EQ(scripted.left(), 0u);
    EXPECT_EQ(frameOf("card_mc"), 0 + 2) << "another suit than hearts: diamonds";
    EXPECT_TRUE(at("select_hearts_mc").visible());
    EXPECT_EQ(terminal().credits(), 9900);
    EXPECT_EQ(terminal().maxWin, 299 + 95);
    loop.advance(GambleBonus::waitContinueGambleTimeout);
    EXPECT_NE(cardsBonus(), nullptr);
}

// Pins the boundary as inclusive: 1000 chips are exactly 10000 units and still win at r 64, while
// 1001 chips (10010 units) lose at 64 but win at 47. The budget of 1e6 covers either stake, so the
// draw alone decides.
TEST_F(GambleBonusTest, AStakeOfExactlyTenThousandUnitsPlaysAtTheLowOdds) {
    struct Case {
        int stake;
        int r;
        bool won;
    };
    for (const Case& c : {Case{1000, 64, true}, Case{1001, 64, false}, Case{1001, 47, true}}) {
        GambleBonus& g = fromCardPick(sideRecord(100000, 1e6), c.stake);
        ScriptedDraws scripted;
        scripted.give({ScriptedDraws::r(c.r), 0.25});
        tapOn("black_btn");
        EXPECT_EQ(g.win(), c.won ? 2 * c.stake : 0) << c.stake << " at r " << c.r;
        host.reset();
        SyncTimer::resetForTests();
    }
}

TEST_F(GambleBonusTest, TheAllInCounterFollowsAllInStepsOnly) {
    // The last argument is the counter the record starts with, here 2, so a won all-in step must
    // bring it to 3 and a lost one back to 0.
    allIn(sideRecord(10000, 1e6, 0, 0, 0, -1, 2));
    finishOpening();
    ScriptedDraws scripted;
    scripted.give({ScriptedDraws::r(10), 0.25});
    tapOn("black_btn");
    EXPECT_EQ(terminal().allinCounter, 3);
    EXPECT_EQ(storedField(6), "3");
    // Without this pause the next tap would be ignored, because the page is still busy showing the
    // result.
    loop.advance(GambleBonus::waitContinueGambleTimeout);
    scripted.give({ScriptedDraws::r(90), 0.25});
    tapOn("red_btn");
    EXPECT_EQ(terminal().allinCounter, 0);
    EXPECT_EQ(storedField(6), "0");
    loop.advance(GambleBonus::waitContinueGambleTimeout);
    EXPECT_NE(lobby(), nullptr) << "a lost all-in returns to the lobby";
    // The lobby opens on 0; the host's message box still says what the all in lost, until
    // a touch on it (or three seconds).
    EXPECT_TRUE(host->messageBox().visible());
    EXPECT_EQ(host->messageBox().find("message_txt")->text(), "WRONG: 2000 LOST");
    tap(host->messageBox());
    EXPECT_FALSE(host->messageBox().visible());

    host->initGambleBonus(100, GambleBonus::cardsBonusPage);
    scripted.give({ScriptedDraws::r(10), 0.25});
    tapOn("black_btn");
    EXPECT_EQ(terminal().allinCounter, 0) << "a card-pick gamble leaves it";
}

// The record already holds the maximum, so a won step that would normally add one must leave both
// the live and the stored counter where they are.
TEST_F(GambleBonusTest, TheAllInCounterStopsAtItsLargestValue) {
    allIn(sideRecord(10000, 1e6, 0, 0, 0, -1, GambleBonus::kMaxAllinCounter));
    finishOpening();
    ScriptedDraws scripted;
    scripted.give({ScriptedDraws::r(10), 0.25});
    tapOn("black_btn");  // won
    EXPECT_EQ(terminal().allinCounter, GambleBonus::kMaxAllinCounter);
    EXPECT_EQ(storedField(6), std::to_string(GambleBonus::kMaxAllinCounter));
}

TEST_F(GambleBonusTest, TheHistoryHoldsFourSuitsNewestFirst) {
    fromCardPick(sideRecord(10000, 1e6), 100);
    // A copy, not a reference: the step below shifts the history in place, and the old order is
    // needed to check that every entry moved back by one and the oldest dropped out.
    const auto before = terminal().gambleBonusProperties.gambleIcons;
    EXPECT_EQ(icons(),
              (std::vector<int>{before[0] + 1, before[1] + 1, before[2] + 1, before[3] + 1}));
    ScriptedDraws scripted;
    // With spades excluded, three suits remain, and 0.9 * 3 = 2.7 selects number 2.
    scripted.give(
        {ScriptedDraws::r(50), 0.9});  // a lost spade shows clubs..hearts: draw 2 is clubs
    tapOn("spades_btn");
    const auto after = terminal().gambleBonusProperties.gambleIcons;
    EXPECT_EQ(after[0], 2) << "the card just shown";
    EXPECT_EQ(after[1], before[0]);
    EXPECT_EQ(after[2], before[1]);
    EXPECT_EQ(after[3], before[2]);
    EXPECT_EQ(icons(), (std::vector<int>{3, after[1] + 1, after[2] + 1, after[3] + 1}));
    // It lasts across visits of the page.
    loop.advance(GambleBonus::waitContinueGambleTimeout);
    // A new page is built here, so the icon can only come from the history kept in the terminal's
    // properties.
    host->initGambleBonus(10, GambleBonus::cardsBonusPage);
    EXPECT_EQ(icons()[0], 3);
}

// 5 units are less than one chip of 10, so the all-in opens with an amount of 0 and the 5 units
// stay in the credits throughout. The step still counts as a lost all-in, which takes the counter
// from 3 to 0.
TEST_F(GambleBonusTest, AStakeOfZeroLosesWithoutMovingMoneyAndReturnsToTheLobby) {
    GambleBonus& g = allIn(sideRecord(5, 20000, 0, 0, 0, -1, 3));
    EXPECT_EQ(g.win(), 0);
    loop.advance(40);
    EXPECT_EQ(g.gameStatus(), GambleBonus::kStatusWaiting) << "the opening ends at its first tick";
    EXPECT_EQ(textOf("gamble_amount_txt"), "0");
    ScriptedDraws scripted;
    scripted.give({0.25});
    saves.clear();
    tapOn("red_btn");
    EXPECT_EQ(terminal().credits(), 5);
    EXPECT_EQ(terminal().maxWin, 20000);
    EXPECT_EQ(terminal().allinCounter, 0);
    EXPECT_EQ(storedField(6), "0") << "the counter is saved although the credits stay";
    // Stopping one short of the timeout and then adding the last unit pins the exact moment of
    // closing.
    loop.advance(GambleBonus::waitContinueGambleTimeout - 1);
    EXPECT_EQ(gamble(), &g);
    loop.advance(1);
    EXPECT_NE(lobby(), nullptr);

    // Collecting nothing returns after the pause as well.
    tapOn("allin_mc");
    // One tick ends an opening of 0. Collecting needs another one, which is why the wait below is
    // 40 plus the closing timeout.
    loop.advance(40);
    tapOn("collect_btn");
    loop.advance(40 + GambleBonus::waitCloseGambleTimeout);
    EXPECT_NE(lobby(), nullptr);
    EXPECT_EQ(terminal().credits(), 5);
}

TEST_F(GambleBonusTest, CollectCountsTheAmountIntoTheBalanceAndMovesNothing) {
    GambleBonus& g = allIn(sideRecord(10000, 1e6));
    finishOpening();
    ScriptedDraws scripted;
    scripted.give({ScriptedDraws::r(1), 0.25});
    tapOn("diamonds_btn");
    // A suit won multiplies the amount by four, but the stake was already in the credits, so only
    // three times the stake is added: 10000 + 3 * 10000 = 40000 units, which are the 4000 chips
    // shown.
    ASSERT_EQ(g.win(), 4000);
    EXPECT_EQ(terminal().credits(), 40000);
    loop.advance(GambleBonus::waitContinueGambleTimeout);
    saves.clear();
    tapOn("collect_btn");
    EXPECT_EQ(g.gameStatus(), GambleBonus::kStatusBusy);
    EXPECT_TRUE(host->inputInterface().blockingNames().count("GambleBonusTakeWin"));
    // What a step could win no longer stands once the amount is collected.
    const auto winPlatesBlank = [this] {
        return textOf("double_win_txt").empty() && textOf("quadruple_win_txt").empty() &&
               textOf("result_txt").empty();
    };
    EXPECT_TRUE(winPlatesBlank()) << textOf("double_win_txt") << " / "
                                  << textOf("quadruple_win_txt");
    int ticks = 0;
    while (host->intervalsHolder().hasInterval("GambleBonusTakeWin")) {
        loop.advance(40);
        ++ticks;
        EXPECT_TRUE(winPlatesBlank()) << "tick " << ticks;
        // The tick that ends the count leaves the loop here; its final texts are checked exactly
        // below.
        if (!host->intervalsHolder().hasInterval("GambleBonusTakeWin")) break;
        EXPECT_EQ(std::stoi(textOf("balance_txt")) + std::stoi(textOf("gamble_amount_txt")), 4000);
    }
    EXPECT_GT(ticks, 40);
    EXPECT_EQ(textOf("gamble_amount_txt"), "0");
    EXPECT_EQ(textOf("balance_txt"), "4000");
    EXPECT_EQ(g.win(), 0);
    EXPECT_TRUE(saves.empty()) << "every step was credited when played";
    // The closing pause starts with the last tick of the count, so the page must still stand one
    // unit before it runs out.
    loop.advance(GambleBonus::waitCloseGambleTimeout - 1);
    EXPECT_EQ(gamble(), &g);
    loop.advance(1);
    ASSERT_NE(lobby(), nullptr);
    EXPECT_EQ(terminal().credits(), 40000);
}

TEST_F(GambleBonusTest, ClosingReturnsToWhereTheGambleWasOpenedFrom) {
    struct Case {
        int fromPage;
        int fromGame;
        const char* expected;
    };
    // The game number matters only together with gamePage: with 52 it leads back to that game,
    // with 0 to the lobby. An origin that is none of the three pages, such as 7, falls back to the
    // lobby even when a game number is given.
    for (const Case& c :
         {Case{GambleBonus::mainPage, 0, "lobby"}, Case{GambleBonus::cardsBonusPage, 0, "cards"},
          Case{GambleBonus::gamePage, 52, "game 52"}, Case{GambleBonus::gamePage, 0, "lobby"},
          Case{7, 52, "lobby"}}) {
        open(sideRecord(10000));
        host->initGambleBonus(0, c.fromPage, c.fromGame);
        loop.advance(40);  // an opening from the lobby ends at once for 0
        ASSERT_NE(gamble(), nullptr);
        gamble()->closeGamble();
        // closeGamble leaves the change of page to the loop's pending work, so the new page can
        // only be identified after this.
        loop.runPending();
        const std::string where = lobby()                              ? "lobby"
                                  : cardsBonus()                       ? "cards"
                                  : dynamic_cast<KalimboGame*>(page()) ? "game 52"
                                                                       : "none";
        EXPECT_EQ(where, c.expected) << c.fromPage << "/" << c.fromGame;
        host.reset();
        SyncTimer::resetForTests();
    }
}

TEST_F(GambleBonusTest, ButtonsActOnlyWhileAChoiceIsAwaited) {
    GambleBonus& g = allIn(sideRecord(10000, 1e6));
    tapOn("red_btn");  // during the opening
    EXPECT_EQ(terminal().credits(), 10000);
    finishOpening();
    ScriptedDraws scripted;
    // Draws for exactly one step are supplied. The credits staying at 20000 after the extra taps
    // show that no second step was played.
    scripted.give({ScriptedDraws::r(1), 0.25});
    tapOn("black_btn");
    ASSERT_EQ(g.win(), 2000);
    // During the pause after the result nothing is taken.
    tapOn("black_btn");
    tapOn("collect_btn");
    EXPECT_EQ(scripted.left(), 0u);
    EXPECT_FALSE(host->intervalsHolder().hasInterval("GambleBonusTakeWin"));
    EXPECT_EQ(terminal().credits(), 20000);
}

// The whole possible win is checked before anything is drawn or booked. At 1000 chips a suit win
// adds 30000 units where only 20000 are free, so the step is refused and the page keeps waiting,
// while a colour win adds 10000 and is allowed.
TEST_F(GambleBonusTest, AStepWhoseWinTheBalanceCannotHoldIsNotPlayed) {
    // 20000 units below the largest balance.
    GambleBonus& g = fromCardPick(sideRecord(2147463647, 1e12), 1000);
    ScriptedDraws scripted;
    tapOn("clubs_btn");  // would add 30000 units past the largest balance
    EXPECT_EQ(g.gameStatus(), GambleBonus::kStatusWaiting);
    EXPECT_EQ(terminal().credits(), 2147463647);
    EXPECT_TRUE(debugContains("not played"));
    EXPECT_EQ(textOf("result_txt"), PlayerTexts::stepTooLarge()) << "the player is told";
    EXPECT_EQ(PlayerTexts::stepTooLarge(), "THE BALANCE CANNOT HOLD THIS WIN: COLLECT");
    scripted.give({ScriptedDraws::r(1), 0.25});
    tapOn("red_btn");  // adds 10000 units: fits
    EXPECT_EQ(terminal().credits(), 2147473647);
}

// Over a long seeded run of random choices every step moves the credits by
// its won or lost stake and the budget as the step rules say, and the
// stored record follows.
TEST_F(GambleBonusTest, MoneyIsConservedOverALongRunOfRandomChoices) {
    open(sideRecord(200000, 30000));
    // A separate generator with a fixed seed makes the sequence of choices repeatable.
    Xoshiro256 choices(99);
    const long long startCredits = terminal().credits();
    long long sumOfChanges = 0;
    int steps = 0, won = 0, undrawn = 0;
    while (steps < 3000) {
        if (!gamble()) {
            // A card-pick win, credited as the card-pick does, is the next stake.
            const int stake = 1 + static_cast<int>(choices.next() * 120);
            // The stake must be in the credits before the page opens, since a lost step takes it
            // out again. The call takes chips, hence the factor of 10 in the running sum.
            terminal().creditOutsideBudget(stake);
            sumOfChanges += stake * 10;
            host->initGambleBonus(stake, GambleBonus::cardsBonusPage);
            loop.runPending();
        }
        GambleBonus& g = *gamble();
        ASSERT_EQ(g.gameStatus(), GambleBonus::kStatusWaiting);
        // 0 and 1 are the colours, 2 to 5 the suits in the order of the button table below, and 6
        // collects.
        const int pick = static_cast<int>(choices.next() * 7);
        if (pick == 6) {
            tapOn("collect_btn");
            // The limit on the ticks turns a page that never closes into a failed assertion
            // instead of an endless loop.
            for (int tick = 0; tick < 1000 && gamble(); ++tick) loop.advance(40);
            ASSERT_EQ(gamble(), nullptr) << "collecting closes the page";
            continue;
        }
        static const char* const kButtons[] = {"red_btn",    "black_btn", "diamonds_btn",
                                               "hearts_btn", "clubs_btn", "spades_btn"};
        const bool suit = pick >= 2;
        // Stake, credits and budget are all read before the tap, because the step changes all
        // three.
        const long long stake = g.win();
        const long long credits = terminal().credits();
        const double budget = terminal().maxWin;
        // The budget must hold two stakes for a colour and three for a suit. For 100 chips that is
        // 2000 or 3000 units. Since a won amount stays as the next stake, a few wins in a row are
        // enough to outgrow the budget.
        const bool covered = stake * 10 * (suit ? 3 : 2) <= budget;
        tapOn(kButtons[pick]);
        ++steps;
        // The card shown tells the result: a colour is won when it shows that
        // colour, a suit when it shows that suit.
        const int shown = frameOf("card_mc") - 2;
        // Suits 0 and 1 are red and 2 and 3 black, so the colour shown is mapped to 0 or 1 and
        // compared with the pick. For a suit, pick - 2 is the suit number itself.
        const bool isWon = suit ? shown == pick - 2 : (shown >= 2 ? 1 : 0) == pick;
        won += isWon;
        undrawn += !covered;
        if (!covered) {
            EXPECT_FALSE(isWon) << "a step the budget cannot pay is lost";
        }
        const long long units = stake * 10;
        // The net change, as the stake is already in the credits: for 500 units a colour won adds
        // 500, a suit won adds 1500 and a loss takes 500. The budget moves the other way, by the
        // full win or by 95 percent of a loss, here 475.
        const long long change = isWon ? units * (suit ? 3 : 1) : -units;
        const double budgetChange =
            isWon ? -static_cast<double>(units * (suit ? 3 : 1)) : 0.95 * units;
        EXPECT_EQ(terminal().credits(), credits + change) << "step " << steps;
        // The doubles are compared exactly, so the expected value has to be computed with the same
        // arithmetic as the step; a regrouped formula may differ in the last digit.
        EXPECT_EQ(terminal().maxWin, budget + budgetChange) << "step " << steps;
        EXPECT_EQ(g.win(), isWon ? stake * (suit ? 4 : 2) : 0);
        EXPECT_EQ(storedCredits(), terminal().credits()) << "step " << steps;
        sumOfChanges += change;
        // After a win this brings the page back to waiting with the larger stake. After a loss it
        // closes the page, and the next round opens a new one.
        loop.advance(GambleBonus::waitContinueGambleTimeout);
        // The checks above do not stop the test by themselves, so one wrong step would otherwise
        // repeat its message for thousands of rounds.
        if (HasFailure()) break;
    }
    EXPECT_EQ(terminal().credits(), startCredits + sumOfChanges);
    EXPECT_GE(terminal().credits(), 0) << "every stake was in the credits";
    // The run met every kind of step.
    EXPECT_GT(won, 300);
    EXPECT_GT(steps - won, 300);
    EXPECT_GT(undrawn, 10);
}

TEST_F(GambleBonusTest, TheKeysChooseWithAVisibleFocusReturnPicksAndEscapeCollects) {
    GambleBonus& g = fromCardPick(sideRecord(10000, 5000, 0, 0, 0, -1, 4), 100);
    EXPECT_EQ(host->keyTarget(7, KeyRole::Confirm), &at("red_btn"))
        << "the first choice has the focus";
    // The first choice is already the confirm target, but its mark stays hidden until a key has
    // moved the focus.
    EXPECT_FALSE(g.keyFocus().mark().visible());
    // Right moves over the choices; every move lands on one of them or COLLECT.
    const std::set<std::string> choices = {"red_btn",   "black_btn",  "diamonds_btn", "hearts_btn",
                                           "clubs_btn", "spades_btn", "collect_btn"};
    std::set<DisplayObject*> seen;
    for (const KeyFocus::Move move : {KeyFocus::Move::Right, KeyFocus::Move::Right,
                                      KeyFocus::Move::Down, KeyFocus::Move::Down}) {
        EXPECT_TRUE(host->moveFocus(move));
        DisplayObject* focused = host->keyTarget(7, KeyRole::Confirm);
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(choices.count(focused->name()), 1u) << focused->name();
        EXPECT_TRUE(g.keyFocus().mark().visible());
        seen.insert(focused);
    }
    EXPECT_GT(seen.size(), 2u) << "the focus moved over several choices";
    // Escape (and 0) is COLLECT, the way out of the gamble.
    EXPECT_EQ(host->escapeTarget(), &at("collect_btn"));
    EXPECT_EQ(host->keyTarget(0), &at("collect_btn"));
}

}  // namespace
}  // namespace corvana::test
