#pragma once

#include <array>

#include "GamesData.h"
#include "account/Common.h"

namespace corvana {

// The bet steps per line of every book game (games.json).
inline constexpr const auto& brenlowBets = gamesdata::book::bets;
// The line counts the book games step through, by control index 2 to 6.
inline constexpr const auto& brenlowLines = gamesdata::book::lines;

inline int Common::initBrenlowBet(double chips, int lines) {
    return initBet(brenlowBets, chips, lines);
}

// How a line run made only of bonus symbols is paid.
enum class BonusRun {
    PaysAsSymbol,  // by the pay table row of `bonusRunSymbol`
    NeverPays,     // skipped, whatever its length
};

// Whether the free games choose a symbol that pays over its whole reels.
enum class Expansion {
    ChosenSymbol,  // drawn at the award, kept on a retrigger
    None,
};

// Everything that sets one book game apart from the other: the symbols, the
// pay table, the reel weights, the wild and bonus symbols and the free games.
// Lines, draws and the evaluation rule are the same for both (BookMath).
struct BookTables {
    static constexpr int maxSymbols = 13;

    int gameId;
    int symbolCount;
    int wildSlotIndex;
    // Pays anywhere as a multiple of the total bet and awards free games.
    int bonusSlotIndex;
    // Free games per award of three or more bonus symbols.
    int freeGames;
    // Multiplier of every free-game win.
    int bonusMulti;
    // Multiplier of a line run in which a wild stands in for its symbol.
    int wildLineMultiplier;
    BonusRun bonusRun;
    int bonusRunSymbol;
    // Sets the share of forced null results: 1 - percentage / percentageCorrection.
    int percentageCorrection;
    Expansion expansion;
    // Extra pool entries of the bonus symbol, added once when the pool is built;
    // the base game may draw from the first weight of them only.
    int bonusSlotAdd;
    // payTable[symbol][count - 1]: bets per line for a line run, total bets
    // for the bonus symbol anywhere. Rows past symbolCount are unused.
    std::array<std::array<int, 5>, maxSymbols> payTable;
    // How often each symbol stands in the reel pool, before bonusSlotAdd.
    std::array<int, maxSymbols> distributionArray;
};

namespace book {

inline constexpr BookTables vesperinTables{
    .gameId = 48,
    .symbolCount = 10,
    .wildSlotIndex = 9,
    .bonusSlotIndex = 9,
    .freeGames = 10,
    .bonusMulti = 1,
    .wildLineMultiplier = 1,
    .bonusRun = BonusRun::PaysAsSymbol,
    .bonusRunSymbol = 8,
    .percentageCorrection = 124,
    .expansion = Expansion::ChosenSymbol,
    .bonusSlotAdd = 0,
    .payTable = {{
        {0, 0, 5, 25, 100},
        {0, 0, 5, 25, 100},
        {0, 0, 5, 25, 100},
        {0, 0, 5, 40, 150},
        {0, 0, 5, 40, 150},
        {0, 5, 30, 100, 750},
        {0, 5, 30, 100, 750},
        {0, 5, 40, 400, 2000},
        {0, 10, 100, 1000, 5000},
        {0, 0, 2, 20, 200},
    }},
    .distributionArray = {40, 40, 40, 36, 36, 14, 14, 12, 8, 7},
};

inline constexpr BookTables tirvaneTables{
    .gameId = 32,
    .symbolCount = 13,
    .wildSlotIndex = 11,
    .bonusSlotIndex = 12,
    .freeGames = 15,
    .bonusMulti = 3,
    .wildLineMultiplier = 2,
    .bonusRun = BonusRun::NeverPays,
    .bonusRunSymbol = -1,
    .percentageCorrection = 131,
    .expansion = Expansion::None,
    .bonusSlotAdd = 10,
    .payTable = {{
        {0, 2, 5, 25, 100},
        {0, 0, 5, 25, 100},
        {0, 0, 5, 25, 100},
        {0, 0, 5, 25, 100},
        {0, 0, 10, 50, 125},
        {0, 0, 10, 50, 125},
        {0, 0, 15, 75, 250},
        {0, 0, 15, 75, 250},
        {0, 0, 20, 100, 400},
        {0, 2, 25, 125, 750},
        {0, 2, 25, 125, 750},
        {0, 10, 250, 2500, 9000},
        {0, 2, 5, 20, 500},
    }},
    .distributionArray = {40, 40, 40, 40, 30, 30, 25, 25, 22, 16, 16, 12, 9},
};

}  // namespace book
}  // namespace corvana
