#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games/book/ExpandingSymbolAction.h"

namespace corvana {

class DisplayObject;
class IntervalsHolder;

// Plays game 48's expanding action on the reel elements: each position the symbol
// fills takes it on its own time-out, then each played line pays in turn, then the
// texts and the last indicator go. It changes only elements, never the record; the
// page says through the hooks how a position, an indicator and a paid line are shown.
class ExpansionShow {
public:
    struct Hooks {
        // The element resting at position 0..14, or null while its reel still moves.
        std::function<DisplayObject*(int position)> elementAt;
        // Shows line `line`'s indicator in its first state.
        std::function<void(int line)> showIndicator;
        // Removes line `line`'s indicator.
        std::function<void(int line)> removeIndicator;
        // A line step paid `perLineWin` more credits.
        std::function<void(int perLineWin)> linePaid;
        // The action's last step has been shown.
        std::function<void()> finished;
    };

    static constexpr const char* fillSound = "SoundVSBonusTransformSlot";
    static constexpr const char* lineSound = "SoundVSBonusLineWin";
    static constexpr const char* backgroundSound = "SoundVSBonusBackground";

    // The show runs its steps on the time-out `timerName` of `timers`.
    ExpansionShow(IntervalsHolder& timers, std::string timerName, Hooks hooks);
    ~ExpansionShow();

    // Dims every other position, marks the symbol's own, and runs the first step at
    // once; returns the action's whole duration (0 when it is not shown).
    int start(const ExpandingSymbolAction& action, const BookSlots& slots);
    // Cancels the remaining steps.
    void stop();
    bool running() const { return transformSlotIndex_ < steps_.size(); }
    // Lines paid so far by the running or last action.
    int transformedLine() const { return transformedLine_; }

private:
    void showBonusWinAction();
    void play(int position, const char* sequence, bool stopThere);

    IntervalsHolder& timers_;
    std::string timerName_;
    Hooks hooks_;
    std::vector<ExpandingSymbolAction::Step> steps_;
    std::size_t transformSlotIndex_ = 0;
    int symbol_ = -1;
    int transformedLineWin_ = 0;
    int transformedLine_ = 0;
    std::vector<int> transformSlots_;
};

}  // namespace corvana
