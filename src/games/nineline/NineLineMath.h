#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "account/Common.h"
#include "games/core/LineWin.h"
#include "games/core/PayLines.h"
#include "games/core/ReelDraw.h"
#include "games/nineline/NineLineTables.h"

namespace corvana {

class NineLineProperties;

// A reel result: entry 3 * reel + row, reels 0..4 from the left, rows 0 (top)
// to 2. The three symbols of one reel always differ.
using NineLineSlots = std::array<int, 15>;

// A spin result drawn under the budget, before it goes into a record.
struct NineLineSpin {
    NineLineSlots slots{};
    int win = 0;              // over the played lines, in bets per line
    int bonusSymbols = 0;     // over all 15 entries
    bool forcedNull = false;  // the null share of the budget correction chose it
};

// The reel-and-win engine of the nine-line games 52, 55 and 58. One instance
// per game, built once from the game's tables; the evaluation of every
// possible line is precomputed so that a result costs nine table lookups.
//
// Every draw names its kind (Draw::Direct from the generator, Draw::Pooled from
// Common's pool).
class NineLineMath {
public:
    static constexpr int symbolCount = 9;
    static constexpr int wildSlotIndex = 6;
    static constexpr int jackpotSlotIndex = 7;
    static constexpr int bonusSlotIndex = 8;
    static constexpr int reelCount = 5;
    static constexpr int rowCount = 3;
    static constexpr int lineCount = 9;
    // The rows lines 1..9 take on reels 0..4, the same in the three games.
    static constexpr PayLines payLines{PayLines::Rows{{
        {1, 1, 1, 1, 1},
        {0, 0, 0, 0, 0},
        {2, 2, 2, 2, 2},
        {0, 1, 2, 1, 0},
        {2, 1, 0, 1, 2},
        {0, 0, 1, 0, 0},
        {2, 2, 1, 2, 2},
        {1, 2, 2, 2, 1},
        {1, 0, 0, 0, 1},
    }}};

    // The engines of games 52, 55 and 58; nullptr for any other id.
    static const NineLineMath* forGame(int gameId);
    static const NineLineMath& kalimbo();
    static const NineLineMath& sorvetta();
    static const NineLineMath& quillon();

    explicit NineLineMath(const NineLineTables& tables);

    const NineLineTables& tables() const { return tables_; }
    int gameId() const { return tables_.gameId; }
    int percentageCorrection() const { return tables_.percentageCorrection; }
    // The weighted reel pool: symbol 0 weights[0] times, then symbol 1, ...
    const std::vector<std::uint8_t>& slotsDistribution() const { return pool_; }

    // The line evaluation rule itself, over the five symbols of one line.
    LineWin getLineWin(std::span<const int, 5> line) const;
    LineWin getLineWin(int s0, int s1, int s2, int s3, int s4) const;
    // The reel where the paying run of getLineWin(line) starts: 0 for a run from the left,
    // later for a run that ends on the rightmost reel; 0 when the line pays nothing.
    int runStart(std::span<const int, 5> line) const;
    // Sum of the wins of lines 1..lines (clamped to 0..9), in bets per line.
    // Symbols outside 0..8 never pay.
    int getWin(const NineLineSlots& slots, int lines) const;
    // The win of the line with the given five symbols, from the precomputed table.
    int lineWin(int s0, int s1, int s2, int s3, int s4) const;

    // One symbol from the game's pool that is not in `avoid`; -1 (and a debug
    // line) when every symbol is avoided.
    int getRandomSlot(std::span<const int> avoid, Draw kind = Draw::Direct) const;
    int getRandomSlot(std::initializer_list<int> avoid, Draw kind = Draw::Direct) const {
        return getRandomSlot(std::span<const int>(avoid.begin(), avoid.size()), kind);
    }
    std::array<int, 3> getRandomColumn(Draw kind = Draw::Direct) const;
    NineLineSlots getRandomSlots(Draw kind = Draw::Direct) const;
    // A result without any win on all nine lines and with fewer than three
    // bonus symbols; all draws direct.
    NineLineSlots getRandomNullSlots() const;

    static int countBonusSymbols(const NineLineSlots& slots);
    bool isNullResult(const NineLineSlots& slots) const;

    // The spin result under the budget (in account units): with pooled
    // chance 1 - percentage / percentageCorrection a null result, otherwise
    // pooled results drawn again until betPerLine * win * denomination <= maxWin.
    NineLineSpin drawSpinResult(int lines, int betPerLine, double maxWin, int denomination,
                                double percentage) const;
    // Draws the result for the record's lines and bet and puts it into the
    // record: slots, paid (saving in every case), bonus and the game's own
    // bonus count.
    NineLineSpin getSpinResult(NineLineProperties& record, double maxWin, int denomination,
                               double percentage) const;

private:
    // The best run of a line and the reel it starts on.
    struct Run {
        LineWin win;
        int first = 0;
    };
    Run bestRun(std::span<const int, 5> line) const;
    // getWin for a drawn result, whose symbols are all valid.
    int drawnWin(const NineLineSlots& slots, int lines) const;
    // Whether any of the nine lines of a drawn result pays.
    bool anyLineWins(const NineLineSlots& slots) const;
    // Source is a callable giving the next uniform number of the chosen kind of draw.
    // The reel draw over the whole pool.
    ReelDraw reelDraw() const { return {pool_.data(), static_cast<int>(pool_.size())}; }
    template <class Source>
    void drawSlots(Source& draw, NineLineSlots& slots) const;
    template <class Source>
    void drawNullSlots(Source& draw, NineLineSlots& slots) const;

    NineLineTables tables_;
    std::vector<std::uint8_t> pool_;
    // Win of every line s0 s1 s2 s3 s4, indexed by the base-9 number s0..s4.
    std::vector<std::uint16_t> lineWins_;
};

}  // namespace corvana
