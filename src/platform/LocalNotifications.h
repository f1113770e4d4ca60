#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvana {

struct LocalNotification {
    std::int64_t id = 0;
    std::int64_t firstTimeSec = 0;  // Unix time of the first delivery
    std::int64_t intervalSec = 0;   // repeat interval, 0 for once
    std::string title;
    std::string body;
    std::string action;
    std::map<std::string, std::string> payload;
    std::string soundName;
};

// A scheduled notification and the Unix time of its next delivery.
struct PendingNotification {
    LocalNotification notification;
    std::int64_t nextDueSec = 0;
};

// Device-local notifications. Handlers run on the event loop.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Returns false when the facility cannot be used.
    virtual bool initialise() = 0;
    // received: delivered while running; tapped: the application was opened
    // (or resumed) by the user tapping it. Returns false on failure.
    virtual bool registerHandlers(std::function<void(const LocalNotification&)> received,
                                  std::function<void(const LocalNotification&)> tapped) = 0;
    virtual void cancelAll() = 0;
    virtual bool schedule(const LocalNotification& notification) = 0;
    // What is scheduled now; none when the facility cannot tell.
    virtual std::optional<std::vector<PendingNotification>> pending() const { return std::nullopt; }
};

}  // namespace corvana
