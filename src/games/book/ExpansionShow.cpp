/*
 * Plays the steps of an expanding action on one named time-out, each step scheduling the next.
 * start() loads the steps and runs the first at once, and stop() or the finish step ends the
 * chain. transformSlotIndex_ is the next step to play, and the show runs while it is below the
 * step count.
 */
#include "games/book/ExpansionShow.h"

#include <utility>

#include "platform/DisplayObject.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

ExpansionShow::ExpansionShow(IntervalsHolder& timers, std::string timerName, Hooks hooks)
    : timers_(timers), timerName_(std::move(timerName)), hooks_(std::move(hooks)) {}

ExpansionShow::~ExpansionShow() {
    stop();
}

int ExpansionShow::start(const ExpandingSymbolAction& action, const BookSlots& slots) {
    // Cancels a pending time-out of the previous action, which would otherwise advance the new
    // steps early.
    stop();
    steps_ = action.steps();
    transformSlotIndex_ = 0;
    transformedLine_ = 0;
    symbol_ = action.symbol();
    transformedLineWin_ = action.perLineWin();
    transformSlots_.clear();
    if (steps_.empty()) return 0;
    SoundManager::removeAllSounds();
    for (int p = 0; p < static_cast<int>(slots.size()); ++p) {
        const bool holds = slots[p] == symbol_;
        play(p, holds ? "f3" : "f2", true);
        // Starts with the symbol's own positions and gains each filled one, so the first line can
        // animate them all together.
        if (holds) transformSlots_.push_back(p);
    }
    showBonusWinAction();
    return action.durationMs();
}

void ExpansionShow::stop() {
    timers_.removeTimeout(timerName_);
    // Moving the index to the end makes running() false, so showBonusWinAction returns at once if
    // it is still called.
    transformSlotIndex_ = steps_.size();
}

void ExpansionShow::play(int position, const char* sequence, bool stopThere) {
    DisplayObject* el = hooks_.elementAt(position);
    if (el == nullptr) return;
    DisplayObject* anim = el->childAt(0);
    if (anim == nullptr) return;
    if (stopThere)
        anim->gotoAndStop(sequence);
    else
        anim->gotoAndPlay(sequence);
}

void ExpansionShow::showBonusWinAction() {
    if (!running()) return;
    const ExpandingSymbolAction::Step step = steps_[transformSlotIndex_++];
    using Kind = ExpandingSymbolAction::Step::Kind;
    switch (step.kind) {
        case Kind::Fill:
            // Frames count from 1, so symbol 0 is frame 1.
            if (DisplayObject* el = hooks_.elementAt(step.position)) el->gotoAndStop(symbol_ + 1);
            play(step.position, "f3", true);
            transformSlots_.push_back(step.position);
            SoundManager::initSimpleSound(fillSound);
            break;
        case Kind::PayLine:
            if (step.line == 1)
                for (int p : transformSlots_) play(p, "f4", false);
            else
                hooks_.removeIndicator(step.line - 1);
            ++transformedLine_;
            hooks_.linePaid(transformedLineWin_);
            hooks_.showIndicator(step.line);
            SoundManager::initSimpleSound(lineSound);
            break;
        case Kind::Finish:
            if (transformedLine_ > 0) hooks_.removeIndicator(transformedLine_);
            SoundManager::initBackgroundSound(backgroundSound);
            hooks_.finished();
            // Returns without a new time-out; the finish step's delay counts only in durationMs().
            return;
    }
    timers_.addTimeout(timerName_, step.delayMs, [this] { showBonusWinAction(); });
}

}  // namespace corvana
