/*
 * Filters the game rows once, at construction, and derives the id and record lists from the rows
 * it keeps, so all of them share the order of the table.
 */
#include "shell/GameRegistry.h"

#include <string>
#include <utility>

#include "platform/DebugLog.h"

namespace corvana {

GameRegistry::GameRegistry(std::vector<GameEntry> games, SidePages sides) : sides_(sides) {
    for (GameEntry& game : games) {
        // The lookup sees just the rows kept so far, so of two rows with the same id the first
        // wins.
        if (game.id <= 0 || find(game.id)) {
            debug::line("GameRegistry: game " + std::to_string(game.id) +
                        " is not a valid new id; its row is left out");
            continue;
        }
        games_.push_back(std::move(game));
        gamesIds_.push_back(games_.back().id);
        if (games_.back().pageX != 0 || games_.back().pageY != 0)
            newGamesIds_.push_back(games_.back().id);
        recordMakers_.push_back({games_.back().id, games_.back().createRecord});
    }
}

const GameEntry* GameRegistry::find(int id) const {
    for (const GameEntry& game : games_)
        if (game.id == id) return &game;
    return nullptr;
}

}  // namespace corvana
