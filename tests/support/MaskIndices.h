#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"

namespace corvana::test {

// The indices an enable mask of control indices switches on, in rising order.
inline std::vector<int> enabledIn(const std::vector<int>& mask) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(mask.size()); ++i)
        if (mask[i]) out.push_back(i);
    return out;
}

// Ten bare elements standing in for the host's control buttons, for an InputInterface of
// its own.
inline std::vector<DisplayPtr> tenButtons() {
    std::vector<DisplayPtr> buttons;
    for (int i = 0; i < 10; ++i)
        buttons.push_back(std::make_shared<DisplayObject>("ctrl_btn_" + std::to_string(i)));
    return buttons;
}

}  // namespace corvana::test
