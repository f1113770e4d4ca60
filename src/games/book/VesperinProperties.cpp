/*
 * Joins the caller's save hook to BookMath::vesperin() in the shared record.
 */
#include "games/book/VesperinProperties.h"

#include <utility>

namespace corvana {

VesperinProperties::VesperinProperties(std::function<void()> saveHook)
    : BookProperties(std::move(saveHook), BookMath::vesperin()) {}

}  // namespace corvana
