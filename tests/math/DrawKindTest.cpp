#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "account/Common.h"
#include "account/GambleBonusProperties.h"
#include "games/book/BookGambleMath.h"
#include "games/book/BookMath.h"
#include "games/book/TirvaneProperties.h"
#include "games/nineline/DealerGambleMath.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/NineLineMath.h"
#include "games/nineline/QuillonProperties.h"
#include "platform/Random.h"

namespace corvana::test {
namespace {

// Direct draws and pooled draws from two separate lists, each used over and
// over (an empty list: a seeded generator, for rejection loops that a short
// list could keep going round, also where a wrong kind would start one), and
// counted apart: a draw of the wrong kind changes both counts
// (and usually the outcome), so a table of operations with the counts their draws should give finds
// every swapped kind.
void nothingSaved() {}

class KindedDraws final : public RandomSource {
public:
    KindedDraws(std::vector<double> direct, std::vector<double> pooled)
        : direct_(std::move(direct)), pooled_(std::move(pooled)) {
        Common::useRandomSource(this);
        Common::resetPool();
    }
    ~KindedDraws() override {
        Common::useRandomSource(nullptr);
        Common::resetPool();
    }
    KindedDraws(const KindedDraws&) = delete;
    KindedDraws& operator=(const KindedDraws&) = delete;

    double next() override {
        const std::size_t i = directDraws_++;
        return direct_.empty() ? directSeeded_.next() : direct_[i % direct_.size()];
    }
    // The pool hands out its batch from the end, so the list is laid in
    // backwards: pooled draws then come in the list's order.
    void fill(double* out, std::size_t n) override {
        for (std::size_t i = 0; i < n; ++i) {
            out[n - 1 - i] = pooled_.empty() ? pooledSeeded_.next()
                                             : pooled_[(pooledLaid_ + i) % pooled_.size()];
        }
        pooledLaid_ += n;
    }

    std::size_t directDraws() const { return directDraws_; }
    std::size_t pooledDraws() const { return pooledLaid_ - Common::poolSize(); }

    // A record made with draws of a generator of its own (the constant lists
    // could not draw a null result), so that only the case's draws count.
    template <class Record>
    std::unique_ptr<Record> record() {
        Xoshiro256 aside(3);
        Common::useRandomSource(&aside);
        auto made = std::make_unique<Record>(nothingSaved);
        Common::useRandomSource(this);
        return made;
    }

private:
    std::vector<double> direct_, pooled_;
    Xoshiro256 directSeeded_{31}, pooledSeeded_{32};
    std::size_t directDraws_ = 0, pooledLaid_ = 0;
};

// Some draws, but how many depends on a rejection loop.
constexpr int kSome = -1;

struct KindCase {
    const char* name;
    std::vector<double> direct, pooled;
    std::function<void(KindedDraws&)> run;
    int directCount, pooledCount;
};

using Gamble = DealerGambleMath;
using Bonus = NineLineBonusMath;
constexpr double kRich = 1e12;   // a budget that pays any win
constexpr double kWin = 0.9999;  // randRange(1, 100) = 100: never a loss; the last entry

std::vector<KindCase> cases() {
    return {
        // The gamble of the nine-line games, by its table of draws.
        {"game 52 dealer card at the spin start",
         {0.5},
         {0.5},
         [](KindedDraws&) { Gamble::drawSpinDealerCard(Gamble::Draws::Uniform); },
         0,
         1},
        {"games 55, 58 dealer card at the spin start: pooled group, direct suit",
         {0.5},
         {0.5},
         [](KindedDraws&) { Gamble::drawSpinDealerCard(Gamble::Draws::Weighted); },
         1,
         1},
        {"game 52 player card",
         {0.5},
         {0.5},
         [](KindedDraws&) { Gamble::drawPlayerCard(Gamble::Draws::Uniform); },
         0,
         1},
        {"games 55, 58 player card",
         {0.5},
         {0.0},
         [](KindedDraws&) { Gamble::drawPlayerCard(Gamble::Draws::Weighted); },
         1,
         1},
        {"games 55, 58 joker as the player card: no suit",
         {0.5},
         {kWin},
         [](KindedDraws&) { Gamble::drawPlayerCard(Gamble::Draws::Weighted); },
         0,
         1},
        {"game 52 next dealer card",
         {0.5},
         {0.5},
         [](KindedDraws&) { Gamble::drawNextDealerCard(Gamble::Draws::Uniform); },
         1,
         0},
        {"games 55, 58 next dealer card",
         {0.5},
         {0.5},
         [](KindedDraws&) { Gamble::drawNextDealerCard(Gamble::Draws::Weighted); },
         1,
         1},
        // Dealer 0 against the player's 26 (both value 0): a tie, so the next
        // dealer card is drawn as well. The three others are 5, 10 and 15.
        {"game 52 pick: pooled player card, three direct cards and the next dealer card",
         {0.1, 0.2, 0.3},
         {0.5},
         [](KindedDraws& draws) {
             auto record = draws.record<KalimboProperties>();
             record->gambleCard = 0;
             record->setPaid(10);
             EXPECT_EQ(Gamble::pick(*record, 2, Gamble::Draws::Uniform, 1, kRich).result, 0);
         },
         4,
         1},

        // The bonus rounds.
        {"rope: pooled loss test, direct pool index",
         {0.0},
         {kWin},
         [](KindedDraws& draws) {
             EXPECT_EQ(Bonus::chooseRope(*draws.record<KalimboProperties>(), 0, 1, kRich), 1);
         },
         1,
         1},
        {"extra frame: pooled loss test, pooled index",
         {0.0},
         {kWin},
         [](KindedDraws& draws) {
             EXPECT_EQ(Bonus::chooseExtraFrame(*draws.record<KalimboProperties>(), 1, kRich), 250);
         },
         0,
         2},
        {"jump: pooled loss test, direct pool index",
         {0.0},
         {kWin},
         [](KindedDraws& draws) {
             EXPECT_EQ(Bonus::jump(*draws.record<QuillonProperties>(), 0, 1, kRich), 1);
         },
         1,
         1},
        {"side: pooled loss test, pooled index",
         {0.0},
         {kWin},
         [](KindedDraws& draws) {
             EXPECT_EQ(Bonus::chooseSide(*draws.record<QuillonProperties>(), 1, kRich), 250);
         },
         0,
         2},
        // Field 0 is an exit: the steps and the three stops are pooled, and
        // each exit on a reel becomes the wild or the bonus symbol directly.
        {"bonus spin onto the exit",
         {0.0},
         {0.0},
         [](KindedDraws&) {
             EXPECT_EQ(Bonus::drawBonusSpin(0, 9, 0, 1, kRich).target, Bonus::exitField);
         },
         3,
         4},
        {"bonus spin with three matches",
         {0.0},
         {0.04},
         [](KindedDraws&) { EXPECT_EQ(Bonus::drawBonusSpin(0, 9, 0, 1, kRich).matchCount, 3); },
         0,
         4},
        {"light delays: seven direct counts",
         {0.0},
         {0.0},
         [](KindedDraws&) { Bonus::lightDelays(5); },
         7,
         0},

        // The book games' engine.
        {"book base spin forced to a null result: pooled decision, direct reels",
         {},
         {0.0},
         [](KindedDraws&) {
             EXPECT_EQ(BookMath::vesperin().drawSpinResult(BookRound{}, kRich, 1, 95).source,
                       SpinSource::ForcedNull);
         },
         kSome,
         1},
        {"book base spin under the budget: pooled decision and reels",
         {},
         {},
         [](KindedDraws&) {
             EXPECT_EQ(BookMath::tirvane().drawSpinResult(BookRound{}, kRich, 1, 95).source,
                       SpinSource::Drawn);
         },
         0,
         kSome},
        // No decision in a free game: a first pooled 0.0 would force a null
        // result if one were drawn.
        {"book free game: pooled reels only",
         {},
         {0.0, 0.3, 0.6, 0.9, 0.15, 0.45, 0.75},
         [](KindedDraws&) {
             BookRound round;
             round.freeGames = 15;
             EXPECT_EQ(BookMath::tirvane().drawSpinResult(round, kRich, 1, 95).source,
                       SpinSource::Drawn);
         },
         0,
         kSome},
        // Nothing fits a budget below zero: the attempts run out and the null
        // result that ends the loop is drawn directly.
        {"book spin beyond every budget: pooled attempts, direct null result",
         {},
         {},
         [](KindedDraws&) {
             BookRound round;
             round.freeGames = 10;
             EXPECT_EQ(BookMath::vesperin().drawSpinResult(round, -1, 1, 95).source,
                       SpinSource::BudgetNull);
         },
         kSome,
         kSome},
        {"book record start: direct null result and card history",
         {},
         {0.5},
         [](KindedDraws&) { TirvaneProperties record(nothingSaved); },
         kSome,
         0},

        // The book games' gamble.
        {"book gamble step within the budget: pooled outcome, direct suit",
         {0.0},
         {0.0},
         [](KindedDraws&) { BookGambleMath::guess(10, BookGambleMath::Colour::Red, 1, kRich, 95); },
         1,
         1},
        {"book gamble step beyond the budget: lost without an outcome draw",
         {0.0},
         {0.0},
         [](KindedDraws&) { BookGambleMath::guess(10, BookGambleMath::Colour::Red, 1, 0, 95); },
         1,
         0},
        {"book card history",
         {0.5},
         {0.5},
         [](KindedDraws&) { BookGambleMath::freshHistory(); },
         6,
         0},

        // Records and shared helpers.
        {"stand-alone gamble card history",
         {0.5},
         {0.5},
         [](KindedDraws&) { GambleBonusProperties properties; },
         4,
         0},
        {"shuffle of the card-pick deal",
         {0.5},
         {0.5},
         [](KindedDraws&) { Common::shuffleIndexes(16); },
         16,
         0},
        {"nine-line record start: direct dealer card and null result",
         {},
         {0.5},
         [](KindedDraws&) { KalimboProperties record(nothingSaved); },
         kSome,
         0},
        {"nine-line spin forced to a null result: pooled decision, direct reels",
         {},
         {0.0},
         [](KindedDraws&) {
             EXPECT_TRUE(NineLineMath::kalimbo().drawSpinResult(9, 1, kRich, 1, 95).forcedNull);
         },
         kSome,
         1},
        // The first pooled draw (the decision) comes from the seeded list too:
        // 0.0 would force a null result, and its chance is about one in four.
        {"nine-line spin under the budget: pooled decision and reels",
         {},
         {},
         [](KindedDraws&) {
             EXPECT_FALSE(NineLineMath::kalimbo().drawSpinResult(9, 1, kRich, 1, 95).forcedNull);
         },
         0,
         kSome},
    };
}

void expectCount(std::size_t counted, int expected, const char* kind) {
    if (expected == kSome)
        EXPECT_GT(counted, 0u) << kind;
    else
        EXPECT_EQ(counted, static_cast<std::size_t>(expected)) << kind;
}

TEST(DrawKinds, EveryDrawTakesTheKindItsRuleNames) {
    for (const KindCase& c : cases()) {
        SCOPED_TRACE(c.name);
        KindedDraws draws(c.direct, c.pooled);
        c.run(draws);
        expectCount(draws.directDraws(), c.directCount, "direct draws");
        expectCount(draws.pooledDraws(), c.pooledCount, "pooled draws");
    }
}

}  // namespace
}  // namespace corvana::test
