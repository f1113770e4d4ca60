#pragma once

#include <cstdint>
#include <functional>

namespace corvana {

// The colour of a card of the stand-alone gamble.
enum class CardColour { Red = 0, Black = 1 };

// The suit of a card of the stand-alone gamble; diamonds and hearts are red,
// clubs and spades black.
enum class CardSuit { Diamonds = 0, Hearts = 1, Clubs = 2, Spades = 3 };

// What a step is staked on: a colour, which doubles the stake, or a suit,
// which quadruples it.
struct GambleChoice {
    enum class Kind { Colour, Suit };

    static GambleChoice colour(CardColour c) { return {Kind::Colour, static_cast<int>(c)}; }
    static GambleChoice suit(CardSuit s) { return {Kind::Suit, static_cast<int>(s)}; }

    Kind kind = Kind::Colour;
    int value = 0;  // the colour (0..1) or the suit (0..3)
};

// The account values a step is judged by.
struct GambleTerms {
    int denomination = 10;   // account units per chip
    double percentage = 95;  // payout percentage
    double maxWin = 0;       // the budget, in account units
};

// The outcome of one step and what it moves in the account.
struct GambleStep {
    enum class Result { Won, Lost };
    // A step is decided by a draw, or lost at once when the budget cannot
    // cover it or nothing is at stake.
    enum class Decided { ByDraw, WithoutDraw };

    Result result = Result::Lost;
    Decided decided = Decided::WithoutDraw;
    std::int64_t newWin = 0;  // chips at stake after the step
    int shownSuit = 0;        // the suit the card shows (0..3)
    // The chips the step moves in the account: when won, the gain paid out of
    // the budget into the credits (the stake once for a colour, three times
    // for a suit); when lost, the stake the credits lose.
    std::int64_t chipsMoved = 0;
};

// The mathematics of one step of the stand-alone gamble, free of the page:
// the win thresholds, the budget test, the draw, the suit shown and the
// chips the step moves (the account's ledger moves them). Draws come through
// the RandRange given, so a test can name every number.
class GambleBonusMath {
public:
    GambleBonusMath() = delete;

    // A stake worth more account units than this plays at the lower odds.
    static constexpr double kHighStakeUnits = 10000;
    static constexpr double kLowStakeSuitThreshold = 31;
    static constexpr double kLowStakeColourThreshold = 65;

    // randRange(min, max): an integer from min to max, both included.
    using RandRange = std::function<int(int min, int max)>;

    // A step is won when the drawn r (1..100) is below the threshold of its kind.
    struct Thresholds {
        double suit = 0;
        double colour = 0;
    };
    // 31 and 65, or percentage / 4 and percentage / 2 for a stake above 10000 units.
    static Thresholds thresholds(std::int64_t stake, int denomination, double percentage);

    // Whether the budget can pay the step: stake x denomination x 3 for a
    // suit, x 2 for a colour, not above maxWin.
    static bool budgetCovers(const GambleChoice& choice, std::int64_t stake, int denomination,
                             double maxWin);

    // Whether the balance can hold what the step would win: credits plus the
    // gain stay within the 32-bit balance. A step that could not be credited
    // in full is not played at all.
    static bool creditable(const GambleChoice& choice, std::int64_t stake, int denomination,
                           std::int32_t credits);

    // Plays one step of `choice` on `stake` chips: the budget test, the draw,
    // the new win, the suit shown and the chips it moves. The stake is one the
    // page has found creditable.
    static GambleStep play(const GambleChoice& choice, std::int64_t stake, const GambleTerms& terms,
                           const RandRange& randRange);

    // The suit the card shows: for a colour, a suit of the chosen colour when
    // won and of the other when lost; for a suit, that suit when won and
    // another one when lost (never the chosen one).
    static int shownSuit(const GambleChoice& choice, GambleStep::Result result,
                         const RandRange& randRange);

    static CardColour colourOf(int suit) { return suit >= 2 ? CardColour::Black : CardColour::Red; }
};

}  // namespace corvana
