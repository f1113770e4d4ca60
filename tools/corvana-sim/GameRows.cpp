/*
 * Looks up the games that can be simulated and describes them in text: their ids, symbol ranges
 * and a hash of their tables. gameRow is the gate for the rest, because symbolCount and
 * tableFingerprint dereference the row's maths without a test. knownGames applies that gate to the
 * whole registry, and unknownGame puts its list into the error message.
 */
#include "GameRows.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

#include "games/book/BookMath.h"
#include "games/nineline/NineLineBonusMath.h"
#include "games/nineline/NineLineMath.h"
#include "registry/StandardGames.h"

namespace corvana::sim {

// A row that exists but has no maths, or neither engine, counts as unknown too, so callers need
// only one null test.
const GameEntry* gameRow(int id) {
    const GameEntry* row = standardGames().find(id);
    if (!row || !row->maths || (!row->maths->nineLineEngine && !row->maths->bookEngine))
        return nullptr;
    return row;
}

std::string unknownGame(const std::string& id) {
    return "no game " + id + " in the game registry (" + knownGames() + ")";
}

int symbolCount(const GameEntry& row) {
    return row.maths->book() ? row.maths->book()->symbolCount() : NineLineMath::symbolCount;
}

namespace {

// FNV-1a over the 32-bit values of the tables, in a fixed order.
class Fingerprint {
public:
    // Takes the low 32 bits, lowest byte first, so the result does not depend on the machine's
    // byte order; -1 goes in as four FF bytes.
    void add(long long value) {
        const auto v = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            hash_ ^= (v >> shift) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    template <class Range>
    void addAll(const Range& values) {
        // The length goes in first so that neighbouring tables cannot run together: {1, 2}, {3}
        // feeds 2 1 2 1 3, but {1}, {2, 3} feeds 1 1 2 2 3.
        add(static_cast<long long>(std::size(values)));
        for (const auto& v : values) addValue(v);
    }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    template <class T>
    void addValue(const T& v) {
        // A nested table recurses, so each inner row brings its own length.
        if constexpr (requires { std::size(v); })
            addAll(v);
        else
            add(static_cast<long long>(v));
    }
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

// The order of the calls is part of the result: moving, adding or dropping one changes the
// fingerprint even when the tables stay the same.
std::string tableFingerprint(const GameEntry& row) {
    using BM = NineLineBonusMath;
    Fingerprint f;
    f.add(static_cast<long long>(row.maths->bonus));
    if (const NineLineMath* math = row.maths->nineLine()) {
        const NineLineTables& t = math->tables();
        f.add(t.gameId);
        f.addAll(t.payTable);
        f.addAll(t.weights);
        f.add(t.percentageCorrection);
        f.addAll(math->slotsDistribution());
        // The bonus rounds' tables.
        f.addAll(BM::bonusRopeMultiDistribution());
        f.addAll(BM::bonusFrogMultiDistribution());
        f.addAll(BM::extraBonusMultiArray);
        f.addAll(BM::bonusSlotDistribution);
        f.addAll(BM::bonusMulti);
        for (int v : {BM::ropeCount, BM::hatTotalBet, BM::bonusRopeWithHatLosePercentage,
                      BM::bonusRopeWithoutHatLosePercentage, BM::extraBonusLosePercentage,
                      BM::jumpCount, BM::bonusLosePercentage, BM::ringSize, BM::bonusReelCount})
            f.add(v);
    }
    if (const BookMath* math = row.maths->book()) {
        const BookTables& t = math->tables();
        // The enum fields are cast to int because the braced list needs a single element type.
        for (int v :
             {t.gameId, t.symbolCount, t.wildSlotIndex, t.bonusSlotIndex, t.freeGames, t.bonusMulti,
              t.wildLineMultiplier, static_cast<int>(t.bonusRun), t.bonusRunSymbol,
              t.percentageCorrection, static_cast<int>(t.expansion), t.bonusSlotAdd})
            f.add(v);
        f.addAll(t.payTable);
        f.addAll(t.distributionArray);
        f.addAll(math->slotsDistribution());
    }
    return f.hex();
}

std::string toolVersion() {
    return CORVANA_VERSION;
}

std::string knownGames() {
    // The ids grouped by their symbol count, in registry order.
    std::vector<std::pair<int, std::string>> groups;
    for (const GameEntry& row : standardGames().games()) {
        if (!gameRow(row.id)) continue;
        const int symbols = symbolCount(row);
        // A linear search over a vector keeps groups in the order they first appear, where a map
        // would sort them by symbol count.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [symbols](const auto& g) { return g.first == symbols; });
        if (group == groups.end()) {
            // Ids 52 and 55 with nine symbols each end up as "52, 55 (symbols 0..8)".
            groups.emplace_back(symbols, std::to_string(row.id));
        } else {
            group->second += ", " + std::to_string(row.id);
        }
    }
    std::string text;
    for (const auto& [symbols, ids] : groups)
        text +=
            (text.empty() ? "" : "; ") + ids + " (symbols 0.." + std::to_string(symbols - 1) + ")";
    return text;
}

}  // namespace corvana::sim
