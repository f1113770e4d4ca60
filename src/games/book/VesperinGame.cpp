/*
 * Sets up the shared book game for id 48; the record and mathematics lookups are dereferenced at
 * once, so both must exist before construction.
 */
#include "games/book/VesperinGame.h"

#include "account/Terminal.h"
#include "games/book/VesperinFreeGames.h"
#include "games/book/VesperinProperties.h"
#include "shell/GameClient.h"

namespace corvana {

VesperinGame::VesperinGame(GameClient& host)
    : BookGame(host, *host.terminal().gameRecord<VesperinProperties>(id), *BookMath::forGame(id),
               {id, "Vesperin", "VSBonusSlot",
                [](BookGame& page) { return std::make_unique<VesperinFreeGames>(page); }}) {}

}  // namespace corvana
