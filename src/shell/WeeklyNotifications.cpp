/*
 * Builds the two repeating bonus notifications from the class constants, compares a pending
 * schedule with them and decides what a delivered one credits. Times are worked out in Unix
 * seconds and UTC, from the current second to the next fitting weekday. registerNotifications
 * replaces the schedule; correctSchedule runs it when the pending list has entries but differs,
 * restoreLostSchedule when the list is empty, so the two never act on the same list. chipsOf
 * stands apart and needs only the id to settle the amount.
 */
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
    // C++ division truncates towards zero, so a negative quotient with a remainder is lowered by
    // one: -1 / 7 gives 0 and becomes -1, and floorMod(-1, 7) is then 6.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

// firstTimeSec is a point in time, not a delay, so the seconds until the next occurrence are added
// to now. The texts are looked up when the notification is made, and a missing one becomes empty.
// chips travels as text, and scheduleDifferences compares it as text.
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
    // dayIndex counts from Thursday and weekday from Monday, so the epoch's day is weekday 3 and
    // the gap is weekday - dayIndex - 3. Adding 11 is the same modulo 7 and keeps the value
    // positive: from Thursday (0) to Friday (4), 15 mod 7 is 1 day.
    const std::int64_t daysAhead = floorMod(weekday - dayIndex + 11, 7);
    std::int64_t result = daysAhead * 86400 + offsetToday;
    // A time already past today, or exactly now, means next week: on a Friday at 12:00:00 the 0
    // for the Friday bonus becomes 604800, and at 13:00 its -3600 becomes 601200.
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
    // A failure here leaves out Friday too, after cancelAll has already been called. If only
    // Friday fails, Wednesday stays and scheduleDifferences can report Friday as missing.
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

std::vector<std::string> WeeklyNotifications::scheduleDifferences(
    const std::vector<PendingNotification>& pending, std::int64_t now) {
    struct Weekly {
        std::int64_t id;
        int weekday, hour, minute, chips;
    };
    // The same constants that registerNotifications uses, so a pending schedule made with other
    // values shows up as different. Title, body, action and sound are not compared, so a change of
    // language alone is no difference.
    const Weekly weekly[] = {
        {WEDNESDAY_NOTIFICATION_ID, WEDNESDAY_NOTIFICATION_WEEKDAY,
         WEDNESDAY_NOTIFICATION_UTF_TIME_HOUR, WEDNESDAY_NOTIFICATION_UTF_TIME_MINUTE,
         WEDNESDAY_NOTIFICATION_BONUS},
        {FRIDAY_NOTIFICATION_ID, FRIDAY_NOTIFICATION_WEEKDAY, FRIDAY_NOTIFICATION_UTF_TIME_HOUR,
         FRIDAY_NOTIFICATION_UTF_TIME_MINUTE, FRIDAY_NOTIFICATION_BONUS},
    };
    std::vector<std::string> differences;
    for (const PendingNotification& p : pending) {
        const std::int64_t id = p.notification.id;
        if (id != WEDNESDAY_NOTIFICATION_ID && id != FRIDAY_NOTIFICATION_ID)
            differences.push_back("a notification of id " + std::to_string(id) +
                                  " is none of the weekly bonuses");
    }
    for (const Weekly& w : weekly) {
        const std::string name = "the weekly bonus " + std::to_string(w.id);
        const PendingNotification* found = nullptr;
        int count = 0;
        for (const PendingNotification& p : pending) {
            if (p.notification.id != w.id) continue;
            found = &p;
            ++count;
        }
        // Without exactly one entry there is no single notification to compare, so the further
        // checks are left out for this id.
        if (count != 1) {
            differences.push_back(
                name + (count == 0 ? " is not scheduled"
                                   : " is scheduled " + std::to_string(count) + " times"));
            continue;
        }
        const LocalNotification& n = found->notification;
        const auto chips = n.payload.find(kChipsKey);
        const std::string said = chips == n.payload.end() ? "none" : chips->second;
        if (said != std::to_string(w.chips))
            differences.push_back(name + " carries " + said + " chips instead of " +
                                  std::to_string(w.chips));
        if (n.intervalSec != kIntervalSec)
            differences.push_back(name + " repeats every " + std::to_string(n.intervalSec) +
                                  " s instead of every " + std::to_string(kIntervalSec));
        // Due now or before: its delivery is on its way and moves it on.
        if (found->nextDueSec <= now) continue;
        // The next delivery must be the nearest occurrence after now; one that lies a whole week
        // later is reported too.
        const std::int64_t due = now + getNotificationTime(now, w.weekday, w.hour, w.minute);
        if (found->nextDueSec != due)
            differences.push_back(name + " is due at " + std::to_string(found->nextDueSec) +
                                  " instead of " + std::to_string(due));
        // The first time may lie whole weeks back: 1209600 s between first and next is two
        // intervals and fits, while a first time after the next one gives a negative gap and is
        // reported.
        const std::int64_t sinceFirst = found->nextDueSec - n.firstTimeSec;
        if (sinceFirst < 0 || sinceFirst % kIntervalSec != 0)
            differences.push_back(name + " was first due at " + std::to_string(n.firstTimeSec) +
                                  ", off its weekly time");
    }
    return differences;
}

bool WeeklyNotifications::correctSchedule() {
    Platform& platform = Platform::current();
    if (!platform.notifications || !platform.loop) return false;
    const auto pending = platform.notifications->pending();
    // An unknown list and an empty one are both left alone; an empty one is for
    // restoreLostSchedule, whose caller must know that a schedule was made before.
    if (!pending || pending->empty()) return false;
    const std::int64_t now = floorDiv(platform.loop->wallClockMs(), 1000);
    const std::vector<std::string> differences = scheduleDifferences(*pending, now);
    if (differences.empty()) return false;
    for (const std::string& difference : differences)
        debug::line("WeeklyNotifications: the notification schedule was altered: " + difference);
    debug::line("WeeklyNotifications: the weekly bonuses are scheduled again from now");
    registerNotifications();
    // Says that registration was run, not that both notifications were accepted.
    return true;
}

bool WeeklyNotifications::restoreLostSchedule() {
    Platform& platform = Platform::current();
    if (!platform.notifications) return false;
    const auto pending = platform.notifications->pending();
    if (!pending || !pending->empty()) return false;
    debug::line(
        "WeeklyNotifications: nothing is scheduled although the weekly bonuses were; they are "
        "scheduled again from now");
    registerNotifications();
    return true;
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
    // A payload of 5000 on the Wednesday id is logged and still credits 1000; a missing or
    // unreadable one goes the same way.
    if (!chips || *chips != scheduled)
        debug::line("WeeklyNotifications: the weekly bonus " + std::to_string(notification.id) +
                    " says " + said + " chips; it credits its " + std::to_string(scheduled));
    return scheduled;
}

}  // namespace corvana
