/*
 * Passes the save hook and this game's mathematics to the shared record.
 */
#include "games/book/TirvaneProperties.h"

#include <utility>

namespace corvana {

TirvaneProperties::TirvaneProperties(std::function<void()> saveHook)
    : BookProperties(std::move(saveHook), BookMath::tirvane()) {}

}  // namespace corvana
