#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "account/Common.h"
#include "games/book/BookTables.h"
#include "games/core/LineWin.h"
#include "games/core/PayLines.h"
#include "games/core/ReelDraw.h"

namespace corvana {

class BookProperties;

// A reel result: entry 3 * reel + row, reels 0..4 from the left, rows 0 (top)
// to 2. The three symbols of one reel always differ.
using BookSlots = std::array<int, 15>;

// What the draw of a spin or free game depends on besides the budget.
struct BookRound {
    int lines = 9;
    int betPerLine = 1;
    // Free games awarded in the running bonus; 0 in the base game.
    int freeGames = 0;
    // The bonus total so far, counted against the budget during free games.
    int paid = 0;
    // The expanding symbol of the running bonus, -1 for none.
    int expandingSymbol = -1;
};

// Where an accepted result came from.
enum class SpinSource {
    Drawn,       // a pooled result the budget could pay
    ForcedNull,  // the base game's null share chose a null result
    BudgetNull,  // no attempt fitted the budget: a null result instead
};

// A spin or free-game result drawn under the budget, before it goes into a record.
struct BookSpin {
    BookSlots slots{};
    // getWin of the result over the played lines, in bets per line, before the
    // free games' multiplier.
    int win = 0;
    // Bonus symbols among all 15 entries.
    int bonusSymbols = 0;
    SpinSource source = SpinSource::Drawn;
    // Pooled results drawn; 0 for a forced null result.
    int attempts = 0;
};

// What putting a result into a record did.
struct BookSpinResult {
    BookSpin spin;
    // Credits the result added to `paid` (the multiplier included).
    int won = 0;
    // Free games the result awarded: 0, or the game's award.
    int awarded = 0;
};

// The reel-and-win engine of the book games 48 and 32. One instance per game,
// built once from the game's tables: the weighted pool (game 32's bonus weight
// raised once, here) and the win of every possible line, so that a result
// costs nine table lookups.
class BookMath {
public:
    static constexpr int reelCount = 5;
    static constexpr int rowCount = 3;
    static constexpr int lineCount = 9;
    // Pooled results tried under the budget before a null result is taken.
    static constexpr int maxAttempts = 1000 + 1;
    // The rows lines 1..9 take on reels 0..4, the same in both games.
    static constexpr PayLines payLines{PayLines::Rows{{
        {1, 1, 1, 1, 1},
        {0, 0, 0, 0, 0},
        {2, 2, 2, 2, 2},
        {0, 1, 2, 1, 0},
        {2, 1, 0, 1, 2},
        {1, 0, 0, 0, 1},
        {1, 2, 2, 2, 1},
        {0, 0, 1, 2, 2},
        {2, 2, 1, 0, 0},
    }}};
    // Entry of the reel result that line l (0-based) takes on reel c.
    static constexpr int lineEntry(int l, int c) { return payLines.entry(l + 1, c); }

    // The engines of games 48 and 32; nullptr for any other id.
    static const BookMath* forGame(int gameId);
    static const BookMath& vesperin();
    static const BookMath& tirvane();

    explicit BookMath(const BookTables& tables);
    BookMath(const BookMath&) = delete;
    BookMath& operator=(const BookMath&) = delete;

    const BookTables& tables() const { return tables_; }
    int gameId() const { return tables_.gameId; }
    int symbolCount() const { return tables_.symbolCount; }
    int wildSlotIndex() const { return tables_.wildSlotIndex; }
    int bonusSlotIndex() const { return tables_.bonusSlotIndex; }
    bool hasExpandingSymbol() const { return tables_.expansion == Expansion::ChosenSymbol; }
    // The symbol weights the pool was built from (game 32's bonus weight raised).
    const std::array<int, BookTables::maxSymbols>& distributionArray() const { return weights_; }
    // The weighted reel pool: symbol 0 weight[0] times, then symbol 1, ...
    const std::vector<std::uint8_t>& slotsDistribution() const { return pool_; }
    // The first entries of the pool a draw may take with `freeGames` awarded:
    // in game 32 the base game leaves out bonusSlotAdd of the bonus symbol's
    // entries, the free games fewer, one less per further award after the
    // first, but always keep at least one. Game 48 uses the whole pool.
    int usablePoolSize(int freeGames) const;

    // The line evaluation rule over the five symbols of one line: the best run
    // from reel 0, on equal values the longer. Symbols out of range end a run.
    LineWin getLineWin(std::span<const int, 5> line) const;
    LineWin getLineWin(int s0, int s1, int s2, int s3, int s4) const;
    // The win of the line with these symbols, from the precomputed table.
    int lineWin(int s0, int s1, int s2, int s3, int s4) const;
    // The win of played line l (0-based) of a result.
    int lineWinOf(const BookSlots& slots, int l) const;
    // The bonus symbol anywhere: its pay for the count times the played lines.
    int scatterWin(const BookSlots& slots, int lines) const;
    // Game 48: the expanding symbol's pay for the number of reels showing it,
    // on every played line; 0 without an expanding symbol.
    int expansionWin(const BookSlots& slots, int lines, int expandingSymbol) const;
    // Scatter + expansion + the played lines' wins, in bets per line. Lines
    // are clamped to 0..9; the expanding symbol counts only in game 48.
    int getWin(const BookSlots& slots, int lines, int expandingSymbol = -1) const;
    int countBonusSymbols(const BookSlots& slots) const;
    // Whether `symbol` can be a bonus's expanding symbol (game 48: 0 to 8).
    bool isExpandingSymbol(int symbol) const;

    // One symbol of the usable pool that is not in `avoid`; -1 (and a debug
    // line) when every usable symbol is avoided.
    int getRandomSlot(std::span<const int> avoid, int freeGames, Draw draw) const;
    int getRandomSlot(std::initializer_list<int> avoid, int freeGames, Draw draw) const {
        return getRandomSlot(std::span<const int>(avoid.begin(), avoid.size()), freeGames, draw);
    }
    // Three different symbols for one reel, top to bottom.
    std::array<int, 3> getRandomColumn(int freeGames, Draw draw) const;
    // A whole result, reels 0 to 4.
    BookSlots getRandomSlots(int freeGames, Draw draw) const;
    // A result without any win on all nine lines (with the expanding symbol in
    // game 48), drawn directly from the base game's pool.
    BookSlots getRandomNullSlots(int expandingSymbol = -1) const;

    // The share of base spins forced to a null result.
    double forcedNullShare(double percentage) const {
        return 1 - percentage / tables_.percentageCorrection;
    }
    // The result of a spin or free game under the budget (account units):
    // in the base game the pooled null share first, then pooled results until
    // (pending bonus total + multiplier x bet x win) x denomination fits,
    // at most maxAttempts, else a null result.
    BookSpin drawSpinResult(const BookRound& round, double maxWin, int denomination,
                            double percentage) const;
    // Draws the result for the record's round and puts it into the record:
    // slots, paid (the base game saves in every case, free games add to the
    // total), the expanding symbol and the free games awarded.
    BookSpinResult getSpinResult(BookProperties& record, double maxWin, int denomination,
                                 double percentage) const;

    // The multiplier the win presentation applies to a result's line and
    // scatter wins: bonusMulti in free games, 1 in the base game and for the
    // trigger spin's own check (exactly one award pending and three or more
    // bonus symbols showing).
    int winCheckMultiplier(int freeGames, int bonusSymbols) const;

    // The book's pays text of a symbol at a bet per line: "count - pay" and a
    // line break for each positive entry, count 5 first. Empty for a symbol
    // out of range.
    std::string getBonusSymbolPaymentsText(int symbol, int betPerLine) const;

private:
    bool validSymbol(int s) const { return s >= 0 && s < tables_.symbolCount; }
    int lineKey(int s0, int s1, int s2, int s3, int s4) const;
    // How many reels of a result show the bonus symbol and the expanding
    // symbol (0 without one).
    struct SymbolCounts {
        int bonus = 0;
        int expanding = 0;
    };
    SymbolCounts countSymbols(const BookSlots& slots, int expandingSymbol) const;
    // getWin for a result whose symbols are all valid, from its counts.
    int drawnWin(const BookSlots& slots, int lines, int expandingSymbol, SymbolCounts counts) const;
    // Numbers is a callable giving the next uniform number of the chosen kind.
    // The reel draw over the first `usable` entries of the pool.
    ReelDraw reelDraw(int usable) const { return {pool_.data(), usable}; }
    // A whole result into `slots`, counting the bonus and expanding symbols
    // reel by reel as they are drawn.
    template <class Numbers>
    SymbolCounts drawSlots(Numbers& next, int usable, int expandingSymbol, BookSlots& slots) const;
    // drawSlots with pooled numbers, tested for an empty pool once per result
    // while the pool holds enough for one.
    SymbolCounts drawPooledSlots(Common::PooledNumbers& next, int usable, int expandingSymbol,
                                 BookSlots& slots) const;
    SymbolCounts drawCheckedSlots(Common::PooledNumbers& next, int usable, int expandingSymbol,
                                  BookSlots& slots) const;
    // drawSpinResult, written once for it and getSpinResult.
    BookSpin drawSpin(const BookRound& round, double maxWin, int denomination,
                      double percentage) const;
    template <class Numbers>
    SymbolCounts drawNullSlots(Numbers& next, int expandingSymbol, BookSlots& slots) const;
    // getRandomNullSlots into `slots`, with its counts. Null results are drawn
    // directly, so their draws leave the pooled ones alone.
    SymbolCounts directNullSlots(int expandingSymbol, BookSlots& slots) const;

    const BookTables tables_;
    std::array<int, BookTables::maxSymbols> weights_{};
    std::vector<std::uint8_t> pool_;
    // Win of every line s0 s1 s2 s3 s4, indexed by the base-symbolCount number s0..s4.
    std::vector<std::uint16_t> lineWins_;
};

}  // namespace corvana
