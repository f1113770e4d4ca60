#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/EventLoop.h"

namespace corvana {

// The current page's timers, held under names so a page can restart or stop
// an animation by name and the loader can stop them all at once. Interval
// names and time-out names are separate; re-adding a name replaces its timer.
class IntervalsHolder {
public:
    IntervalsHolder() = default;
    ~IntervalsHolder();
    IntervalsHolder(const IntervalsHolder&) = delete;
    IntervalsHolder& operator=(const IntervalsHolder&) = delete;

    void addInterval(const std::string& name, int periodMs, std::function<void()> fn);
    void removeInterval(const std::string& name);
    void addTimeout(const std::string& name, int delayMs, std::function<void()> fn);
    void removeTimeout(const std::string& name);
    void clearAll();

    // Holds the page still: while held, an interval's ticks are skipped and a
    // time-out that falls due waits; release() runs the waiting time-outs in
    // the order they fell due, and the intervals tick on. Timers added while
    // held are held too; clearAll() and removing a name drop what waits.
    void hold();
    void release();
    bool held() const { return held_; }

    bool hasInterval(const std::string& name) const { return intervals_.count(name) != 0; }
    bool hasTimeout(const std::string& name) const { return timeouts_.count(name) != 0; }
    std::size_t intervalCount() const { return intervals_.size(); }
    std::size_t timeoutCount() const { return timeouts_.size(); }

private:
    std::map<std::string, TimerId> intervals_;
    std::map<std::string, TimerId> timeouts_;
    void dropDue(const std::string& name);
    bool held_ = false;
    // Time-outs that fell due while held, in that order, and their work.
    std::vector<std::pair<std::string, std::function<void()>>> due_;
};

}  // namespace corvana
