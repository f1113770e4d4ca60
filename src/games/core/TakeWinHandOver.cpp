#include "games/core/TakeWinHandOver.h"

#include <utility>

#include "account/GameRecord.h"
#include "account/Terminal.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"

namespace corvana {

TakeWinHandOver::TakeWinHandOver(GameClient& host, Names names,
                                 std::function<void()> pageShowCredits)
    : host_(host),
      names_(std::move(names)),
      pageShowCredits_(std::move(pageShowCredits)),
      counter_(host.intervalsHolder(), names_.timer, names_.slowSound, names_.fastSound) {}

void TakeWinHandOver::start(GameRecord& record, TakeWinCounter::Show show,
                            std::function<void()> done) {
    host_.inputInterface().setCtrlBlocking(names_.block, true);
    // A credit display from elsewhere (a bonus notification) must not disturb the count-up.
    host_.showCredits = [] {};
    record.isTaken = true;
    // A balance near its bound takes less than the win: count what it took.
    const int credited = static_cast<int>(host_.terminal().takeWin(record.paid()));
    counter_.start(credited, std::move(show), [this, done = std::move(done)] {
        host_.showCredits = pageShowCredits_;
        if (const auto show = host_.showCredits) show();
        if (done) done();
        host_.inputInterface().setCtrlBlocking(names_.block, false);
    });
}

}  // namespace corvana
