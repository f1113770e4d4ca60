#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace corvana {

// What a game page does with a control index in each of its statuses, given as data by
// the page's family: rows of (status, indices, action). The indices of a status's rows
// make its enable mask; an enabled index may have an action that does nothing (the book
// games' index 18), and an index without a row does nothing.
class ControlTable {
public:
    // The number of control indices: ten short presses, then ten long presses.
    static constexpr int indexCount = 20;

    // Runs with the index that was received.
    using Action = std::function<void(int index)>;

    // Enables `indices` in `status` and lets `action` answer them; a later row of the same
    // status and index replaces the action.
    ControlTable& on(int status, std::initializer_list<int> indices, const Action& action);
    ControlTable& on(int status, std::span<const int> indices, const Action& action);
    // Enables every index of `status` and lets `action` answer them all.
    ControlTable& onAny(int status, const Action& action);
    // Enables `indices` in `status`, answered by nothing.
    ControlTable& enable(int status, std::initializer_list<int> indices);

    // The 20 flags of `status`; all off for a status without rows (busy, -1).
    std::vector<int> mask(int status) const;
    // Runs the action of `index` in `status`; false when there is none.
    bool dispatch(int status, int index) const;

    // A mask of the 20 control indices with these ones enabled.
    static std::vector<int> maskOf(std::initializer_list<int> indices);

private:
    struct Row {
        int status;
        int index;
        Action action;
    };
    void set(int status, int index, Action action);

    std::vector<Row> rows_;
};

}  // namespace corvana
