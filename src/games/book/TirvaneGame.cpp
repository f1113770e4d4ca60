/*
 * Binds the shared book game to id 32: the constructor looks up record and mathematics by that id
 * and passes a factory for TirvaneFreeGames.
 */
#include "games/book/TirvaneGame.h"

#include "account/Terminal.h"
#include "games/book/TirvaneFreeGames.h"
#include "games/book/TirvaneProperties.h"
#include "shell/GameClient.h"

namespace corvana {

TirvaneGame::TirvaneGame(GameClient& host)
    : BookGame(host, *host.terminal().gameRecord<TirvaneProperties>(id), *BookMath::forGame(id),
               {id, "Tirvane", "TRVBonusSlot",
                [](BookGame& page) { return std::make_unique<TirvaneFreeGames>(page); }}) {}

}  // namespace corvana
