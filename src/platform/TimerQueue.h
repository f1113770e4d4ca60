#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/EventLoop.h"

namespace corvana {

// The timers of a loop, ordered by due time and then by creation. Shared by
// the manual loop and the real loop so both fire timers by the same rules.
class TimerQueue {
public:
    TimerId add(TimeMs due, TimeMs period, std::function<void()> fn);
    void cancel(TimerId id);
    std::optional<TimeMs> nextDue() const;
    // Fires the earliest timer if it is due at or before `now`; returns false
    // when none is due. An interval is re-armed at due + period before its
    // callback runs, so cancelling it inside the callback stops it.
    bool fireOne(TimeMs now);
    bool empty() const { return byKey_.empty(); }
    void clear();

private:
    struct Timer {
        TimerId id;
        TimeMs due;
        TimeMs period;  // 0 for a one-shot
        std::shared_ptr<std::function<void()>> fn;
    };
    using Key = std::pair<TimeMs, std::uint64_t>;  // due, sequence
    std::map<Key, Timer> byKey_;
    std::map<TimerId, Key> keyOf_;
    std::uint64_t sequence_ = 0;
    TimerId nextId_ = 1;
};

}  // namespace corvana
