#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/EventLoop.h"
#include "platform/ScopedListener.h"

namespace corvana {

// Turns presses of the ten control buttons into indices for the current
// page: a short press gives the button's index, a press held longer than the
// stick time gives index + 10. The page's enable mask (20 flags) says which
// indices it accepts; named blocks stop all input while an animation runs.
// The pages' own touch areas come in through ctrlInput().
class InputInterface {
public:
    static constexpr int kStatusOff = 1;
    static constexpr int kStatusAvailable = 2;
    static constexpr int kStatusPressed = 3;

    InputInterface(std::vector<DisplayPtr> buttons, int stickTimeMs);
    ~InputInterface();
    InputInterface(const InputInterface&) = delete;
    InputInterface& operator=(const InputInterface&) = delete;

    // The current page's receiver of accepted indices; an unload keeps it.
    std::function<void(int)> ctrlInputListener;
    // While true, the blocking names are ignored (autoplay).
    bool stopCtrlBlocking = false;

    // The host's own block, above the page's: while Closed no index reaches
    // the page, whatever its mask, blocking names or autoplay say, and the
    // buttons show as off. Page unloads leave it as it is.
    enum class Gate { Open, Closed };
    void setGate(Gate gate);
    Gate gate() const { return gate_; }

    void setCtrlBtnsEnabled(const std::vector<int>& mask);
    void disableCtrlBtns();
    void enableButtons();
    void disableButtons();
    void setCtrlBlocking(const std::string& name, bool block);
    void clearCtrlBlocking();
    bool isCtrlBlocked();
    void ctrlInput(int index);

    // The button handlers; the pointer and the keyboard both come in here.
    void buttonPress(int index);
    void buttonRelease(int index);
    void buttonRollOut(int index);

    // --- read access (host, tests)
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    const std::vector<int>& mask() const { return mask_; }
    bool buttonsOn() const { return buttonsOn_; }
    const std::set<std::string>& blockingNames() const { return blockingNames_; }
    int stickTimeMs() const { return stickTimeMs_; }
    DisplayObject* button(int index) const;

private:
    void updateCtrlBtns();
    bool blocked();  // logs like isCtrlBlocked
    bool maskSet(int index) const;
    bool available(int index, bool isBlocked) const;
    int indexOf(const DisplayObject& button, int fallback) const;
    void showStatus(int index, int state);

    std::vector<DisplayPtr> buttons_;
    int stickTimeMs_;
    std::vector<int> mask_;
    std::set<std::string> blockingNames_;
    bool buttonsOn_ = true;
    Gate gate_ = Gate::Open;
    std::optional<int> pressedIndex_;
    std::optional<TimeMs> pressedTime_;
    std::vector<ScopedListener> handlers_;
};

}  // namespace corvana
