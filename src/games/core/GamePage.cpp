/*
 * Forwards a page's requests to its host's shared services and resolves artwork paths against the
 * page's view, which must exist first.
 */
#include "games/core/GamePage.h"

#include "shell/ArtLookup.h"
#include "shell/GameClient.h"

namespace corvana {

DisplayObject& GamePage::element(std::string_view path) {
    return artElement(*view_, path);
}

Terminal& GamePage::terminal() const {
    return host_.terminal();
}

InputInterface& GamePage::input() const {
    return host_.inputInterface();
}

IntervalsHolder& GamePage::timers() const {
    return host_.intervalsHolder();
}

}  // namespace corvana
