/*
 * Checks how the stored state of games 48 and 32 starts out, changes with each spin and reaches
 * the account's save. A record takes a save callback; BookMath's getSpinResult draws a result
 * under a budget, writes reels, paid total and awarded free games into the record, and the tests
 * count or read the saves that follow. Draw order is checked by copying the seeded generator
 * before the action, replaying the expected draws on the copy and comparing both results and the
 * next number. The copy therefore has to be taken before anything under test draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SeededPlatform.h"
#include "account/Terminal.h"
#include "games/book/TirvaneProperties.h"
#include "games/book/VesperinProperties.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/QuillonProperties.h"
#include "games/nineline/SorvettaProperties.h"
#include "registry/StandardGames.h"
#include "shell/GameRegistry.h"

namespace corvana::test {
namespace {

// Each test gets its own counter, starting at 0. The callbacks capture the fixture by pointer, so
// records built with them must not outlive the test body, and several records in one test add to
// the same count.
class BookRecords : public SeededPlatform {
protected:
    int saves = 0;
    std::function<void()> countSaves() {
        return [this] { ++saves; };
    }
};

// Expects a record that has not been spun or changed since it was built. The reels are random, so
// they are judged by paying 0 on nine lines rather than by fixed symbols, and the gamble cards by
// their range 0 to 3.
void expectFreshRecord(const BookProperties& record, const BookMath& math) {
    EXPECT_EQ(record.lines, 9);
    EXPECT_EQ(record.betPerLine, 1);
    EXPECT_TRUE(record.isTaken);
    EXPECT_EQ(record.freeGames, 0);
    EXPECT_EQ(record.freeGame, 0);
    EXPECT_EQ(record.expandingSymbol(), -1);
    EXPECT_EQ(record.gamble, 0);
    EXPECT_EQ(record.paid(), 0);
    EXPECT_EQ(math.getWin(record.slots, 9), 0) << "a null result";
    for (int icon : record.gambleIcons) {
        EXPECT_GE(icon, 0);
        EXPECT_LE(icon, 3);
    }
}

TEST_F(BookRecords, StartWaitingForASpinOverANullResult) {
    VesperinProperties vesperin(countSaves());
    TirvaneProperties tirvane(countSaves());
    expectFreshRecord(vesperin, BookMath::vesperin());
    expectFreshRecord(tirvane, BookMath::tirvane());
    EXPECT_EQ(vesperin.bonusSymbol, -1);
    EXPECT_EQ(saves, 0) << "building the records stores nothing";
}

TEST_F(BookRecords, TheReelsComeFirstThenSixGambleCardsAllDirect) {
    // The copy starts in the state the constructor is about to draw from. It must be taken before
    // the record is built, or the replay below would yield later numbers.
    Xoshiro256 reference = random_;
    const TirvaneProperties record(nullptr);
    Common::useRandomSource(&reference);
    const BookSlots slots = BookMath::tirvane().getRandomNullSlots(-1);
    std::array<int, 6> icons{};
    for (int& icon : icons) icon = Common::randRange(0, 3, Draw::Direct);
    Common::useRandomSource(nullptr);
    EXPECT_EQ(record.slots, slots);
    EXPECT_EQ(record.gambleIcons, icons);
    EXPECT_EQ(Common::poolSize(), 0u) << "nothing pooled at construction";
    // Both generators step once here; equal outputs mean the constructor took exactly as many
    // numbers as the replay.
    EXPECT_EQ(reference.next(), random_.next()) << "no further draw";
}

TEST_F(BookRecords, PaidSavesOnAChange) {
    VesperinProperties record(countSaves());
    record.setPaid(5);
    record.setPaid(5);
    record.setPaid(0);
    // 0 to 5 saves, 5 to 5 does not, 5 to 0 saves: two in all.
    EXPECT_EQ(saves, 2);
}

TEST_F(BookRecords, EveryBaseSpinSavesEvenWithAnUnchangedWin) {
    for (int game : {48, 32}) {
        std::unique_ptr<BookProperties> record =
            game == 48 ? std::unique_ptr<BookProperties>(new VesperinProperties(countSaves()))
                       : std::unique_ptr<BookProperties>(new TirvaneProperties(countSaves()));
        // The counter is shared by both passes, so game 32 would otherwise begin with game 48's 20
        // saves.
        saves = 0;
        // With no budget every result pays 0, the value left from the start.
        for (int i = 0; i < 20; ++i) {
            record->isTaken = false;
            const BookSpinResult result =
                BookMath::forGame(game)->getSpinResult(*record, 0, 10, 95);
            ASSERT_EQ(result.won, 0);
            ASSERT_EQ(record->paid(), 0);
        }
        // The total goes from 0 to 0 each time, which setPaid alone would not save; the 20 saves
        // must come from the spin itself.
        EXPECT_EQ(saves, 20) << game;
    }
}

TEST_F(BookRecords, Game48sAwardDrawsTheExpandingSymbolDirectlyAndPaysTheTriggerPlainly) {
    VesperinProperties record(nullptr);
    record.lines = 5;
    record.betPerLine = 2;
    BookSpinResult result;
    Xoshiro256 before = random_;
    for (int i = 0; i < 200000 && result.awarded == 0; ++i) {
        // A full pool, so that the award's draw is the spin's only direct one.
        if (Common::poolSize() < 1000) {
            Common::resetPool();
            Common::rand(Draw::Pooled);
        }
        // Copied after any refill, since filling the pool takes direct numbers. The spin's own
        // draws come from the pool and leave the generator alone until the award.
        before = random_;
        result = BookMath::vesperin().getSpinResult(record, 1e12, 10, 95);
    }
    // The loop's cap turns a missing award into a failure here instead of an endless run.
    ASSERT_EQ(result.awarded, 10);
    EXPECT_EQ(result.spin.source, SpinSource::Drawn);
    EXPECT_EQ(record.freeGames, 10);
    // This steps the copy past the award's draw, so the comparison on the next line depends on
    // running after it.
    EXPECT_EQ(record.bonusSymbol, Common::rangeOf(before.next(), 0, 8));
    EXPECT_EQ(before.next(), random_.next()) << "exactly one direct draw";
    // The trigger spin: multiplier 1 and no expansion.
    EXPECT_EQ(record.paid(), 2 * BookMath::vesperin().getWin(record.slots, 5, -1));
    // A base spin replaces the total instead of adding to it. Three books on 5 lines at bet 2,
    // with no line win, give 2 x 5 x 2 = 20, whatever earlier spins in the loop won.
    EXPECT_EQ(result.won, record.paid());
}

TEST_F(BookRecords, FreeGamesAddToTheTotalAndARetriggerKeepsTheSymbol) {
    struct Case {
        int game;
        int award;
        int multiplier;
    };
    for (const Case& c : {Case{48, 10, 1}, Case{32, 15, 3}}) {
        SCOPED_TRACE(c.game);
        const BookMath& math = *BookMath::forGame(c.game);
        std::unique_ptr<BookProperties> record =
            c.game == 48 ? std::unique_ptr<BookProperties>(new VesperinProperties(countSaves()))
                         : std::unique_ptr<BookProperties>(new TirvaneProperties(countSaves()));
        record->betPerLine = 3;
        record->isTaken = false;
        record->freeGames = c.award;
        // Game 32 has no expanding symbol and still reports -1 after this call, as checked at the
        // end.
        record->setExpandingSymbol(4);
        record->setPaid(7);
        // Reset after setPaid(7), whose change from 0 has already been saved and would upset the
        // count.
        saves = 0;
        int changes = 0;
        BookSpinResult result;
        for (int i = 0; i < 200000 && result.awarded == 0; ++i) {
            const int before = record->paid();
            result = math.getSpinResult(*record, 1e12, 10, 95);
            ASSERT_NE(result.spin.source, SpinSource::ForcedNull);
            const int expanding = c.game == 48 ? 4 : -1;
            // In game 32 a result worth 5 bets per line wins 3 x 3 x 5 = 45, taking a total of 7
            // to 52.
            ASSERT_EQ(result.won, c.multiplier * 3 * math.getWin(record->slots, 9, expanding));
            ASSERT_EQ(record->paid(), before + result.won);
            changes += result.won != 0;
        }
        ASSERT_EQ(result.awarded, c.award);
        // A retrigger adds to the games already awarded: 10 becomes 20 in game 48, 15 becomes 30
        // in game 32.
        EXPECT_EQ(record->freeGames, 2 * c.award);
        EXPECT_EQ(record->expandingSymbol(), c.game == 48 ? 4 : -1);
        EXPECT_EQ(saves, changes) << "a free game saves only when the total changes";
    }
}

TEST_F(BookRecords, FreeGamesUnderANegativeBudgetPayNothingAndEnd) {
    TirvaneProperties record(nullptr);
    record.freeGames = 15;
    record.setPaid(45);
    // The bound is read again on each pass, so an award would lengthen the loop; the check on
    // awarded stops the test first.
    for (record.freeGame = 1; record.freeGame <= record.freeGames; ++record.freeGame) {
        // The pending 45 is already worth 450 at 10 per credit, so even a result without a win
        // exceeds a budget of -1 and each game ends in a null result.
        const BookSpinResult result = BookMath::tirvane().getSpinResult(record, -1, 10, 95);
        ASSERT_EQ(result.spin.source, SpinSource::BudgetNull);
        ASSERT_EQ(result.awarded, 0);
    }
    EXPECT_EQ(record.paid(), 45);
    EXPECT_EQ(record.freeGames, 15);
}

class BookAccount : public SeededPlatform {};

TEST_F(BookAccount, TheAccountBuildsBothRecordsAfterTheNineLineOnes) {
    Xoshiro256 reference = random_;
    const Terminal terminal(
        std::nullopt, [](const std::string&) {}, standardGames().recordMakers());
    const auto& vesperinRecord = *terminal.gameRecord<VesperinProperties>(48);
    const auto& tirvaneRecord = *terminal.gameRecord<TirvaneProperties>(32);
    // The replay must build the records in the order the account does, because each constructor
    // moves the shared generator on and a swap would change the reels of those after it.
    Common::useRandomSource(&reference);
    const KalimboProperties kalimbo(nullptr);
    const SorvettaProperties sorvetta(nullptr);
    const QuillonProperties quillon(nullptr);
    const TirvaneProperties tirvane(nullptr);
    const VesperinProperties vesperin(nullptr);
    Common::useRandomSource(nullptr);
    EXPECT_EQ(tirvaneRecord.slots, tirvane.slots);
    EXPECT_EQ(tirvaneRecord.gambleIcons, tirvane.gambleIcons);
    EXPECT_EQ(vesperinRecord.slots, vesperin.slots);
    EXPECT_EQ(vesperinRecord.gambleIcons, vesperin.gambleIcons);
    expectFreshRecord(vesperinRecord, BookMath::vesperin());
    expectFreshRecord(tirvaneRecord, BookMath::tirvane());
    // Building two more game 32 records has not raised the bonus symbol's weight again.
    EXPECT_EQ(BookMath::tirvane().slotsDistribution().size(), 355u);
}

TEST_F(BookAccount, EverySaveCountsBothBookGamesUnpaidWins) {
    // Declared before the terminal, whose save callback refers to it, so that it is destroyed
    // after the terminal.
    std::vector<std::string> records;
    Terminal terminal(
        std::nullopt, [&](const std::string& r) { records.push_back(r); },
        standardGames().recordMakers());
    auto& tirvane = *terminal.gameRecord<TirvaneProperties>(32);
    auto& vesperin = *terminal.gameRecord<VesperinProperties>(48);
    terminal.setCredits(900);
    terminal.maxWin = 700;
    tirvane.setPaid(7);
    tirvane.isTaken = false;
    vesperin.setPaid(2);
    vesperin.isTaken = false;
    terminal.onSave();
    // Unpaid wins of 7 + 2 = 9 at 10 each add 90 to the credits, 900 to 990, and take 90 from
    // maxWin, 700 to 610.
    EXPECT_EQ(records.back(), "990#610#0,0,0,-1#1#1#-1###");
    // A base spin's result saves at once with the new unpaid win counted.
    vesperin.isTaken = false;
    const BookSpinResult result = BookMath::vesperin().getSpinResult(vesperin, 0, 10, 95);
    EXPECT_EQ(result.won, 0);
    // The spin replaced game 48's 2 with 0, leaving game 32's 7: 900 + 70 = 970 and 700 - 70 =
    // 630.
    EXPECT_EQ(records.back(), "970#630#0,0,0,-1#1#1#-1###");
}

}  // namespace
}  // namespace corvana::test
