/*
 * Binds the shared book game to game 32 by handing the base class its record, its mathematics, its
 * artwork names and a maker for its free games.
 */
#include "games/book/TirvaneGame.h"

#include "account/Terminal.h"
#include "games/book/TirvaneFreeGames.h"
#include "games/book/TirvaneProperties.h"
#include "shell/GameClient.h"

namespace corvana {

// A symbol's place is its number, so the order must match the reels: Wild is 11 and Bonus is 12.
const std::array<SymbolName, 13> TirvaneGame::symbolNames{{
    SymbolName{"Ribbon fan", "Веер", "Fächer"},
    SymbolName{"Tambourine", "Бубен", "Tamburin"},
    SymbolName{"Plume", "Перо", "Feder"},
    SymbolName{"Lantern", "Фонарь", "Laterne"},
    SymbolName{"Gondola", "Гондола", "Gondel"},
    SymbolName{"Goblet", "Кубок", "Pokal"},
    SymbolName{"Jester cap", "Колпак", "Narrenkappe"},
    SymbolName{"Columbina", "Коломбина", "Colombina"},
    SymbolName{"Plague doctor", "Чумной доктор", "Pestdoktor"},
    SymbolName{"Golden volto", "Золотая вольто", "Goldene Volto"},
    SymbolName{"Harlequin", "Арлекин", "Harlekin"},
    SymbolName{"Wild", "Джокер", "Joker"},
    SymbolName{"Bonus", "Бонус", "Bonus"},
}};

// Both lookups are dereferenced at once, so the terminal's record and the mathematics for this id
// must exist before the page is built.
TirvaneGame::TirvaneGame(GameClient& host)
    : BookGame(host, *host.terminal().gameRecord<TirvaneProperties>(id), *BookMath::forGame(id),
               {id, "Tirvane", "TRVBonusSlot",
                [](BookGame& page) { return std::make_unique<TirvaneFreeGames>(page); }}) {}

}  // namespace corvana
