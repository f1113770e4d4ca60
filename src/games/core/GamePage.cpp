/*
 * Links a game's spin to the terminal's balance and to the round log. A spin runs through three
 * calls in order: placeSpinBet takes the bet and returns the earlier balance, logSpin opens the
 * round with that balance and the reels, and logSpinWin records the outcome. Services are fetched
 * from the host at each use.
 */
#include "games/core/GamePage.h"

#include <cmath>
#include <string>
#include <utility>

#include "account/Terminal.h"
#include "history/RoundLog.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/LeftOverChips.h"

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

void GamePage::showCreditsIn(DisplayObject& field) const {
    const Terminal& t = terminal();
    // Rounds down to whole chips: 1250 credits at a denomination of 100 give 12.5 and show as 12.
    const auto chips =
        static_cast<long long>(std::floor(static_cast<double>(t.credits()) / t.denomination));
    field.setText(std::to_string(chips));
    showLeftOverBeside(field, t.credits(), t.denomination);
}

double GamePage::placeSpinBet(int lines, int betPerLine) {
    Terminal& t = terminal();
    // Read before placeBet changes the balance, and kept with its fraction, unlike the figure
    // showCreditsIn displays.
    const double creditsBefore = static_cast<double>(t.credits()) / t.denomination;
    t.placeBet(static_cast<double>(betPerLine) * lines);
    return creditsBefore;
}

void GamePage::logSpinWin(int gameId, std::vector<StoredLine> lines, const std::string& bonus) {
    RoundLog& log = RoundLog::instance();
    // Only a spin with neither lines nor a bonus is closed here; otherwise the round stays open in
    // the log for what follows.
    const bool nothingWon = lines.empty() && bonus.empty();
    for (StoredLine& line : lines) log.addLineWin(gameId, std::move(line));
    if (!bonus.empty()) log.beginBonus(gameId, bonus);
    if (nothingWon) log.finishGameRound(gameId, 0);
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
