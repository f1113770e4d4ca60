/*
 * Carries a round's win through a gamble. The caller opens the element, reads stake, lets the
 * family draw change the record, then passes the old win to storeStep. The record is held by
 * reference, so stake, storeStep and handBack each read the win as it stands at that moment.
 */
#include "games/core/GambleHandOver.h"

#include <utility>

#include "account/GameRecord.h"
#include "games/core/GamePage.h"
#include "history/RoundLog.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"

namespace corvana {

GambleHandOver::GambleHandOver(GamePage& page, int gameId, const GameRecord& record,
                               Returns returns)
    : page_(page), gameId_(gameId), record_(record), returns_(std::move(returns)) {}

DisplayObject& GambleHandOver::open(const std::string& className) {
    close();
    view_ = Platform::current().assets->create(className, "gamble");
    page_.element("gamble_layer_mc").addChild(view_);
    return *view_;
}

void GambleHandOver::close() {
    if (view_) view_->removeFromParent();
    view_.reset();
}

int GambleHandOver::stake() const {
    return record_.paid();
}

void GambleHandOver::storeStep(StoredGambleStep::Choice what, int before,
                               std::function<void()> show) {
    RoundLog& log = RoundLog::instance();
    // The step goes in before the round may be closed: a lost stake of 40 is stored as 40 to 0,
    // then the round finishes with 0.
    log.addGambleStep(gameId_, {std::move(what), static_cast<double>(before),
                                static_cast<double>(record_.paid())});
    if (record_.paid() == 0) log.finishGameRound(gameId_, 0);
    page_.afterStored(std::move(show));
}

void GambleHandOver::handBack() const {
    if (record_.paid() == 0)
        returns_.waitForSpin();
    else
        returns_.takeWin();
}

}  // namespace corvana
