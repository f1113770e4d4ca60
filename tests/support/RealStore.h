#pragma once

// A real SQLite store for the test platform: the database runs on its own
// worker thread and posts its results to the test's ManualEventLoop. Tests
// wait for results with pumpUntil(), which only runs the loop's pending work
// (virtual time does not move) and gives up after a generous real-time cap.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "history/RoundLog.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "properties/PropertiesHolder.h"
#include "support/TestPlatform.h"

namespace corvana::test {

class RealStore {
public:
    explicit RealStore(TestPlatform& platform) : platform_(platform), sqlite_(platform.loop) {
        PropertiesHolder::resetInstance();
        RoundLog::resetInstance();
        platform_.database = &sqlite_;
        platform_.install();
        platform_.loop.setBusyCheck([this] { return sqlite_.inFlight() > 0; });
    }
    ~RealStore() {
        sqlite_.drain();
        platform_.loop.setBusyCheck({});
        PropertiesHolder::resetInstance();
        RoundLog::resetInstance();
        platform_.database = nullptr;
        platform_.install();
    }
    RealStore(const RealStore&) = delete;
    RealStore& operator=(const RealStore&) = delete;

    SqliteDatabase& database() { return sqlite_; }
    std::string path() const { return platform_.device.dataDirectory() + "/properties.db"; }

    // Runs the loop's pending work until done() holds; false when it did not
    // within the cap (the test then fails on its own expectations).
    bool pumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds cap = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (true) {
            platform_.loop.runPending();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // The stored value of a row through the store (none: no row, or no
    // answer within the cap, which the caller's expectations then show).
    std::optional<std::string> readRow(const std::string& name) {
        settle();
        std::optional<std::string> value;
        bool done = false;
        PropertiesHolder& holder = PropertiesHolder::instance();
        const auto id =
            holder.addEventListener(PropertiesEvent::READ_RESULT, [&](PropertiesEvent& e) {
                value = e.data.value;
                done = true;
            });
        holder.getValue(name);
        pumpUntil([&] { return done; });
        holder.removeEventListener(id);
        return value;
    }
    // Waits until every statement issued has run and its result was delivered.
    bool settle() {
        return pumpUntil(
            [this] { return sqlite_.inFlight() == 0 && !platform_.loop.hasPending(); });
    }

private:
    TestPlatform& platform_;
    SqliteDatabase sqlite_;
};

}  // namespace corvana::test
