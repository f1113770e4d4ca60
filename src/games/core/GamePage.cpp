#include "games/core/GamePage.h"

#include "history/RoundLog.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"

namespace corvana {

DisplayObject& GamePage::element(std::string_view path) {
    return artElement(*view_, path);
}

void GamePage::logSpin(int gameId, int lines, int betPerLine, double creditsBefore,
                       std::span<const int, 15> reels) {
    RoundLog& log = RoundLog::instance();
    log.beginGameRound(gameId, lines, betPerLine, creditsBefore);
    log.addReels(gameId, std::vector<int>(reels.begin(), reels.end()));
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
