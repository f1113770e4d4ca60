#include "games/book/TirvaneGame.h"

#include "account/Terminal.h"
#include "games/book/TirvaneFreeGames.h"
#include "games/book/TirvaneProperties.h"
#include "shell/GameClient.h"

namespace corvana {

TirvaneGame::TirvaneGame(GameClient& host)
    : BookGame(host, *host.terminal().gameRecord<TirvaneProperties>(id), *BookMath::forGame(id),
               {id, "Tirvane", "TRVBonusSlot", 3700, "SoundTRVBonusEnd"}) {
    setFreeGames(std::make_unique<TirvaneFreeGames>(*this));
}

}  // namespace corvana
