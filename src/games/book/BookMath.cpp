/*
 * Draws reel results for two book games and works out what they pay. The constructor turns a
 * game's tables into a weighted symbol pool and a table of line wins, and later calls only read
 * them. A spin goes from getSpinResult into drawSpin, which draws five reels with drawSlots,
 * prices them with drawnWin and repeats until the result fits the budget or a null result takes
 * its place. getSpinResult then writes the slots, the winnings and any awarded free games into the
 * record.
 */
#include "games/book/BookMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "games/book/BookProperties.h"
#include "platform/DebugLog.h"

namespace corvana {

// Built on the first call and kept until the program ends, so references and the pointers from
// forGame stay valid.
const BookMath& BookMath::vesperin() {
    static const BookMath math(book::vesperinTables);
    return math;
}

const BookMath& BookMath::tirvane() {
    static const BookMath math(book::tirvaneTables);
    return math;
}

// Callers must test for nullptr, the answer for any id other than 48 and 32.
const BookMath* BookMath::forGame(int gameId) {
    switch (gameId) {
        case 48:
            return &vesperin();
        case 32:
            return &tirvane();
        default:
            return nullptr;
    }
}

// Needs tables_ initialised first, since getLineWin reads it while lineWins_ is being filled.
BookMath::BookMath(const BookTables& tables) : tables_(tables) {
    // The bonus symbol's extra entries go in here, once, before any draw.
    for (int s = 0; s < tables_.symbolCount; ++s) weights_[s] = tables_.distributionArray[s];
    // Only the copy in weights_ is raised; tables_ keeps the original weight, and usablePoolSize
    // later takes the same bonusSlotAdd off again for the base game.
    weights_[tables_.bonusSlotIndex] += tables_.bonusSlotAdd;
    // Symbols go in by rising index, so the highest one fills the tail. usablePoolSize shortens
    // the pool from that end, which removes bonus entries only as long as the bonus symbol comes
    // last.
    for (int s = 0; s < tables_.symbolCount; ++s)
        pool_.insert(pool_.end(), static_cast<std::size_t>(weights_[s]),
                     static_cast<std::uint8_t>(s));

    const int n = tables_.symbolCount;
    lineWins_.resize(static_cast<std::size_t>(n) * n * n * n * n);
    for (std::size_t key = 0; key < lineWins_.size(); ++key) {
        std::array<int, 5> line{};
        std::size_t k = key;
        for (int c = 4; c >= 0; --c, k /= n) line[c] = static_cast<int>(k % n);
        lineWins_[key] = static_cast<std::uint16_t>(getLineWin(line).win);
    }
}

// Draws use only the first entries of the pool, so a smaller size makes the bonus symbol rarer
// without rebuilding anything.
int BookMath::usablePoolSize(int freeGames) const {
    const int size = static_cast<int>(pool_.size());
    if (tables_.bonusSlotAdd == 0) return size;
    if (freeGames <= 0) return size - tables_.bonusSlotAdd;
    // The nearest integer to freeGames / award - 1, halves up; one entry of
    // the bonus symbol always stays, and a count below one award cuts nothing.
    const double nearest = std::floor(static_cast<double>(freeGames) / tables_.freeGames - 0.5);
    // With an award of 10, a count of 10 gives floor(0.5) = 0 and cuts nothing, 15 and 20 cut one
    // entry, and 30 cuts two. The upper clamp keeps the last bonus entry in play.
    const int cut =
        static_cast<int>(std::clamp(nearest, 0.0, weights_[tables_.bonusSlotIndex] - 1.0));
    return size - cut;
}

LineWin BookMath::getLineWin(int s0, int s1, int s2, int s3, int s4) const {
    const std::array<int, 5> line{s0, s1, s2, s3, s4};
    return getLineWin(line);
}

// Tries the run lengths 1 to 5 from reel 0 and keeps the best pay. Wilds 2 long followed by 4 4 7
// are priced as one wild, two wilds, three 4s and four 4s; length 5 fails on the 7. The shorter
// wild runs count too, because they may pay more than the longer mixed run.
LineWin BookMath::getLineWin(std::span<const int, 5> line) const {
    const int wild = tables_.wildSlotIndex;
    const int bonus = tables_.bonusSlotIndex;
    LineWin best;
    for (int n = 1; n <= 5; ++n) {
        int s = line[0];
        int multiplier = 1;
        bool holds = validSymbol(s);
        for (int i = 1; holds && i < n; ++i) {
            const int x = line[i];
            if (!validSymbol(x)) {
                holds = false;
            } else if (s == wild && x != wild) {
                s = x;  // leading wilds take the first other symbol's identity
                // Set once however many wilds take part: two wilds in a run do not multiply twice.
                // A run of wilds alone keeps multiplier 1.
                multiplier = tables_.wildLineMultiplier;
            } else if (x == wild && s != wild) {
                multiplier = tables_.wildLineMultiplier;  // a wild stands in for the symbol
            } else {
                holds = x == s;
            }
        }
        if (!holds) continue;
        int row = s;
        // A run of the bonus symbol either pays nothing on a line or borrows another symbol's pay
        // row. The reported symbol stays the bonus symbol, as only the row changes.
        if (s == bonus) {
            if (tables_.bonusRun == BonusRun::NeverPays) continue;
            row = tables_.bonusRunSymbol;
        }
        const int value = tables_.payTable[row][n - 1] * multiplier;
        // Greater-or-equal: on equal values the longer run is the one reported.
        if (value >= best.win) best = {value, s, n};
    }
    return best;
}

// Only for valid symbols: one out of range would give another line's key or one past the table.
int BookMath::lineKey(int s0, int s1, int s2, int s3, int s4) const {
    const int n = tables_.symbolCount;
    return (((s0 * n + s1) * n + s2) * n + s3) * n + s4;
}

// Falls back to the full evaluation for symbols out of range, which have no entry in the table.
int BookMath::lineWin(int s0, int s1, int s2, int s3, int s4) const {
    if (!validSymbol(s0) || !validSymbol(s1) || !validSymbol(s2) || !validSymbol(s3) ||
        !validSymbol(s4))
        return getLineWin(s0, s1, s2, s3, s4).win;
    return lineWins_[lineKey(s0, s1, s2, s3, s4)];
}

int BookMath::lineWinOf(const BookSlots& slots, int l) const {
    return lineWin(slots[lineEntry(l, 0)], slots[lineEntry(l, 1)], slots[lineEntry(l, 2)],
                   slots[lineEntry(l, 3)], slots[lineEntry(l, 4)]);
}

int BookMath::countBonusSymbols(const BookSlots& slots) const {
    const int bonus = tables_.bonusSlotIndex;
    int count = 0;
#pragma GCC unroll 15
    for (int s : slots) count += s == bonus;
    return count;
}

// Also guards the callers that use the symbol as a shift count or a table index, where -1 for
// "none" must not get through.
bool BookMath::isExpandingSymbol(int symbol) const {
    return hasExpandingSymbol() && validSymbol(symbol) && symbol != tables_.bonusSlotIndex;
}

// Relies on the bonus symbol showing at most once per reel: the pay row is indexed by count - 1
// and has entries for counts 1 to 5.
int BookMath::scatterWin(const BookSlots& slots, int lines) const {
    const int c = countBonusSymbols(slots);
    return c > 0 ? tables_.payTable[tables_.bonusSlotIndex][c - 1] * std::clamp(lines, 0, 9) : 0;
}

// The reels need not be adjacent, and rows do not matter. Three reels showing a symbol that pays
// 20 for three give 20 * 9 = 180 on nine lines.
int BookMath::expansionWin(const BookSlots& slots, int lines, int expandingSymbol) const {
    if (!isExpandingSymbol(expandingSymbol)) return 0;
    // A symbol shows at most once per reel, so the count is the number of reels.
    int k = 0;
    for (int s : slots) k += s == expandingSymbol;
    return k > 0 ? tables_.payTable[expandingSymbol][k - 1] * std::clamp(lines, 0, 9) : 0;
}

int BookMath::getWin(const BookSlots& slots, int lines, int expandingSymbol) const {
    lines = std::clamp(lines, 0, lineCount);
    // One unsigned comparison a symbol: a negative one wraps above the range.
    const auto symbols = static_cast<unsigned>(tables_.symbolCount);
    bool valid = true;
    for (int s : slots) valid &= static_cast<unsigned>(s) < symbols;
    // The quick path shifts and indexes by symbol without checks, so it may run only once every
    // entry is known to be valid. The path below gives the win for other results.
    if (valid) return drawnWin(slots, lines, expandingSymbol, countSymbols(slots, expandingSymbol));
    int total = scatterWin(slots, lines) + expansionWin(slots, lines, expandingSymbol);
    for (int l = 0; l < lines; ++l) total += lineWinOf(slots, l);
    return total;
}

BookMath::SymbolCounts BookMath::countSymbols(const BookSlots& slots, int expandingSymbol) const {
    // Every symbol's count in four bits of one word: a symbol shows at most
    // once per reel, so no count passes 5.
    std::uint64_t counts = 0;
#pragma GCC unroll 15
    for (int s : slots) counts += std::uint64_t{1} << (4 * s);
    // Symbol s has bits 4s to 4s + 3, so symbol 9 is read from bits 36 to 39. The word has room
    // for 16 symbols.
    const auto countOf = [&](int symbol) {
        return static_cast<int>((counts >> (4 * symbol)) & 15);
    };
    return {countOf(tables_.bonusSlotIndex),
            isExpandingSymbol(expandingSymbol) ? countOf(expandingSymbol) : 0};
}

// Expects valid symbols, counts taken from these same slots, and lines already within 0..9, since
// the scatter and expansion pays are multiplied by it unclamped.
[[gnu::always_inline]] inline int BookMath::drawnWin(const BookSlots& slots, int lines,
                                                     int expandingSymbol,
                                                     SymbolCounts counts) const {
    const int n = tables_.symbolCount;
    const int weight[5] = {n * n * n * n, n * n * n, n * n, n, 1};
    // Each entry scaled by its reel's place in a line key, so that a line's
    // key is the sum of its five entries.
    int scaled[15];
#pragma GCC unroll 5
    for (int c = 0; c < 5; ++c) {
        scaled[3 * c] = slots[3 * c] * weight[c];
        scaled[3 * c + 1] = slots[3 * c + 1] * weight[c];
        scaled[3 * c + 2] = slots[3 * c + 2] * weight[c];
    }
    // All nine lines are looked up and the unplayed ones masked: no branch
    // that depends on the result.
    int total = 0;
#pragma GCC unroll 9
    for (int l = 0; l < lineCount; ++l) {
        const int key = scaled[lineEntry(l, 0)] + scaled[lineEntry(l, 1)] +
                        scaled[lineEntry(l, 2)] + scaled[lineEntry(l, 3)] + scaled[lineEntry(l, 4)];
        const int win = lineWins_[key];
        total += l < lines ? win : 0;
    }
    const int bonus = tables_.bonusSlotIndex;
    if (counts.bonus > 0) total += tables_.payTable[bonus][counts.bonus - 1] * lines;
    // A count of the expanding symbol exists only for a symbol that may expand.
    if (counts.expanding > 0)
        total += tables_.payTable[expandingSymbol][counts.expanding - 1] * lines;
    return total;
}

// Fills the slots reel by reel and counts on the way, sparing drawnWin a second pass over the
// result.
template <class Numbers>
[[gnu::always_inline]] inline BookMath::SymbolCounts BookMath::drawSlots(Numbers& next, int usable,
                                                                         int expandingSymbol,
                                                                         BookSlots& slots) const {
    const ReelDraw reels = reelDraw(usable);
    // A symbol shows at most once per reel: its count is the number of reels
    // whose mask holds it.
    const unsigned bonus = 1u << tables_.bonusSlotIndex;
    // A symbol that cannot expand gets an empty mask, which keeps its count at 0 and avoids
    // shifting by -1.
    const unsigned expanding = isExpandingSymbol(expandingSymbol) ? 1u << expandingSymbol : 0u;
    SymbolCounts counts;
    for (int c = 0; c < reelCount; ++c) {
        const unsigned shown = reels.drawColumn(next, &slots[3 * c]);
        counts.bonus += (shown & bonus) != 0;
        counts.expanding += (shown & expanding) != 0;
    }
    return counts;
}

[[gnu::always_inline]] inline BookMath::SymbolCounts BookMath::drawPooledSlots(
    Common::PooledNumbers& next, int usable, int expandingSymbol, BookSlots& slots) const {
    constexpr std::size_t fixed = ReelDraw::numbersPerColumn * reelCount;
    // Checks once that enough numbers for five reels are left instead of testing at each number.
    // If the stretch still turns out incomplete, its counts are dropped and the checked draw
    // overwrites the slots from reel 0.
    if (next.left() >= fixed) [[likely]] {
        Common::PooledNumbers::Stretch stretch(next, fixed);
        const SymbolCounts counts = drawSlots(stretch, usable, expandingSymbol, slots);
        if (stretch.complete()) [[likely]]
            return counts;
    }
    return drawCheckedSlots(next, usable, expandingSymbol, slots);
}

// Near the pool's end only: out of line, so that the usual path stays small.
[[gnu::noinline]] BookMath::SymbolCounts BookMath::drawCheckedSlots(Common::PooledNumbers& next,
                                                                    int usable, int expandingSymbol,
                                                                    BookSlots& slots) const {
    return drawSlots(next, usable, expandingSymbol, slots);
}

// Redraws whole results until one pays nothing on nine lines, whatever number the round plays. It
// has no attempt limit, so the tables must allow a result without a win. The base game's pool is
// used even when a free game needs the null result.
template <class Numbers>
BookMath::SymbolCounts BookMath::drawNullSlots(Numbers& next, int expandingSymbol,
                                               BookSlots& slots) const {
    const int usable = usablePoolSize(0);
    for (;;) {
        const SymbolCounts counts = drawSlots(next, usable, expandingSymbol, slots);
        if (drawnWin(slots, lineCount, expandingSymbol, counts) == 0) return counts;
    }
}

int BookMath::getRandomSlot(std::span<const int> avoid, int freeGames, Draw draw) const {
    unsigned mask = 0;
    // Avoided values out of range are ignored, as they cannot be drawn and would make the shift
    // invalid.
    for (int s : avoid)
        if (validSymbol(s)) mask |= 1u << s;
    const int usable = usablePoolSize(freeGames);
    unsigned drawable = 0;
    for (int i = 0; i < usable; ++i) drawable |= 1u << pool_[i];
    if ((drawable & ~mask) == 0) {
        // Nothing could ever be drawn; do not spin forever.
        debug::line("BookMath->getRandomSlot: every symbol is avoided");
        return -1;
    }
    int symbol = -1;
    Common::withNumbers(draw,
                        [&](auto& next) { symbol = reelDraw(usable).drawSymbol(next, mask); });
    return symbol;
}

std::array<int, 3> BookMath::getRandomColumn(int freeGames, Draw draw) const {
    std::array<int, 3> column{};
    const int usable = usablePoolSize(freeGames);
    Common::withNumbers(draw,
                        [&](auto& next) { reelDraw(usable).drawColumn(next, column.data()); });
    return column;
}

BookSlots BookMath::getRandomSlots(int freeGames, Draw draw) const {
    BookSlots slots{};
    const int usable = usablePoolSize(freeGames);
    // The -1 means no expanding symbol; the counts are not needed here.
    Common::withNumbers(draw, [&](auto& next) { drawSlots(next, usable, -1, slots); });
    return slots;
}

[[gnu::noinline]] BookMath::SymbolCounts BookMath::directNullSlots(int expandingSymbol,
                                                                   BookSlots& slots) const {
    SymbolCounts counts;
    Common::withNumbers(Draw::Direct,
                        [&](auto& next) { counts = drawNullSlots(next, expandingSymbol, slots); });
    return counts;
}

BookSlots BookMath::getRandomNullSlots(int expandingSymbol) const {
    BookSlots slots{};
    directNullSlots(expandingSymbol, slots);
    return slots;
}

// Leaves the record alone: the pending total comes in through the round, and getSpinResult stores
// the outcome.
[[gnu::always_inline]] inline BookSpin BookMath::drawSpin(const BookRound& round, double maxWin,
                                                          int denomination,
                                                          double percentage) const {
    const int lines = std::clamp(round.lines, 0, lineCount);
    const bool freeGame = round.freeGames > 0;
    const int expanding = isExpandingSymbol(round.expandingSymbol) ? round.expandingSymbol : -1;
    BookSpin spin;
    // The bonus count is kept although the win is 0, because the caller decides on free games from
    // that count.
    const auto nullResult = [&] {
        spin.bonusSymbols = directNullSlots(expanding, spin.slots).bonus;
        spin.win = 0;
    };
    Common::PooledNumbers next;
    // With a correction of 100 and a percentage of 90 the share is 1 - 0.9 = 0.1. Free games skip
    // this test and use up no number for it.
    if (!freeGame && next() < forcedNullShare(percentage)) {
        nullResult();
        spin.source = SpinSource::ForcedNull;
    } else {
        const double pending = freeGame ? round.paid : 0;
        const double unit =
            static_cast<double>(freeGame ? tables_.bonusMulti : 1) * round.betPerLine;
        const int usable = usablePoolSize(round.freeGames);
        constexpr double mostPaid = std::numeric_limits<int>::max();
        for (spin.attempts = 1;; ++spin.attempts) {
            const SymbolCounts counts = drawPooledSlots(next, usable, expanding, spin.slots);
            spin.win = drawnWin(spin.slots, lines, expanding, counts);
            spin.bonusSymbols = counts.bonus;
            // The record's paid must be able to hold the new total too.
            const double paid = pending + unit * spin.win;
            // With 200 pending, multiplier 3, bet 2 and win 40, paid is 200 + 6 * 40 = 440; at
            // denomination 5 the budget must cover 2200. The sum is done in double, so a large win
            // is compared before it can overflow an int.
            if (paid * denomination <= maxWin && paid <= mostPaid) break;
            if (spin.attempts >= maxAttempts) {
                // Adds nothing to the pending total, so the round can end even when that total
                // alone is over the budget. attempts stays at maxAttempts.
                nullResult();
                spin.source = SpinSource::BudgetNull;
                break;
            }
        }
    }
    return spin;
}

BookSpin BookMath::drawSpinResult(const BookRound& round, double maxWin, int denomination,
                                  double percentage) const {
    return drawSpin(round, maxWin, denomination, percentage);
}

BookSpinResult BookMath::getSpinResult(BookProperties& record, double maxWin, int denomination,
                                       double percentage) const {
    // Read before the award below raises record.freeGames; otherwise a trigger spin would be
    // booked as a free game.
    const bool freeGame = record.freeGames > 0;
    BookRound round;
    round.lines = record.lines;
    round.betPerLine = record.betPerLine;
    round.freeGames = record.freeGames;
    round.paid = record.paid();
    round.expandingSymbol = record.expandingSymbol();
    BookSpinResult result{drawSpin(round, maxWin, denomination, percentage)};
    record.slots = result.spin.slots;
    // Must match the unit in drawSpin, so that the credits booked are the ones checked against the
    // budget.
    const int multiplier = freeGame ? tables_.bonusMulti : 1;
    result.won = multiplier * record.betPerLine * result.spin.win;
    if (freeGame) {
        record.setPaid(record.paid() + result.won);
    } else {
        record.setSpinPaid(result.won);
    }
    // The expanding symbol is chosen only by the base spin that starts the bonus; a further award
    // during free games keeps it. The award is added to the running count, which then also changes
    // usablePoolSize for the next free game.
    if (result.spin.bonusSymbols >= 3) {
        // The book is the last symbol: any other may expand.
        if (hasExpandingSymbol() && !freeGame)
            record.setExpandingSymbol(
                Common::randRange(0, tables_.bonusSlotIndex - 1, Draw::Direct));
        result.awarded = tables_.freeGames;
        record.freeGames += result.awarded;
    }
    return result;
}

// The trigger spin's award is already in the count when its wins are shown, so freeGames alone
// would make it look like a free game. With an award of 10, a count of 10 and three bonus symbols
// mean the trigger spin; a free game that wins another award has already brought the count to 20.
int BookMath::winCheckMultiplier(int freeGames, int bonusSymbols) const {
    if (freeGames <= 0) return 1;
    if (freeGames == tables_.freeGames && bonusSymbols >= 3) return 1;
    return tables_.bonusMulti;
}

// Pays of 0, 0, 5, 25, 100 at bet 2 give the lines "5 - 200", "4 - 50" and "3 - 10"; the text ends
// with a line break.
std::string BookMath::getBonusSymbolPaymentsText(int symbol, int betPerLine) const {
    std::string text;
    if (!validSymbol(symbol)) return text;
    for (int count = 5; count >= 1; --count) {
        const int entry = tables_.payTable[symbol][count - 1];
        if (entry <= 0) continue;
        text += std::to_string(count) + " - " + std::to_string(entry * betPerLine) + "\n";
    }
    return text;
}

}  // namespace corvana
