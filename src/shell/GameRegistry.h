#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "account/GameRecord.h"
#include "account/Terminal.h"
#include "shell/Page.h"

namespace corvana {

class GameClient;
struct GameMaths;

// The two families of games; the games of one family share one round and one engine.
enum class GameFamily { NineLine, Book };

// A reel symbol's name as a player reads it, in each language of the terminal.
struct SymbolName {
    const char* english;
    const char* russian;
    const char* german;
};

// One game of the terminal: all that the host, the account and the lobby need of it.
struct GameEntry {
    // The game id (52, 55, 58, 32, 48).
    int id = 0;
    GameFamily family = GameFamily::NineLine;
    // Builds the game's page with the host; nullptr when it cannot be built.
    PagePtr (*createPage)(GameClient& host) = nullptr;
    // Makes the game's record, handed the account's save hook.
    std::unique_ptr<GameRecord> (*createRecord)(std::function<void()> saveHook) = nullptr;
    // Where the page's view sits in the host's page frame.
    double pageX = 0;
    double pageY = 0;
    // The state the game's picture shows on its lobby button.
    int lobbyTile = 0;
    // The artwork class of one reel symbol (state = symbol + 1), for the recall screen's
    // small reels; none: the reels are not drawn.
    const char* symbolClass = nullptr;
    // The game's name as players know it ("KALIMBO").
    const char* title = nullptr;
    // The game's mathematics, for the tools that evaluate and simulate it.
    const GameMaths* maths = nullptr;
    // The names of the reel symbols by symbol number, as the recall screen writes them
    // ("4 x Bananas"); empty: the symbols go by number.
    std::span<const SymbolName> symbolNames = {};
};

// The pages of the terminal: its games, one row each in lobby order, and the side pages.
// The host (page switching), the account (which records exist), and the lobby (which
// buttons it shows) all read it, so adding a game is one row plus its page.
class GameRegistry {
public:
    // The pages that are not games.
    struct SidePages {
        PagePtr (*createLobby)(GameClient& host) = nullptr;
        PagePtr (*createCardsBonus)(GameClient& host) = nullptr;
        PagePtr (*createGambleBonus)(GameClient& host, int win, int fromPage,
                                     int fromGame) = nullptr;
    };

    GameRegistry(std::vector<GameEntry> games, SidePages sides);

    // Every game, in lobby order.
    std::span<const GameEntry> games() const { return games_; }
    // The row of game `id`; nullptr when the terminal has no such game.
    const GameEntry* find(int id) const;
    bool isGame(int id) const { return find(id) != nullptr; }
    // The game ids in lobby order.
    const std::vector<int>& gamesIds() const { return gamesIds_; }
    // The games whose page sits at an offset inside the page frame (pageX, pageY), in
    // lobby order.
    const std::vector<int>& newGamesIds() const { return newGamesIds_; }
    // The records the account makes, in lobby order.
    std::span<const Terminal::RecordMaker> recordMakers() const { return recordMakers_; }
    const SidePages& sidePages() const { return sides_; }

private:
    std::vector<GameEntry> games_;
    SidePages sides_;
    std::vector<int> gamesIds_;
    std::vector<int> newGamesIds_;
    std::vector<Terminal::RecordMaker> recordMakers_;
};

}  // namespace corvana
