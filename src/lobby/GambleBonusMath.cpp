#include "lobby/GambleBonusMath.h"

#include <cstdint>

#include "account/BudgetLedger.h"

namespace corvana {

namespace {

// How many stakes a won step pays on top of the stake: 1 for a colour, 3 for a suit.
std::int64_t gainFactor(const GambleChoice& choice) {
    return choice.kind == GambleChoice::Kind::Suit ? 3 : 1;
}

// The budget a step must leave room for, in stakes: 2 for a colour, 3 for a suit.
double budgetFactor(const GambleChoice& choice) {
    return choice.kind == GambleChoice::Kind::Suit ? 3 : 2;
}

}  // namespace

GambleBonusMath::Thresholds GambleBonusMath::thresholds(std::int64_t stake, int denomination,
                                                        double percentage) {
    if (static_cast<double>(stake) * denomination > kHighStakeUnits)
        return {percentage / 4, percentage / 2};
    return {kLowStakeSuitThreshold, kLowStakeColourThreshold};
}

bool GambleBonusMath::creditable(const GambleChoice& choice, std::int64_t stake, int denomination,
                                 std::int32_t credits) {
    if (stake < 0 || stake > INT32_MAX || denomination < 0 || denomination > INT32_MAX / 4)
        return false;
    const std::int64_t gain = stake * denomination * gainFactor(choice);
    return std::int64_t{credits} + gain <= INT32_MAX;
}

bool GambleBonusMath::budgetCovers(const GambleChoice& choice, std::int64_t stake, int denomination,
                                   double maxWin) {
    return BudgetLedger::fits(static_cast<double>(stake) * budgetFactor(choice), denomination,
                              maxWin);
}

int GambleBonusMath::shownSuit(const GambleChoice& choice, GambleStep::Result result,
                               const RandRange& randRange) {
    const bool won = result == GambleStep::Result::Won;
    if (choice.kind == GambleChoice::Kind::Colour) {
        const int colour = won ? choice.value : 1 - choice.value;
        return 2 * colour + randRange(0, 1);
    }
    if (won) return choice.value;
    // A draw of 0..2, moved up by one when it hits the chosen suit: never the chosen
    // suit, and spades only when clubs was chosen.
    const int suit = randRange(0, 2);
    return suit == choice.value ? suit + 1 : suit;
}

GambleStep GambleBonusMath::play(const GambleChoice& choice, std::int64_t stake,
                                 const GambleTerms& terms, const RandRange& randRange) {
    GambleStep step;
    const Thresholds limits = thresholds(stake, terms.denomination, terms.percentage);
    // Nothing at stake cannot be won; a step the budget cannot pay is lost undrawn.
    if (stake > 0 && budgetCovers(choice, stake, terms.denomination, terms.maxWin)) {
        step.decided = GambleStep::Decided::ByDraw;
        const int r = randRange(1, 100);
        const double threshold =
            choice.kind == GambleChoice::Kind::Suit ? limits.suit : limits.colour;
        step.result = r < threshold ? GambleStep::Result::Won : GambleStep::Result::Lost;
    }
    step.shownSuit = shownSuit(choice, step.result, randRange);

    const bool won = step.result == GambleStep::Result::Won;
    step.newWin = won ? stake * (choice.kind == GambleChoice::Kind::Suit ? 4 : 2) : 0;
    step.chipsMoved = won ? stake * gainFactor(choice) : stake;
    return step;
}

}  // namespace corvana
