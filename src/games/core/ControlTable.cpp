/*
 * Rows sit in one flat list, searched in order by status and index. Both on overloads, onAny and
 * enable add through set, which keeps at most one row for a pair. From that list mask derives
 * which buttons are lit and dispatch finds what a button does, so the two cannot disagree about
 * which pairs exist.
 */
#include "games/core/ControlTable.h"

#include <utility>

namespace corvana {

ControlTable& ControlTable::on(int status, std::initializer_list<int> indices,
                               const Action& action) {
    for (int index : indices) set(status, index, action);
    return *this;
}

ControlTable& ControlTable::on(int status, std::span<const int> indices, const Action& action) {
    for (int index : indices) set(status, index, action);
    return *this;
}

ControlTable& ControlTable::onAny(int status, const Action& action) {
    for (int index = 0; index < indexCount; ++index) set(status, index, action);
    return *this;
}

ControlTable& ControlTable::enable(int status, std::initializer_list<int> indices) {
    return on(status, indices, nullptr);
}

// Indices outside 0 to 19 are dropped here, which lets mask write to its 20 flags without a range
// check.
void ControlTable::set(int status, int index, Action action) {
    if (index < 0 || index >= indexCount) return;
    for (Row& row : rows_) {
        if (row.status == status && row.index == index) {
            row.action = std::move(action);
            return;
        }
    }
    rows_.push_back({status, index, std::move(action)});
}

std::vector<int> ControlTable::mask(int status) const {
    std::vector<int> flags(indexCount, 0);
    for (const Row& row : rows_)
        if (row.status == status) flags[row.index] = 1;
    return flags;
}

bool ControlTable::dispatch(int status, int index) const {
    for (const Row& row : rows_) {
        if (row.status != status || row.index != index) continue;
        // A row added by enable holds an empty action: its flag is 1 in the mask, yet nothing
        // runs. Calling the empty std::function would throw.
        if (!row.action) return false;
        // A copy: the action may rebuild the page's table.
        const Action action = row.action;
        action(index);
        return true;
    }
    return false;
}

std::vector<int> ControlTable::maskOf(std::initializer_list<int> indices) {
    std::vector<int> flags(indexCount, 0);
    for (int index : indices)
        if (index >= 0 && index < indexCount) flags[index] = 1;
    return flags;
}

}  // namespace corvana
