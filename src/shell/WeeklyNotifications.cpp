#include "shell/WeeklyNotifications.h"

#include <cmath>
#include <string>

#include "account/RecordFormat.h"
#include "platform/DebugLog.h"
#include "platform/EventLoop.h"
#include "platform/LocalNotifications.h"
#include "platform/Platform.h"
#include "shell/Localization.h"

namespace corvana {

namespace {

// Floor division and modulo that stay right for times before the epoch.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

LocalNotification make(std::int64_t id, std::int64_t now, int weekday, int hour, int minute,
                       int chips) {
    LocalNotification n;
    n.id = id;
    n.firstTimeSec = now + WeeklyNotifications::getNotificationTime(now, weekday, hour, minute);
    n.intervalSec = WeeklyNotifications::kIntervalSec;
    n.title = Localization::getText(Localization::BONUS_IS_READY_ID).value_or("") + "!";
    n.body = Localization::getText(Localization::CLICK_TO_GET_BONUS_CHIPS_ID).value_or("");
    n.action = Localization::getText(Localization::OK_ID).value_or("");
    n.payload[WeeklyNotifications::kChipsKey] = std::to_string(chips);
    n.soundName = WeeklyNotifications::kSoundName;
    return n;
}

}  // namespace

std::int64_t WeeklyNotifications::getNotificationTime(std::int64_t t, int weekday, int hours,
                                                      int minutes) {
    const std::int64_t secondsOfDay = floorMod(t, 86400);
    const std::int64_t dayIndex = floorMod(floorDiv(t, 86400), 7);  // 0 is a Thursday
    const std::int64_t offsetToday = hours * 3600 + minutes * 60 - secondsOfDay;
    const std::int64_t daysAhead = floorMod(weekday - dayIndex + 11, 7);
    std::int64_t result = daysAhead * 86400 + offsetToday;
    if (result <= 0) result += kIntervalSec;
    return result;
}

void WeeklyNotifications::registerNotifications() {
    Platform& platform = Platform::current();
    if (!platform.notifications || !platform.loop) return;
    const std::int64_t now = floorDiv(platform.loop->wallClockMs(), 1000);
    platform.notifications->cancelAll();
    const LocalNotification wednesday =
        make(WEDNESDAY_NOTIFICATION_ID, now, WEDNESDAY_NOTIFICATION_WEEKDAY,
             WEDNESDAY_NOTIFICATION_UTF_TIME_HOUR, WEDNESDAY_NOTIFICATION_UTF_TIME_MINUTE,
             WEDNESDAY_NOTIFICATION_BONUS);
    if (!platform.notifications->schedule(wednesday)) {
        debug::line(
            "WeeklyNotifications->registerNotifications: the Wednesday notification was not "
            "scheduled");
        return;
    }
    const LocalNotification friday = make(
        FRIDAY_NOTIFICATION_ID, now, FRIDAY_NOTIFICATION_WEEKDAY, FRIDAY_NOTIFICATION_UTF_TIME_HOUR,
        FRIDAY_NOTIFICATION_UTF_TIME_MINUTE, FRIDAY_NOTIFICATION_BONUS);
    if (!platform.notifications->schedule(friday))
        debug::line(
            "WeeklyNotifications->registerNotifications: the Friday notification was not "
            "scheduled");
}

std::optional<double> WeeklyNotifications::chipsOf(const LocalNotification& notification) {
    // The amount is the schedule's own: the schedule file is data and can create no money.
    const int scheduled = notification.id == WEDNESDAY_NOTIFICATION_ID
                              ? WEDNESDAY_NOTIFICATION_BONUS
                          : notification.id == FRIDAY_NOTIFICATION_ID ? FRIDAY_NOTIFICATION_BONUS
                                                                      : 0;
    const auto found = notification.payload.find(kChipsKey);
    const std::string said = found == notification.payload.end() ? "none" : found->second;
    if (scheduled == 0) {
        debug::line("WeeklyNotifications: a notification (id " + std::to_string(notification.id) +
                    ", chips " + said + ") is none of the weekly bonuses; it credits nothing");
        return std::nullopt;
    }
    const auto chips =
        found == notification.payload.end() ? std::nullopt : record::parseReal(found->second);
    if (!chips || *chips != scheduled)
        debug::line("WeeklyNotifications: the weekly bonus " + std::to_string(notification.id) +
                    " says " + said + " chips; it credits its " + std::to_string(scheduled));
    return scheduled;
}

}  // namespace corvana
