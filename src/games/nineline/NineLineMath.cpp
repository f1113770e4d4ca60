/*
 * Draws reel results for the nine-line games and prices them. The constructor spreads a game's
 * symbol weights into a pool and runs bestRun, the line rule, over every possible five-symbol
 * line, keeping the wins in a table. Drawn results are priced by summing scaled symbols into table
 * keys, while results from callers are checked first and fall back to the rule itself. On top of
 * this, drawSpinResult either forces a null result or redraws until the win fits the budget, and
 * getSpinResult copies the outcome into the record.
 */
#include "games/nineline/NineLineMath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "account/Common.h"
#include "games/nineline/NineLineProperties.h"
#include "platform/DebugLog.h"

namespace corvana {
namespace {

constexpr int kSymbols = NineLineMath::symbolCount;
constexpr int kWild = NineLineMath::wildSlotIndex;
constexpr int kJackpot = NineLineMath::jackpotSlotIndex;
constexpr int kBonus = NineLineMath::bonusSlotIndex;
constexpr int kLineKeys = kSymbols * kSymbols * kSymbols * kSymbols * kSymbols;

struct Pattern {
    int first;
    int length;
};
// Three and four from the left, all five, four and three from the right; the
// middle three alone never pay.
constexpr std::array<Pattern, 5> kPatterns{{{0, 3}, {0, 4}, {0, 5}, {1, 4}, {2, 3}}};

// Entry of the reel result that line l takes on reel c.
constexpr std::array<std::array<int, 5>, 9> lineEntries() {
    std::array<std::array<int, 5>, 9> entries{};
    for (int l = 0; l < 9; ++l)
        for (int c = 0; c < 5; ++c) entries[l][c] = NineLineMath::payLines.entry(l + 1, c);
    return entries;
}
constexpr auto kLineEntries = lineEntries();

bool validSymbol(int s) {
    return s >= 0 && s < kSymbols;
}

// Reads the line as a base-9 number with the leftmost reel as the highest digit: 2 1 0 0 3 gives 2
// * 6561 + 729 + 3 = 13854. The constructor's digit loop and the weights in scaledEntries must
// keep the same order.
int lineKey(int s0, int s1, int s2, int s3, int s4) {
    return (((s0 * kSymbols + s1) * kSymbols + s2) * kSymbols + s3) * kSymbols + s4;
}

}  // namespace

const NineLineMath& NineLineMath::kalimbo() {
    // Built on the first call and kept until the program ends, so the pointers forGame hands out
    // stay valid.
    static const NineLineMath math(nineline::kalimboTables);
    return math;
}

const NineLineMath& NineLineMath::sorvetta() {
    static const NineLineMath math(nineline::sorvettaTables);
    return math;
}

const NineLineMath& NineLineMath::quillon() {
    static const NineLineMath math(nineline::quillonTables);
    return math;
}

const NineLineMath* NineLineMath::forGame(int gameId) {
    switch (gameId) {
        case 52:
            return &kalimbo();
        case 55:
            return &sorvetta();
        case 58:
            return &quillon();
        default:
            return nullptr;
    }
}

NineLineMath::NineLineMath(const NineLineTables& tables) : tables_(tables) {
    for (int s = 0; s < kSymbols; ++s)
        for (int i = 0; i < tables_.weights[s]; ++i) pool_.push_back(static_cast<std::uint8_t>(s));
    lineWins_.resize(kLineKeys);
    for (int key = 0; key < kLineKeys; ++key) {
        std::array<int, 5> line{};
        // Peels the digits off from the right, the reverse of lineKey: key 6561 becomes 1 0 0 0 0.
        for (int c = 4, k = key; c >= 0; --c, k /= kSymbols) line[c] = k % kSymbols;
        // The largest pay in the three games' tables is 10000, which fits 16 bits; a pay above
        // 65535 would be cut off here.
        lineWins_[key] = static_cast<std::uint16_t>(getLineWin(line).win);
    }
}

LineWin NineLineMath::getLineWin(int s0, int s1, int s2, int s3, int s4) const {
    const std::array<int, 5> line{s0, s1, s2, s3, s4};
    return getLineWin(line);
}

LineWin NineLineMath::getLineWin(std::span<const int, 5> line) const {
    return bestRun(line).win;
}

int NineLineMath::runStart(std::span<const int, 5> line) const {
    return bestRun(line).first;
}

// Keeps the highest pay, not the longest run. On 6 6 6 6 0 with the Kalimbo pays, the first four
// wilds bring 500, while the whole line read as five of symbol 0 brings 10, so the four wilds are
// reported.
NineLineMath::Run NineLineMath::bestRun(std::span<const int, 5> line) const {
    Run best;
    for (const Pattern& pattern : kPatterns) {
        int s = line[pattern.first];
        bool holds = validSymbol(s) && s != kBonus;
        for (int p = pattern.first + 1; holds && p < pattern.first + pattern.length; ++p) {
            const int x = line[p];
            if (!validSymbol(x)) {
                holds = false;
            } else if (s == kWild && x != kWild && x != kJackpot && x != kBonus) {
                s = x;  // leading wilds take the first ordinary symbol's identity
            } else {
                // The same symbol, or a wild standing in for an ordinary one.
                holds = x == s || (x == kWild && s != kWild && s != kJackpot);
            }
        }
        if (!holds) continue;
        // By now s is the symbol the run counts as, which may differ from the one it began with.
        // On 2 2 6 3 3 with the Quillon pays, the left three bring 10 as symbol 2 and the right
        // three 10 as symbol 3; the right run is kept, starting on reel 2.
        const int pay = tables_.payTable[s][pattern.length - 1];
        // Greater-or-equal: on a tie the later pattern is the one reported.
        if (pay >= best.win.win) best = {{pay, s, pattern.length}, pay > 0 ? pattern.first : 0};
    }
    return best;
}

int NineLineMath::lineWin(int s0, int s1, int s2, int s3, int s4) const {
    if (!validSymbol(s0) || !validSymbol(s1) || !validSymbol(s2) || !validSymbol(s3) ||
        !validSymbol(s4))
        return getLineWin(s0, s1, s2, s3, s4).win;
    // Needs checked symbols: 0 0 0 0 9 would otherwise share its key with 0 0 0 1 0.
    return lineWins_[lineKey(s0, s1, s2, s3, s4)];
}

int NineLineMath::getWin(const NineLineSlots& slots, int lines) const {
    lines = std::clamp(lines, 0, lineCount);
    bool valid = true;
    // One invalid symbol, even off the played lines, sends the whole result down the slower path,
    // because drawnWin indexes the table without checking.
    for (int s : slots) valid = valid && validSymbol(s);
    if (valid) return drawnWin(slots, lines);
    int total = 0;
    for (int l = 0; l < lines; ++l) {
        const auto& e = kLineEntries[l];
        total += getLineWin(slots[e[0]], slots[e[1]], slots[e[2]], slots[e[3]], slots[e[4]]).win;
    }
    return total;
}

namespace {
// Each entry's symbol times the weight of its reel in a line key, so that a
// line's key is the sum of its five entries.
void scaledEntries(const NineLineSlots& slots, int* scaled) {
    // Powers of nine in lineKey's order. Each entry is multiplied once although several lines may
    // share it, which leaves additions alone for each key.
    constexpr int weight[5] = {6561, 729, 81, 9, 1};
#pragma GCC unroll 5
    for (int c = 0; c < 5; ++c) {
        scaled[3 * c] = slots[3 * c] * weight[c];
        scaled[3 * c + 1] = slots[3 * c + 1] * weight[c];
        scaled[3 * c + 2] = slots[3 * c + 2] * weight[c];
    }
}
int scaledKey(const int* scaled, const std::array<int, 5>& e) {
    return scaled[e[0]] + scaled[e[1]] + scaled[e[2]] + scaled[e[3]] + scaled[e[4]];
}
}  // namespace

int NineLineMath::drawnWin(const NineLineSlots& slots, int lines) const {
    int scaled[15];
    scaledEntries(slots, scaled);
    // All nine lines are looked up and the unplayed ones masked: no branch
    // that depends on the result.
    int total = 0;
#pragma GCC unroll 9
    for (int l = 0; l < lineCount; ++l) {
        const int win = lineWins_[scaledKey(scaled, kLineEntries[l])];
        total += l < lines ? win : 0;
    }
    return total;
}

bool NineLineMath::anyLineWins(const NineLineSlots& slots) const {
    int scaled[15];
    scaledEntries(slots, scaled);
    // Most results pay on some line: stop at the first that does.
    for (int l = 0; l < lineCount; ++l)
        if (lineWins_[scaledKey(scaled, kLineEntries[l])] != 0) return true;
    return false;
}

int NineLineMath::countBonusSymbols(const NineLineSlots& slots) {
    int count = 0;
#pragma GCC unroll 15
    for (int s : slots) count += s == kBonus;
    return count;
}

bool NineLineMath::isNullResult(const NineLineSlots& slots) const {
    // Uses getWin rather than anyLineWins, because slots from a caller may hold symbols the table
    // has no key for.
    return countBonusSymbols(slots) < 3 && getWin(slots, lineCount) == 0;
}

template <class Source>
void NineLineMath::drawSlots(Source& draw, NineLineSlots& slots) const {
    const ReelDraw reels = reelDraw();
    for (int c = 0; c < reelCount; ++c) reels.drawColumn(draw, &slots[3 * c]);
}

template <class Source>
void NineLineMath::drawNullSlots(Source& draw, NineLineSlots& slots) const {
    // Throws the whole result away and draws all five reels again instead of swapping single
    // symbols, so each reel remains one that drawColumn produced.
    do {
        drawSlots(draw, slots);
    } while (countBonusSymbols(slots) >= 3 || anyLineWins(slots));
}

int NineLineMath::getRandomSlot(std::span<const int> avoid, Draw kind) const {
    unsigned mask = 0;
    for (int s : avoid)
        if (validSymbol(s)) mask |= 1u << s;
    unsigned drawable = 0;
    for (int s = 0; s < kSymbols; ++s)
        if (tables_.weights[s] > 0) drawable |= 1u << s;
    // Symbols of weight zero are not in the pool, so avoiding the remaining ones already leaves
    // nothing to draw.
    if ((drawable & ~mask) == 0) {
        // Nothing could ever be drawn; do not spin forever.
        debug::line("NineLineMath->getRandomSlot: every symbol is avoided");
        return -1;
    }
    int symbol = -1;
    Common::withNumbers(kind, [&](auto& draw) { symbol = reelDraw().drawSymbol(draw, mask); });
    return symbol;
}

std::array<int, 3> NineLineMath::getRandomColumn(Draw kind) const {
    std::array<int, 3> column{};
    Common::withNumbers(kind, [&](auto& draw) { reelDraw().drawColumn(draw, column.data()); });
    return column;
}

NineLineSlots NineLineMath::getRandomSlots(Draw kind) const {
    NineLineSlots slots;
    Common::withNumbers(kind, [&](auto& draw) { drawSlots(draw, slots); });
    return slots;
}

NineLineSlots NineLineMath::getRandomNullSlots() const {
    NineLineSlots slots;
    Common::withNumbers(Draw::Direct, [&](auto& draw) { drawNullSlots(draw, slots); });
    return slots;
}

NineLineSpin NineLineMath::drawSpinResult(int lines, int betPerLine, double maxWin,
                                          int denomination, double percentage) const {
    lines = std::clamp(lines, 0, lineCount);
    if (std::isnan(maxWin)) {
        // No comparison with NaN holds: the loop below would never end.
        debug::line("NineLineMath->drawSpinResult: budget is not a number, taken as 0");
        maxWin = 0;
    }
    NineLineSpin spin;
    const double u = Common::rand(Draw::Pooled);
    // With a correction of 163 and a percentage of 90 the null share is 1 - 90 / 163, about 0.45.
    // A percentage equal to the correction brings it down to 0.
    if (u < 1 - percentage / tables_.percentageCorrection) {
        spin.slots = getRandomNullSlots();
        spin.forcedNull = true;
    } else {
        // Account units per unit of win. With a bet of 2, denomination 5 and a budget of 150, a
        // win of 15 is kept, since exactly 150 passes, and a win of 20 is drawn again.
        const double unit = static_cast<double>(betPerLine) * denomination;
        Common::PooledNumbers draw;
        do {
            drawSlots(draw, spin.slots);
            spin.win = drawnWin(spin.slots, lines);
            // A result without a line win is always accepted, also when the
            // budget has fallen below zero; otherwise the loop could not end.
        } while (spin.win != 0 && unit * spin.win > maxWin);
    }
    // Counted whatever the number of played lines. The budget loop above does not look at it, so
    // bonus symbols alone never cause a redraw.
    spin.bonusSymbols = countBonusSymbols(spin.slots);
    return spin;
}

NineLineSpin NineLineMath::getSpinResult(NineLineProperties& record, double maxWin,
                                         int denomination, double percentage) const {
    NineLineSpin spin =
        drawSpinResult(record.lines, record.betPerLine, maxWin, denomination, percentage);
    record.slots = spin.slots;
    // The amount is in bet units without the denomination, which matters in the budget comparison
    // alone.
    record.setSpinPaid(spin.win * record.betPerLine);
    record.setBonusSymbols(spin.bonusSymbols);
    return spin;
}

}  // namespace corvana
