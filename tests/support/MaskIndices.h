#pragma once

#include <vector>

namespace corvana::test {

// The indices an enable mask of control indices switches on, in rising order.
inline std::vector<int> enabledIn(const std::vector<int>& mask) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(mask.size()); ++i)
        if (mask[i]) out.push_back(i);
    return out;
}

}  // namespace corvana::test
