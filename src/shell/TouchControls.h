#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/DisplayObject.h"

namespace corvana {

class InputInterface;

// The touch areas of a side page: a click on a connected element sends its
// control index through InputInterface::ctrlInput, where the enable mask and
// the blocking names apply as for the control buttons. Each connection may
// carry a condition (the page's status), so an element sends only when its
// page is ready for it. The handlers are removed when this goes.
class TouchControls {
public:
    explicit TouchControls(InputInterface& input);
    ~TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    // A click on `element` sends `index` while `when` holds (always when it is empty).
    void connect(DisplayObject& element, int index, std::function<bool()> when = {});
    // Removes every handler this has added.
    void clear();

private:
    InputInterface& input_;
    std::vector<std::pair<std::weak_ptr<DisplayObject>, ListenerId>> handlers_;
};

}  // namespace corvana
