#include "shell/IntervalsHolder.h"

#include <utility>

#include "platform/Platform.h"

namespace corvana {

namespace {

EventLoop& loop() {
    return *Platform::current().loop;
}

// Cancelling needs the loop that started the timer; without one (a host torn
// down after its platform) there is nothing left to cancel.
void cancel(TimerId id) {
    if (EventLoop* l = Platform::current().loop) l->cancel(id);
}

void stop(std::map<std::string, TimerId>& timers, const std::string& name) {
    const auto it = timers.find(name);
    if (it == timers.end()) return;
    const TimerId id = it->second;
    timers.erase(it);
    cancel(id);
}

}  // namespace

IntervalsHolder::~IntervalsHolder() {
    clearAll();
}

void IntervalsHolder::addInterval(const std::string& name, int periodMs, std::function<void()> fn) {
    stop(intervals_, name);
    intervals_[name] = loop().setInterval(periodMs, [this, fn = std::move(fn)] {
        if (!held_) fn();
    });
}

void IntervalsHolder::removeInterval(const std::string& name) {
    stop(intervals_, name);
}

void IntervalsHolder::addTimeout(const std::string& name, int delayMs, std::function<void()> fn) {
    stop(timeouts_, name);
    dropDue(name);
    // A fired time-out stays known under its name; cancelling a fired id is a no-op.
    timeouts_[name] = loop().setTimeout(delayMs, [this, name, fn = std::move(fn)] {
        if (held_)
            due_.emplace_back(name, fn);
        else
            fn();
    });
}

void IntervalsHolder::removeTimeout(const std::string& name) {
    stop(timeouts_, name);
    dropDue(name);
}

void IntervalsHolder::dropDue(const std::string& name) {
    std::erase_if(due_, [&](const auto& entry) { return entry.first == name; });
}

void IntervalsHolder::clearAll() {
    due_.clear();
    if (intervals_.empty() && timeouts_.empty()) return;
    auto intervals = std::exchange(intervals_, {});
    auto timeouts = std::exchange(timeouts_, {});
    for (const auto& [name, id] : intervals) cancel(id);
    for (const auto& [name, id] : timeouts) cancel(id);
}

void IntervalsHolder::hold() {
    held_ = true;
}

void IntervalsHolder::release() {
    if (!held_) return;
    held_ = false;
    // Each may add, replace or remove timers, and so change the list.
    while (!held_ && !due_.empty()) {
        auto [name, fn] = std::move(due_.front());
        due_.erase(due_.begin());
        fn();
    }
}

}  // namespace corvana
