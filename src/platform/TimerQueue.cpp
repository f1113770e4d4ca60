/*
 * Keeps every timer in two maps that must change together: one sorted by due time for firing, one
 * from id to key for cancelling. The sequence number keeps keys unique when due times are equal.
 */
#include "platform/TimerQueue.h"

namespace corvana {

TimerId TimerQueue::add(TimeMs due, TimeMs period, std::function<void()> fn) {
    TimerId id = nextId_++;
    Key key{due, sequence_++};
    byKey_.emplace(key,
                   Timer{id, due, period, std::make_shared<std::function<void()>>(std::move(fn))});
    keyOf_.emplace(id, key);
    return id;
}

void TimerQueue::cancel(TimerId id) {
    auto it = keyOf_.find(id);
    if (it == keyOf_.end()) return;
    byKey_.erase(it->second);
    keyOf_.erase(it);
}

std::optional<TimeMs> TimerQueue::nextDue() const {
    if (byKey_.empty()) return std::nullopt;
    return byKey_.begin()->first.first;
}

bool TimerQueue::fireOne(TimeMs now) {
    if (byKey_.empty()) return false;
    auto it = byKey_.begin();
    if (it->first.first > now) return false;
    // The copy shares ownership of the callback, which so outlives a cancel() or clear() made from
    // inside it.
    Timer timer = it->second;
    byKey_.erase(it);
    if (timer.period > 0) {
        // Counts from the due time: due 100, period 50, fired at 130, next due 150.
        Key key{timer.due + timer.period, sequence_++};
        Timer next = timer;
        next.due = key.first;
        byKey_.emplace(key, next);
        keyOf_[timer.id] = key;
    } else {
        keyOf_.erase(timer.id);
    }
    EventLoop::invokeGuarded(*timer.fn, "timer");
    return true;
}

void TimerQueue::clear() {
    byKey_.clear();
    keyOf_.clear();
}

}  // namespace corvana
