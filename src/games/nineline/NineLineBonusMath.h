#pragma once

#include <array>
#include <span>
#include <vector>

#include "account/Common.h"

namespace corvana {

class KalimboProperties;
class QuillonProperties;
class SorvettaProperties;

// The mathematics of the three nine-line bonus rounds: the tables, the draws
// under the budget and what each step does to the game's record. The pages
// call these for every choice they animate, and the simulator plays whole
// rounds through the same functions, so both share one set of odds.
//
// Every draw of a winning multiplier is repeated while
// (multiplier x total bet + paid) x denomination > maxWin; the loss decision
// is drawn again with it, so a budget that can pay nothing ends in a loss.
class NineLineBonusMath {
public:
    // --- game 52, the rope bonus
    static constexpr int ropeCount = 5;
    // The hat: a total bet of at least this many credits.
    static constexpr int hatTotalBet = 30;
    static constexpr int bonusRopeWithHatLosePercentage = 50;
    static constexpr int bonusRopeWithoutHatLosePercentage = 33;

    // --- the extra bonus of game 52 and the side bonus of game 58
    static constexpr int extraBonusLosePercentage = 50;
    static constexpr std::array<int, 5> extraBonusMultiArray{50, 100, 150, 200, 250};

    // --- game 58, the jump bonus
    static constexpr int jumpCount = 4;
    static constexpr int bonusLosePercentage = 38;

    // The multiplier pool of the ropes and of the jumps: multiplier m (1 to
    // 50) stands as often as its weight, in order of m.
    static constexpr int multiPoolSize = 217;
    static const std::array<int, multiPoolSize>& bonusRopeMultiDistribution();
    static const std::array<int, multiPoolSize>& bonusFrogMultiDistribution() {
        return bonusRopeMultiDistribution();
    }
    static constexpr int smallestMultiplier = 1;
    static constexpr int largestMultiplier = 50;

    // --- game 55, the bonus spins
    static constexpr int exitField = -1;
    static constexpr int ringSize = 26;
    static constexpr int bonusReelCount = 3;
    // The ring the light runs round (-1 an exit); also the bonus reels' pool.
    static constexpr std::array<int, ringSize> bonusSlotDistribution{
        -1, 4, 1, 3, 0, 2, 5, -1, 0, 1, 3, 2, 0, -1, 4, 1, 0, 2, 1, 7, -1, 0, 1, 3, 2, 0};
    // Multiplier of a match, by symbol 0..9 (the wild and the bonus symbol never match).
    static constexpr std::array<int, 10> bonusMulti{2, 5, 10, 20, 50, 70, 0, 100, 0, 0};

    // One bonus spin: the light's step count and target, the bonus reels' stops,
    // the reels matching the target (bit k for reel k).
    struct BonusSpin {
        int bonusSlotDelta = 0;
        int target = exitField;
        std::array<int, bonusReelCount> stops{};
        unsigned matches = 0;
        int matchCount = 0;
        // The win in total bets: match count x the target's multiplier.
        int totalBets = 0;
        bool matched(int reel) const { return (matches >> reel) & 1u; }
    };

    // Whether a bonus win of `multiplier` total bets on top of the round's pending win
    // fits the budget; a loss (0) always does.
    static bool bonusWinFits(int multiplier, int totalBet, int paid, int denomination,
                             double maxWin);
    // A multiplier or 0: r from 1 to 100 (pooled) at or below `losePercentage`
    // loses, otherwise an entry of `pool` by an index drawn directly or from
    // the pool; drawn again while the win would not fit the budget.
    static int drawMultiplier(int losePercentage, std::span<const int> pool, Draw indexDraw,
                              int totalBet, int paid, int denomination, double maxWin);

    // --- rope bonus steps on the record
    static bool hatTest(int betPerLine, int lines) { return betPerLine * lines >= hatTotalBet; }
    // The hat is worn while the hat test holds and no chosen rope was lost.
    static bool hatWorn(const KalimboProperties& record);
    // Chooses rope `rope` (0..4): draws its multiplier, records it, adds the
    // win to paid and ends the bonus (a loss without the hat) or makes the
    // extra bonus due (no rope left). -1 when the rope was chosen before
    // (nothing changes).
    static int chooseRope(KalimboProperties& record, int rope, int denomination, double maxWin);
    // The extra bonus frame: its multiplier (0 empty) added to paid; the
    // bonus and the extra bonus are over.
    static int chooseExtraFrame(KalimboProperties& record, int denomination, double maxWin);

    // --- bonus spins on the record
    // The outcome of one spin from the light's field, drawn under the budget.
    static BonusSpin drawBonusSpin(int lightField, int totalBet, int paid, int denomination,
                                   double maxWin);
    // Draws a spin and applies it: paid += its win; an exit uses up a bonus
    // game and the last one ends the bonus.
    static BonusSpin playBonusSpin(SorvettaProperties& record, int lightField, int denomination,
                                   double maxWin);
    // The light's step delays for a spin of `steps` fields, taken from the
    // end: 2 x 26 + steps entries, 40 ms ones first, slowing to 600 ms.
    static std::vector<int> lightDelays(int steps);
    static constexpr int lightFastMs = 40;

    // --- jump bonus on the record
    static int jumpsMade(const QuillonProperties& record);
    // The next jump from `column` (0..4): draws its multiplier, records it and
    // the column, adds the win to paid, ends the bonus on a loss or makes the
    // side bonus due after the fourth landing. -1 when no jump is left.
    static int jump(QuillonProperties& record, int column, int denomination, double maxWin);
    // The side bonus: its multiplier (0 empty) added to paid; the bonus and
    // the side bonus are over.
    static int chooseSide(QuillonProperties& record, int denomination, double maxWin);
};

}  // namespace corvana
