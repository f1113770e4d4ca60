/*
 * Turns control indices into round actions. An index reaches onInput, which either stops autoplay
 * or asks the control table what the current status does with it. setStatus keeps the status and
 * the enabled buttons in step, except during autoplay, when the buttons stay limited to index 7.
 * Autoplay goes from requestAutoPlay through a timed lead-in to startAutoPlay, and
 * continueAutoPlay must then be called after each round to keep it going.
 */
#include "games/core/GameRound.h"

#include <utility>

#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

GameRound::GameRound(InputInterface& input, IntervalsHolder& timers, Config config, Hooks hooks)
    : input_(input),
      timers_(timers),
      config_(std::move(config)),
      hooks_(std::move(hooks)),
      swipe_(config_.swipeDistance, [this] { onSwipe(); }) {}

GameRound::~GameRound() {
    swipe_.detach();
}

// The span is captured as a view, not a copy, so the five line counts must outlive the control
// table.
void GameRound::fillWaitingForSpin(std::span<const int, 5> linesByIndex, WaitingForSpin actions) {
    constexpr int firstLinesIndex = 2;
    controls_
        .on(waitForSpinStatus, {0},
            [this, leave = std::move(actions.leave)](int) {
                detachSwipe();
                leave();
            })
        .on(waitForSpinStatus, {1}, [open = std::move(actions.openInfo)](int) { open(); })
        .on(waitForSpinStatus, {2, 3, 4, 5, 6},
            [linesByIndex, select = std::move(actions.selectLines)](int index) {
                // Index 2 maps to the first entry, so index 4 selects linesByIndex[2].
                select(linesByIndex[static_cast<std::size_t>(index - firstLinesIndex)]);
            })
        .on(waitForSpinStatus, {spinIndex}, [this](int) { hooks_.spin(); })
        .on(waitForSpinStatus, {8}, [next = std::move(actions.nextBet)](int) { next(); })
        .on(waitForSpinStatus, {9}, [maximum = std::move(actions.maximumBet)](int) { maximum(); })
        .on(waitForSpinStatus, {17}, [this](int) { requestAutoPlay(); });
}

void GameRound::listenToControls() {
    input_.ctrlInputListener = [this](int index) { onInput(index); };
}

void GameRound::setStatus(int status) {
    status_ = status;
    // During autoplay the status is only remembered; its mask is applied once stopAutoPlay calls
    // this again.
    if (!autoPlay_) input_.setCtrlBtnsEnabled(controls_.mask(status));
}

void GameRound::onInput(int index) {
    // An index sent from inside an action (a touch element) waits for it.
    input_.setCtrlBlocking(clickBlock, true);
    // Tested before the table, so index 7 stops autoplay even in the busy status and never starts
    // a second spin while autoplay runs.
    if (autoPlay_ && index == spinIndex)
        stopAutoPlay();
    else
        controls_.dispatch(status_, index);
    input_.setCtrlBlocking(clickBlock, false);
}

void GameRound::requestAutoPlay() {
    if (hooks_.spinAffordable && !hooks_.spinAffordable()) return;
    // Autoplay is not yet on, so this does apply the busy mask, and the buttons stay off through
    // the lead-in.
    setStatus(busyStatus);
    if (hooks_.showAutoPlay) hooks_.showAutoPlay(true);
    timers_.addTimeout(config_.autoPlayLeadInTimer, config_.autoPlayLeadInMs,
                       [this] { startAutoPlay(); });
    SoundManager::initSimpleSound("SoundAutoStart");
}

void GameRound::startAutoPlay() {
    timers_.removeTimeout(config_.autoPlayLeadInTimer);
    input_.stopCtrlBlocking = true;
    input_.setCtrlBtnsEnabled(ControlTable::maskOf({spinIndex}));
    // Set before the spin, so that status changes made by the spin leave the mask with index 7
    // alone in place.
    autoPlay_ = true;
    if (hooks_.spin) hooks_.spin();
}

void GameRound::stopAutoPlay() {
    if (!config_.nextSpinTimer.empty()) timers_.removeTimeout(config_.nextSpinTimer);
    input_.stopCtrlBlocking = false;
    SoundManager::initSimpleSound("SoundAutoStop");
    // Must be cleared before setStatus below, which would otherwise skip the mask and leave only
    // index 7 enabled.
    autoPlay_ = false;
    if (hooks_.showAutoPlay) hooks_.showAutoPlay(false);
    setStatus(status_);
}

void GameRound::continueAutoPlay() {
    if (!autoPlay_) return;
    if (hooks_.spinAffordable && !hooks_.spinAffordable()) {
        stopAutoPlay();
        return;
    }
    if (config_.nextSpinTimer.empty()) {
        if (hooks_.spin) hooks_.spin();
        return;
    }
    timers_.addTimeout(config_.nextSpinTimer, config_.nextSpinMs, [this] {
        if (hooks_.spin) hooks_.spin();
    });
}

void GameRound::setAutoPlayAside() {
    // Overwrites what was remembered: a second call before takeUpAutoPlay would store false and
    // autoplay would not resume.
    tmpAutoPlay_ = autoPlay_;
    autoPlay_ = false;
}

void GameRound::takeUpAutoPlay() {
    autoPlay_ = tmpAutoPlay_;
    tmpAutoPlay_ = false;
    if (autoPlay_) input_.setCtrlBtnsEnabled(ControlTable::maskOf({spinIndex}));
}

void GameRound::attachSwipe(DisplayObject& area) {
    swipe_.attach(area);
}

void GameRound::detachSwipe() {
    swipe_.detach();
}

void GameRound::onSwipe() {
    // Without this test a swipe in another status could send the index that stops autoplay.
    if (status_ == waitForSpinStatus) input_.ctrlInput(spinIndex);
}

}  // namespace corvana
