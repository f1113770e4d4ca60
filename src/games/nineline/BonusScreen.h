#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/ScopedListener.h"

namespace corvana {

class InputInterface;
class IntervalsHolder;
class NineLineGame;
class Terminal;

// The screen of a nine-line bonus round: one artwork element created in the
// page's `bonus_layer_mc`, its touch targets (which send control indices
// through the input like the buttons do), and its credits display, which
// stands in the host's showCredits slot while the screen is open.
class BonusScreen {
public:
    BonusScreen(NineLineGame& page, std::string className);
    ~BonusScreen();
    BonusScreen(const BonusScreen&) = delete;
    BonusScreen& operator=(const BonusScreen&) = delete;

    bool isOpen() const { return view_ != nullptr; }
    // Creates the element when it is not open; true when it was created now.
    bool open();
    // Puts the screen's credits display into the host and calls it, and
    // shows the total bet.
    void showTotals();
    // Detaches the touch targets, puts the page's own credits display back
    // and removes the element.
    void close();

    DisplayObject& view() const { return *view_; }
    // The element at `path` (a placeholder and a debug line when the artwork lacks it).
    DisplayObject& element(std::string_view path) const;
    void setText(std::string_view path, const std::string& text) const;
    void setText(std::string_view path, long long value) const {
        setText(path, std::to_string(value));
    }
    // A click on `target` sends `index` through the input.
    void sendOnClick(DisplayObject& target, int index);

    NineLineGame& page() const { return page_; }
    InputInterface& input() const;
    IntervalsHolder& timers() const;
    Terminal& terminal() const;
    int totalBet() const;

    // A frame from 1 to the element's last, drawn directly.
    static int randomFrame(const DisplayObject& element);
    // The child `name` when the element carries it on its current frame.
    static DisplayObject* carried(const DisplayObject& element, std::string_view name);

private:
    NineLineGame& page_;
    std::string className_;
    DisplayPtr view_;
    std::vector<ScopedListener> clicks_;
};

}  // namespace corvana
