#include "GameRows.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "games/book/BookMath.h"
#include "games/nineline/NineLineMath.h"
#include "registry/StandardGames.h"

namespace corvana::sim {

const GameEntry* gameRow(int id) {
    const GameEntry* row = standardGames().find(id);
    if (!row || !row->maths || (!row->maths->nineLine && !row->maths->book)) return nullptr;
    return row;
}

std::string unknownGame(const std::string& id) {
    return "no game " + id + " in the game registry (" + knownGames() + ")";
}

int symbolCount(const GameEntry& row) {
    return row.maths->book ? row.maths->book->symbolCount() : NineLineMath::symbolCount;
}

std::string knownGames() {
    // The ids grouped by their symbol count, in registry order.
    std::vector<std::pair<int, std::string>> groups;
    for (const GameEntry& row : standardGames().games()) {
        if (!gameRow(row.id)) continue;
        const int symbols = symbolCount(row);
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [symbols](const auto& g) { return g.first == symbols; });
        if (group == groups.end()) {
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
