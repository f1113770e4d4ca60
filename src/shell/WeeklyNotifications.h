#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvana {

struct LocalNotification;
struct PendingNotification;

// The two weekly bonus notifications: Wednesday 10:00 UTC (1000 chips) and
// Friday 12:00 UTC (2000 chips), repeating every week. Scheduling always
// cancels everything first, so at most these two stay scheduled.
class WeeklyNotifications {
public:
    WeeklyNotifications() = delete;

    static constexpr std::int64_t WEDNESDAY_NOTIFICATION_ID = 10062001;
    static constexpr int WEDNESDAY_NOTIFICATION_WEEKDAY = 2;
    static constexpr int WEDNESDAY_NOTIFICATION_UTF_TIME_HOUR = 10;
    static constexpr int WEDNESDAY_NOTIFICATION_UTF_TIME_MINUTE = 0;
    static constexpr int WEDNESDAY_NOTIFICATION_BONUS = 1000;

    static constexpr std::int64_t FRIDAY_NOTIFICATION_ID = 10062002;
    static constexpr int FRIDAY_NOTIFICATION_WEEKDAY = 4;
    static constexpr int FRIDAY_NOTIFICATION_UTF_TIME_HOUR = 12;
    static constexpr int FRIDAY_NOTIFICATION_UTF_TIME_MINUTE = 0;
    static constexpr int FRIDAY_NOTIFICATION_BONUS = 2000;

    static constexpr std::int64_t kIntervalSec = 604800;
    static constexpr const char* kSoundName = "empty.wav";
    static constexpr const char* kChipsKey = "chips";

    // Seconds from Unix time t to the next weekday (0 Monday .. 6 Sunday) at
    // hours:minutes UTC; between 1 and 604800, never 0.
    static std::int64_t getNotificationTime(std::int64_t t, int weekday, int hours = 0,
                                            int minutes = 0);

    // Cancels all and schedules both from the current wall-clock time, with
    // the texts of the device language. A facility failure ends it quietly.
    static void registerNotifications();

    // How a pending schedule differs, at Unix time `now`, from the one registerNotifications
    // makes: one short text per difference (an amount, an interval or a next delivery that
    // is not the schedule's, a weekly bonus missing or twice, a notification of another
    // id); empty when it is the schedule's own. A notification already due is left to its
    // delivery.
    static std::vector<std::string> scheduleDifferences(
        const std::vector<PendingNotification>& pending, std::int64_t now);

    // At start: a schedule that differs from the system's (a hand-edited file) is reported
    // and made again from the current time; nothing is done when nothing is scheduled yet
    // (the first launch schedules) or the facility cannot tell. True when it was made again.
    static bool correctSchedule();

    // At a later start (the schedule was made before): a schedule that is gone (its file
    // deleted, or dropped as unreadable) is reported and made again from the current time.
    // True when it was.
    static bool restoreLostSchedule();

    // The bonus chips a delivered notification credits: the amount the schedule gives
    // its id, whatever its payload says (a payload that differs is reported); none for
    // a notification that is not one of the two.
    static std::optional<double> chipsOf(const LocalNotification& notification);
};

}  // namespace corvana
