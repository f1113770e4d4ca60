#include <gtest/gtest.h>

#include <ostream>

#include "account/BudgetLedger.h"
#include "book/BookFixture.h"
#include "corvana-sim/GameRounds.h"
#include "games/book/MaskedReveal.h"
#include "games/book/TirvaneFreeGames.h"
#include "games/book/TirvaneProperties.h"
#include "shell/IntervalsHolder.h"

namespace corvana::test {
namespace {

class TirvaneFreeGamesTest : public BookFixture {
protected:
    // A page over a record with one award pending, none played.
    BookGame& openWithFreeGames() {
        // The fields go in before open, because the status the page comes up with depends on them.
        BookProperties& record = recordOf(32);
        record.freeGames = 15;
        record.freeGame = 0;
        return open(32);
    }
    DisplayObject& slotsLayer() { return *page().view().find("slots_mc/slots_layer"); }
    // Counts by name prefix: rfind with position 0 can match only at the start of the name.
    int masksOnReels() {
        int n = 0;
        DisplayObject& layer = slotsLayer();
        for (std::size_t i = 0; i < layer.numChildren(); ++i)
            if (layer.childAt(static_cast<int>(i))->name().rfind("slot_mask_", 0) == 0) ++n;
        return n;
    }
    bool timeout(const std::string& name) { return host->intervalsHolder().hasTimeout(name); }
};

TEST_F(TirvaneFreeGamesTest, APageOverPendingFreeGamesWaitsForAPressWithTheBonusShown) {
    BookGame& game = openWithFreeGames();
    EXPECT_EQ(game.gameStatus(), BookGame::kWaitForFreeGames);
    EXPECT_EQ(state("message_mc"), 7);
    EXPECT_TRUE(game.view().find("red_bonus_message_mc")->visible());
    EXPECT_TRUE(game.view().find("win_bonus_message_mc")->visible());
    EXPECT_FALSE(game.view().find("main_bonus_message_mc")->visible());
    EXPECT_EQ(enabledIndices().size(), 20u) << "any button starts the free games";
    const int credits = terminal().credits();
    press(11);
    EXPECT_EQ(game.record().freeGame, 1);
    EXPECT_EQ(text("message_mc/message_txt"), "1 OF 15 FREE GAMES");
    EXPECT_EQ(terminal().credits(), credits) << "a free game costs nothing";
    EXPECT_FALSE(game.reels().running()) << "a free game's reels do not move";
}

// The tenth of fifteen free games at nine lines and bet 1 shows bonus symbols and no line
// win: two pay 2 x 9 = 18, tripled 54, and the bonus goes on; three pay 5 x 9 = 45, tripled
// 135, and announce fifteen more free games (main message 3), "11 OF 30" after the press.
struct TenthGameCase {
    const char* name;
    int bonusSymbols;
    // For the bonus symbols alone and before tripling; scatter is the tripled amount.
    int baseWin;
    int scatter;
    int freeGamesAfter;
};

// Names the case in the test's output instead of its bytes.
void PrintTo(const TenthGameCase& c, std::ostream* out) {
    *out << c.name;
}

class TirvaneTenthFreeGame : public TirvaneFreeGamesTest,
                             public ::testing::WithParamInterface<TenthGameCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, TirvaneTenthFreeGame,
                         ::testing::Values(TenthGameCase{"TwoBonusSymbols", 2, 18, 54, 15},
                                           TenthGameCase{"Retrigger", 3, 45, 135, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TirvaneTenthFreeGame, PaysItsTripledScatterOntoTheBonusTotal) {
    const TenthGameCase& c = GetParam();
    BookProperties& record = recordOf(32);
    record.lines = 9;
    record.freeGames = 15;
    record.freeGame = 9;
    // The total of the earlier free games, still untaken; the scatter adds to it, giving 94 or
    // 175.
    record.setPaid(40);
    record.isTaken = false;
    terminal().setCredits(180 * terminal().denomination);
    terminal().maxWin = 1e12;
    BookGame& game = open(32);
    // The amounts in both cases hold at bet 1, so another bet ends the test here.
    ASSERT_EQ(game.record().betPerLine, 1);
    ASSERT_EQ(game.gameStatus(), BookGame::kWaitForFreeGames);
    // Must come before the press, which makes the draw. Matching the win as well as the symbol
    // count rules out a draw that also has a line win; s.win is the amount before tripling.
    seedNextDraw(
        [&c](const BookSpin& s) { return s.bonusSymbols == c.bonusSymbols && s.win == c.baseWin; });
    press(7);
    ASSERT_EQ(record.freeGame, 10);
    EXPECT_EQ(text("message_mc/message_txt"), "10 OF 15 FREE GAMES");
    // No time has passed since the press: award and pay are in the record before the first mask
    // opens, though the message still says 15 when a retrigger has already made it 30.
    EXPECT_EQ(record.freeGames, c.freeGamesAfter);
    EXPECT_EQ(record.paid(), 40 + c.scatter);

    // The reveal, then the win cycle, up to the next free game or the retrigger's wait.
    bool scatterShown = false;
    // Small steps let the win text be read while it is on show and halt the loop soon after the
    // game number or status changes. The 60 s bound ends a run that gets to neither.
    for (int t = 0;
         t < 60000 && record.freeGame == 10 && game.gameStatus() != BookGame::kWaitForFreeGames;
         t += 20) {
        loop.advance(20);
        if (text("win_action_type_txt") == "SCATTER PAYS") {
            scatterShown = true;
            EXPECT_EQ(text("win_action_paid_txt"), std::to_string(c.scatter));
        }
    }
    // Without this, a win cycle that never showed the scatter would skip the amount check
    // unnoticed.
    EXPECT_TRUE(scatterShown);
    EXPECT_EQ(text("win_bonus_message_mc/win_txt"), std::to_string(40 + c.scatter));
    if (c.freeGamesAfter == 15) {
        EXPECT_EQ(record.freeGame, 11) << "the bonus goes on by itself";
        EXPECT_EQ(text("message_mc/message_txt"), "11 OF 15 FREE GAMES");
        EXPECT_FALSE(game.view().find("main_bonus_message_mc")->visible());
        return;
    }
    ASSERT_EQ(game.gameStatus(), BookGame::kWaitForFreeGames) << "a retrigger waits for a press";
    EXPECT_TRUE(game.view().find("main_bonus_message_mc")->visible());
    EXPECT_EQ(state("main_bonus_message_mc/message_mc"), 3) << "more free games won";
    EXPECT_LT(game.math().usablePoolSize(30), game.math().usablePoolSize(15))
        << "the bonus symbols' share of the pool shrinks with the award";
    press(7);
    EXPECT_EQ(record.freeGame, 11);
    EXPECT_EQ(text("message_mc/message_txt"), "11 OF 30 FREE GAMES");
    EXPECT_FALSE(game.view().find("main_bonus_message_mc")->visible());
    EXPECT_EQ(masksOnReels(), 15) << "the next free game lays its masks";
}

// The reveal's timeline from the draw: step k opens its mask at 250 (k + 1) ms, the mask
// goes 450 ms later (650 at a diagonal's end but the last), and the win check starts
// 250 ms after the last mask. Sampled 10 ms past every 50 ms mark, clear of the boundaries.
TEST_F(TirvaneFreeGamesTest, MasksOpenAlongTheDiagonalsAndGoOnTheirOwnTimes) {
    BookGame& game = openWithFreeGames();
    press(7);
    ASSERT_EQ(masksOnReels(), 15);
    const BookSlots slots = game.record().slots;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(game.reels().symbolAt(c, r), slots[3 * c + r])
                << "the result is under the masks";

    // Indexed by position, while bonusSpinOrder is indexed by step, so the loop turns the order
    // around. Position 0 opens in step 0 at 250 ms and goes at 900.
    std::array<int, 15> opensAt{}, goesAt{};
    for (int k = 0; k < 15; ++k) {
        opensAt[MaskedReveal::bonusSpinOrder[k]] = 250 * (k + 1);
        goesAt[MaskedReveal::bonusSpinOrder[k]] = 250 * (k + 1) + MaskedReveal::maskHideDelay(k);
    }
    // Fixed numbers for three positions, since the loop above takes both order and delays from
    // MaskedReveal itself. The last mask goes at 4200 ms, 50 ms after position 13's.
    EXPECT_EQ(goesAt[14], 15 * 250 + 450);
    EXPECT_EQ(goesAt[0], 250 + 650);
    EXPECT_EQ(goesAt[13], 14 * 250 + 650);

    DisplayObject& layer = slotsLayer();
    int t = 0;
    loop.advance(10);
    t += 10;
    // The bound is the start of the win check, 4450 ms: the last sample is at 4410, and the loop
    // leaves t at 4460, just past it.
    for (; t < 15 * 250 + 450 + 250; t += 50) {
        for (int p = 0; p < 15; ++p) {
            // Looked up afresh for each sample, because a mask leaves the layer when its time is
            // up.
            DisplayObject* mask = layer.find("slot_mask_" + std::to_string(p));
            if (t < opensAt[p]) {
                ASSERT_NE(mask, nullptr) << "t " << t << " position " << p;
                EXPECT_EQ(mask->currentFrame(), 1) << "closed at t " << t << " position " << p;
            } else if (t < goesAt[p]) {
                ASSERT_NE(mask, nullptr) << "t " << t << " position " << p;
                EXPECT_GT(mask->currentFrame(), 1) << "opening at t " << t << " position " << p;
            } else {
                EXPECT_EQ(mask, nullptr) << "removed at t " << t << " position " << p;
            }
        }
        // The time-out is set when the last mask goes, so it is pending in the samples from 4210
        // to 4410 and absent in the earlier ones.
        EXPECT_TRUE(timeout("TirvaneStopScrolling") == (t > goesAt[14]));
        EXPECT_EQ(game.record().freeGame, 1) << "no win check before its time, t " << t;
        loop.advance(50);
    }
    EXPECT_FALSE(timeout("TirvaneStopScrolling")) << "the win check has started";
    // Either the win cycle runs with every mask gone, or there was no win and the next
    // free game has laid fresh ones.
    if (game.record().freeGame == 2)
        EXPECT_EQ(masksOnReels(), 15);
    else
        EXPECT_EQ(masksOnReels(), 0) << "no mask outlives its free game";
    EXPECT_FALSE(timeout("TirvanePlayBonusHideSlotMask14")) << "the step's time-out removed itself";
}

// Every free-game win pays three times its base amount; the end display shows the bonus
// total, and the take adds exactly that total to the stored credits.
TEST_F(TirvaneFreeGamesTest, FreeGameWinsAreTripledAndTheTotalShownIsTheTotalTaken) {
    BookGame& game = openWithFreeGames();
    const BookMath& math = game.math();
    const BookProperties& r = game.record();
    const int creditsBefore = terminal().credits();
    press(7);
    int checkedGame = 0, actionsChecked = 0;
    // Runs until the bonus clears freeGames, retriggers included, or 2000 s of loop time are up.
    for (int t = 0; t < 2000000 && r.freeGames > 0; t += 40) {
        loop.advance(40);
        // The cycle is showing this free game's actions.
        if (r.freeGame == checkedGame || text("win_action_type_txt").empty()) continue;
        // Marks this free game as checked, so its actions are verified once even if the text stays
        // up over several samples.
        checkedGame = r.freeGame;
        for (const BookGame::WinAction& a : game.winActions()) {
            int base = 0;
            if (a.type == BookGame::WinAction::Type::Line) {
                std::array<int, 5> line{};
                // a.line counts from 1 and lineEntry from 0; the entry is a position in slots, so
                // this collects the line's symbols from reel 0 to 4.
                for (int reel = 0; reel < 5; ++reel)
                    line[reel] = r.slots[BookMath::lineEntry(a.line - 1, reel)];
                base = math.getLineWin(line).win * r.betPerLine;
            } else {
                // Bonus symbols pay by count on all lines together: two at nine lines and bet 1
                // give 2 x 9 = 18, so the action must say 54. Counts above five use the fifth
                // column.
                base = math.tables().payTable[math.bonusSlotIndex()][std::min(a.slots, 5) - 1] *
                       r.lines * r.betPerLine;
            }
            EXPECT_EQ(a.win, 3 * base) << "free game " << r.freeGame;
            ++actionsChecked;
        }
    }
    // Tells a finished bonus from a loop that ran out of time; the checks below need the former.
    ASSERT_EQ(r.freeGames, 0) << "the bonus ended";
    EXPECT_GT(actionsChecked, 0) << "some free game paid";
    const int total = r.paid();
    EXPECT_EQ(game.gameStatus(), GameRound::busyStatus) << "the end display";
    EXPECT_TRUE(game.view().find("main_bonus_message_mc")->visible());
    EXPECT_EQ(state("main_bonus_message_mc/message_mc"), 2);
    EXPECT_EQ(text("main_bonus_message_mc/message_mc/win_txt"), std::to_string(total));
    EXPECT_FALSE(game.view().find("red_bonus_message_mc")->visible());
    EXPECT_FALSE(game.view().find("win_bonus_message_mc")->visible()) << "the running total goes";
    ASSERT_EQ(settle(), BookGame::kWaitForTake);
    EXPECT_FALSE(game.view().find("main_bonus_message_mc")->visible());
    EXPECT_EQ(state("message_mc"), 4);
    EXPECT_EQ(text("win_txt"), "WIN " + std::to_string(total));
    press(7);
    ASSERT_EQ(settle(600000), BookGame::kWaitForSpin);
    // Wins are counted in units of the denomination and terminal credits are not, hence the
    // factor.
    EXPECT_EQ(terminal().credits(), creditsBefore + total * terminal().denomination);
    EXPECT_EQ(storedCredits(), terminal().credits());
}

// A free game draws its result and nothing else, so from one seed the page's free games
// draw exactly what corvana-sim's model of them draws and leave the generator where the
// model leaves it. The pool runs empty during the bonus and refills from the generator, so
// a direct draw the page made before the refill would change every later result. With a
// budget that holds only the pending total, every winning result is refused and drawn again.
struct DrawTieCase {
    const char* name;
    // The budget in multiples of the pending bonus total's account units; 0: unbounded.
    double budgetInTotals;
    // Pooled numbers left when the free games start.
    std::size_t poolLeft;
};

void PrintTo(const DrawTieCase& c, std::ostream* out) {
    *out << c.name;
}

class TirvaneFreeGameDraws : public TirvaneFreeGamesTest,
                             public ::testing::WithParamInterface<DrawTieCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, TirvaneFreeGameDraws,
                         ::testing::Values(DrawTieCase{"PoolRefillsDuringTheBonus", 0, 200},
                                           DrawTieCase{"BudgetRefusesEveryWin", 1, 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TirvaneFreeGameDraws, AreExactlyTheSimulatorsFromTheSameSeed) {
    const DrawTieCase& c = GetParam();
    constexpr std::uint64_t seed = 2027;
    const auto startFrom = [&c] {
        Common::resetPool();
        while (Common::poolSize() != c.poolLeft) Common::rand(Draw::Pooled);
    };
    BookProperties& record = recordOf(32);
    record.setPaid(45);
    record.isTaken = false;
    const double budget =
        c.budgetInTotals == 0 ? 1e12 : c.budgetInTotals * record.paid() * terminal().denomination;
    terminal().maxWin = budget;
    BookGame& game = openWithFreeGames();
    ASSERT_EQ(game.gameStatus(), BookGame::kWaitForFreeGames);
    // The model's record, built before the seed since building it draws a null result.
    TirvaneProperties model{[] {}};
    model.lines = record.lines;
    model.betPerLine = record.betPerLine;
    model.freeGames = record.freeGames;
    model.setPaid(record.paid());
    model.isTaken = false;

    random = Xoshiro256(seed);
    startFrom();
    std::vector<BookSlots> shown;
    int played = 0;
    for (int t = 0; t < 4000000 && record.freeGames > 0; t += 20) {
        if (game.gameStatus() == BookGame::kWaitForFreeGames) press(7);  // first or retrigger
        if (record.freeGame > played) {
            played = record.freeGame;
            shown.push_back(record.slots);
        }
        loop.advance(20);
    }
    ASSERT_EQ(record.freeGames, 0) << "the bonus ended";
    const int pagePaid = record.paid();
    const double pageNext = random.next();

    random = Xoshiro256(seed);
    startFrom();
    BudgetLedger account;
    account.maxWin = budget;
    account.denomination = terminal().denomination;
    account.percentage = terminal().percentage;
    std::vector<BookSlots> modelled;
    sim::RoundOutcome out;
    sim::playBookFreeGames(game.math(), model, account, out,
                           [&](const BookSpinResult& r) { modelled.push_back(r.spin.slots); });
    ASSERT_TRUE(out.violation.empty()) << out.violation;
    ASSERT_GE(modelled.size(), 15u);
    EXPECT_EQ(shown, modelled) << "the same free games with the same results";
    EXPECT_EQ(pagePaid, model.paid());
    if (c.budgetInTotals == 1) {
        EXPECT_EQ(pagePaid, 45) << "no free game won";
    }
    EXPECT_EQ(pageNext, random.next()) << "the page drew nothing beside its results";
}

}  // namespace
}  // namespace corvana::test
