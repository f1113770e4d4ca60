/*
 * Binds the shared book game to game 48: its own record type, mathematics and free-game
 * presentation go to the base class, which runs the round.
 */
#include "games/book/VesperinGame.h"

#include "account/Terminal.h"
#include "games/book/VesperinFreeGames.h"
#include "games/book/VesperinProperties.h"
#include "shell/GameClient.h"

namespace corvana {

// Entries are indexed by symbol number. The Book comes last, at 9, just outside the 0 to 8 range
// of the expanding symbol.
const std::array<SymbolName, 10> VesperinGame::symbolNames{{
    SymbolName{"Candle", "Свеча", "Kerze"},
    SymbolName{"Quill", "Перо", "Federkiel"},
    SymbolName{"Scroll", "Свиток", "Schriftrolle"},
    SymbolName{"Hourglass", "Песочные часы", "Sanduhr"},
    SymbolName{"Key", "Ключ", "Schlüssel"},
    SymbolName{"Potion", "Зелье", "Trank"},
    SymbolName{"Crystal ball", "Хрустальный шар", "Kristallkugel"},
    SymbolName{"Owl", "Сова", "Eule"},
    SymbolName{"Night mage", "Ночной маг", "Nachtmagier"},
    SymbolName{"Book", "Книга", "Buch"},
}};

// The record and the mathematics are dereferenced here, so both must already exist for this id.
VesperinGame::VesperinGame(GameClient& host)
    : BookGame(host, *host.terminal().gameRecord<VesperinProperties>(id), *BookMath::forGame(id),
               {id, "Vesperin", "VSBonusSlot",
                [](BookGame& page) { return std::make_unique<VesperinFreeGames>(page); }}) {}

}  // namespace corvana
