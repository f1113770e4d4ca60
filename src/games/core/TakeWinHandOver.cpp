#include "games/core/TakeWinHandOver.h"

#include <cmath>
#include <utility>

#include "account/GameRecord.h"
#include "account/Terminal.h"
#include "history/RoundLog.h"
#include "platform/DisplayObject.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"

namespace corvana {

TakeWinHandOver::TakeWinHandOver(GameClient& host, Names names,
                                 std::function<void()> pageShowCredits)
    : host_(host),
      names_(std::move(names)),
      pageShowCredits_(std::move(pageShowCredits)),
      counter_(host.intervalsHolder(), names_.timer, names_.slowSound, names_.fastSound) {}

void TakeWinHandOver::start(int gameId, GameRecord& record, DisplayObject& credits, ShowWin showWin,
                            std::function<void()> done) {
    host_.inputInterface().setCtrlBlocking(names_.block, true);
    // A credit display from elsewhere (a bonus notification) must not disturb the count-up.
    host_.showCredits = [] {};
    const Terminal& terminal = host_.terminal();
    const std::int32_t creditsBefore = terminal.credits();
    record.isTaken = true;
    // A balance near its bound takes less than the win: count what it took.
    const int credited = static_cast<int>(host_.terminal().takeWin(record.paid()));
    counter_.start(
        credited,
        [&terminal, &credits, showWin = std::move(showWin)](int collected, int toCount) {
            const auto shown = static_cast<long long>(
                std::floor(static_cast<double>(terminal.credits()) / terminal.denomination));
            credits.setText(std::to_string(shown - toCount + collected));
            showWin(toCount - collected);
        },
        [this, done = std::move(done)] {
            host_.showCredits = pageShowCredits_;
            if (const auto show = host_.showCredits) show();
            if (done) done();
            host_.inputInterface().setCtrlBlocking(names_.block, false);
        });
    // The take moved the win into the balance at its start.
    RoundLog::instance().finishGameRound(
        gameId, static_cast<double>(terminal.credits() - creditsBefore) / terminal.denomination);
}

}  // namespace corvana
