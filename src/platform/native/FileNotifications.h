#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/LocalNotifications.h"

namespace corvana {

// Local notifications of our own: the schedule lives in a small JSON file in
// the data directory, so it outlasts the process. While the application runs
// a loop timer delivers every notification that falls due as "received". At
// launch, one that fell due while the application was closed is delivered as
// "tapped" (the player opened the application because of it) once handlers
// are registered; when several fell due, the latest one.
class FileNotifications : public LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";
    static constexpr TimeMs kCheckPeriodMs = 1000;

    FileNotifications(EventLoop& loop, std::string dataDirectory);
    ~FileNotifications() override;
    FileNotifications(const FileNotifications&) = delete;
    FileNotifications& operator=(const FileNotifications&) = delete;

    bool initialise() override;
    bool registerHandlers(std::function<void(const LocalNotification&)> received,
                          std::function<void(const LocalNotification&)> tapped) override;
    // Also drops a notification that fell due while the application was closed and is
    // not delivered yet: it belonged to the schedule being replaced.
    void cancelAll() override;
    bool schedule(const LocalNotification& notification) override;

    // The schedule file is read only up to these bounds.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxEntries = 16;
    static constexpr int kMaxNesting = 8;

    // Delivers the scheduled notification that carries `chips` at once, as if it
    // fell due now (scripted runs); false when no handler is registered or none
    // carries them.
    bool deliverNow(const std::string& chips);

    // What is scheduled, with each next due time (Unix seconds).
    using Entry = PendingNotification;
    const std::vector<Entry>& entries() const { return entries_; }
    std::optional<std::vector<PendingNotification>> pending() const override { return entries_; }
    std::string path() const { return directory_ + "/" + kFileName; }

private:
    std::int64_t nowSec() const;
    void check();
    // Moves a delivered entry to its next time; false when it is used up.
    static bool advance(Entry& entry, std::int64_t now);
    bool load();
    bool store();

    EventLoop& loop_;
    std::string directory_;
    std::vector<Entry> entries_;
    bool initialised_ = false;
    std::optional<LocalNotification> missed_;
    std::function<void(const LocalNotification&)> received_;
    std::function<void(const LocalNotification&)> tapped_;
    TimerId timer_ = 0;
};

}  // namespace corvana
