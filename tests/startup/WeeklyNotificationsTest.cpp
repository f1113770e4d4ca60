/*
 * Checks the weekly bonus schedule from its arithmetic up to its payout. getNotificationTime turns
 * a moment and a weekly slot into seconds to wait, and registerNotifications uses such times to
 * replace the schedule with a Wednesday and a Friday entry. scheduleDifferences then compares a
 * pending list with that schedule at a given moment, and chipsOf gives the amount for a delivered
 * entry. The expected times rest on the fixture's clock, which starts at 1700000000, so a
 * different start would change the numbers throughout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/LocalNotifications.h"
#include "shell/WeeklyNotifications.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kWeek = 604800;
// The epoch began on a Thursday; day 6 is the first Wednesday.
constexpr std::int64_t kWednesday = 6 * kDay;

// One call and its answer: t is the current Unix second in UTC, weekday counts from Monday as 0 to
// Sunday as 6, and expected is the wait from t, not a point in time.
struct TimeCase {
    const char* label;
    std::int64_t t;
    int weekday, hours, minutes;
    std::int64_t expected;
};

class GetNotificationTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(GetNotificationTimeTest, SecondsToTheNextDelivery) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(WeeklyNotifications::getNotificationTime(c.t, c.weekday, c.hours, c.minutes),
              c.expected);
}

// A slot that has passed today, or falls on this very second, moves to next week: at Thursday
// noon, Thursday midnight is 604800 - 43200 = 561600 seconds away. The labels become test names,
// so they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Times, GetNotificationTimeTest,
    ::testing::Values(
        TimeCase{"epoch_wednesday", 0, 2, 10, 0, 6 * kDay + 10 * 3600},
        TimeCase{"epoch_friday", 0, 4, 12, 0, kDay + 12 * 3600},
        TimeCase{"second_before", kWednesday + 10 * 3600 - 1, 2, 10, 0, 1},
        TimeCase{"exact_second_is_a_week", kWednesday + 10 * 3600, 2, 10, 0, kWeek},
        TimeCase{"second_after", kWednesday + 10 * 3600 + 1, 2, 10, 0, kWeek - 1},
        TimeCase{"same_day_earlier", kWednesday + 3600, 2, 10, 0, 9 * 3600},
        TimeCase{"thursday_to_friday", 7 * kDay + 12 * 3600, 4, 12, 0, kDay},
        TimeCase{"minutes_count", 0, 3, 0, 30, 30 * 60},  // Thursday 00:30, same day
        TimeCase{"hours_omitted_midnight", kDay / 2, 3, 0, 0, kWeek - kDay / 2},
        TimeCase{"monday", 0, 0, 0, 0, 4 * kDay},
        TimeCase{"sunday", 0, 6, 23, 59, 3 * kDay + 23 * 3600 + 59 * 60},
        // Tuesday 2023-11-14 22:13:20 UTC.
        TimeCase{"real_time_wednesday", 1'700'000'000, 2, 10, 0, 1'700'042'400 - 1'700'000'000},
        TimeCase{"real_time_friday", 1'700'000'000, 4, 12, 0, 1'700'222'400 - 1'700'000'000}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GetNotificationTimeRange, AlwaysBetweenOneSecondAndAWeek) {
    // Two weeks cover each weekday twice, and since 977 does not divide a day, the samples keep
    // falling on different seconds of the day.
    for (std::int64_t t = 1'700'000'000; t < 1'700'000'000 + 2 * kWeek; t += 977)
        for (int weekday = 0; weekday < 7; ++weekday) {
            const auto r = WeeklyNotifications::getNotificationTime(t, weekday, 10, 0);
            ASSERT_GE(r, 1);
            ASSERT_LE(r, kWeek);
            // The delivery lands on the right weekday at 10:00 UTC.
            const std::int64_t at = t + r;
            ASSERT_EQ(at % kDay, 10 * 3600);
            // Day 0 was a Thursday, weekday 3, hence the 3. For 1700042400 the day number is
            // 19676, and (19676 + 3) % 7 = 2, a Wednesday.
            ASSERT_EQ((at / kDay + 3) % 7, weekday);
        }
}

// The fixture's notifications object records what is scheduled, tried and cancelled, so these
// tests read the calls back directly with no schedule file.
class RegisterNotificationsTest : public test::PlatformFixture {};

TEST_F(RegisterNotificationsTest, CancelsAllAndSchedulesBothWeeklyInTheDeviceLanguage) {
    notifications.schedule(LocalNotification{});  // something older
    RegisterNotificationsTest::device.language = "en";
    WeeklyNotifications::registerNotifications();
    EXPECT_EQ(notifications.cancelAllCalls, 1);
    // The older entry would make three if it had survived the cancel. The assertion also guards
    // the two references taken next.
    ASSERT_EQ(notifications.scheduled.size(), 2u);
    const LocalNotification& wed = notifications.scheduled[0];
    const LocalNotification& fri = notifications.scheduled[1];
    // The loop's wall clock starts at Unix second 1700000000, a Tuesday.
    EXPECT_EQ(wed.id, 10062001);
    EXPECT_EQ(wed.firstTimeSec, 1'700'042'400);
    EXPECT_EQ(wed.payload.at("chips"), "1000");
    EXPECT_EQ(fri.id, 10062002);
    EXPECT_EQ(fri.firstTimeSec, 1'700'222'400);
    EXPECT_EQ(fri.payload.at("chips"), "2000");
    for (const auto* n : {&wed, &fri}) {
        EXPECT_EQ(n->intervalSec, 604800);
        EXPECT_EQ(n->title, "The bonus is ready!");
        EXPECT_EQ(n->body, "Click to get bonus chips");
        EXPECT_EQ(n->action, "OK");
        EXPECT_EQ(n->soundName, "empty.wav");
        EXPECT_EQ(n->payload.size(), 1u);
    }

    // A Wednesday notification tapped on a Thursday: the coming ones again.
    loop.advance((2 * kDay) * 1000);  // Thursday 22:13:20
    WeeklyNotifications::registerNotifications();
    // Registering again replaces the pair and does not add to it. Wednesday's slot is past and
    // moves a week on, while Friday's is still 49600 seconds ahead and stays. The entries are read
    // from the vector afresh, since wed and fri were bound to the first registration.
    ASSERT_EQ(notifications.scheduled.size(), 2u);
    EXPECT_EQ(notifications.scheduled[0].firstTimeSec, 1'700'042'400 + kWeek);
    EXPECT_EQ(notifications.scheduled[1].firstTimeSec, 1'700'222'400);
}

TEST_F(RegisterNotificationsTest, TextsFollowTheLanguageAtTheMomentOfScheduling) {
    device.language = "de";
    WeeklyNotifications::registerNotifications();
    ASSERT_EQ(notifications.scheduled.size(), 2u);
    EXPECT_NE(notifications.scheduled[0].title, "The bonus is ready!");
    // Just the closing mark is checked, so the translation can be reworded without touching this
    // test.
    EXPECT_EQ(notifications.scheduled[0].title.back(), '!');
}

TEST_F(RegisterNotificationsTest, AFailingFacilityEndsTheSchedulingQuietly) {
    notifications.scheduleResult = false;
    WeeklyNotifications::registerNotifications();
    // The log counts attempts, including refused ones, while scheduled holds what was accepted.
    EXPECT_EQ(notifications.scheduleLog.size(), 1u)
        << "the Friday one is not tried after a failure";
    EXPECT_TRUE(notifications.scheduled.empty());
}

// The schedule registerNotifications makes is its own; each hand edit of it is found and
// named, and a notification already due is left to its delivery.
TEST_F(RegisterNotificationsTest, AnAlteredScheduleIsToldApartFromTheSystemsOwn) {
    WeeklyNotifications::registerNotifications();
    ASSERT_EQ(notifications.scheduled.size(), 2u);
    // Must equal the fixture's clock at registration, because the due times in own were worked out
    // from it.
    const std::int64_t now = 1'700'000'000;
    std::vector<PendingNotification> own;
    for (const LocalNotification& n : notifications.scheduled) own.push_back({n, n.firstTimeSec});
    EXPECT_TRUE(WeeklyNotifications::scheduleDifferences(own, now).empty());
    // A week on, the same schedule has moved on by its own repetitions.
    std::vector<PendingNotification> weekOn = own;
    // firstTimeSec stays as it was: an entry a week old is accepted by its next due time, not by
    // how long ago it began.
    for (PendingNotification& p : weekOn) p.nextDueSec += kWeek;
    EXPECT_TRUE(WeeklyNotifications::scheduleDifferences(weekOn, now + kWeek).empty());

    // Each edit breaks one property of a correct schedule. Friday a week late still has the right
    // weekday and hour, 1700827200 instead of 1700222400, so the due time has to be compared with
    // now and not just with the weekly slot.
    const struct {
        const char* name;
        std::function<void(std::vector<PendingNotification>&)> edit;
        const char* said;
    } cases[] = {
        {"chips raised", [](auto& s) { s[0].notification.payload["chips"] = "99999"; },
         "carries 99999 chips instead of 1000"},
        {"chips gone", [](auto& s) { s[1].notification.payload.clear(); },
         "carries none chips instead of 2000"},
        {"due an hour early", [](auto& s) { s[0].nextDueSec -= 3600; }, "is due at"},
        {"due a week late", [](auto& s) { s[1].nextDueSec += kWeek; }, "is due at"},
        {"first time moved", [](auto& s) { s[1].notification.firstTimeSec -= 60; },
         "off its weekly time"},
        {"every hour", [](auto& s) { s[0].notification.intervalSec = 3600; }, "repeats every 3600"},
        {"one missing", [](auto& s) { s.pop_back(); }, "10062002 is not scheduled"},
        {"one twice", [](auto& s) { s.push_back(s[0]); }, "10062001 is scheduled 2 times"},
        {"another id",
         [](auto& s) {
             s.push_back(s[0]);
             s.back().notification.id = 77;
         },
         "id 77 is none of the weekly bonuses"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps the edits from piling up.
        std::vector<PendingNotification> edited = own;
        c.edit(edited);
        const std::vector<std::string> found =
            WeeklyNotifications::scheduleDifferences(edited, now);
        ASSERT_FALSE(found.empty());
        std::string all;
        // One edit may be reported in several lines, so the expected words are looked for in all
        // of them together.
        for (const std::string& f : found) all += f + "\n";
        EXPECT_NE(all.find(c.said), std::string::npos) << all;
    }

    // Due this very second: the delivery moves it on, nothing to put right.
    std::vector<PendingNotification> due = own;
    // At 1700042400 getNotificationTime already answers a full week, so a plain comparison would
    // call this entry a week early; a due time equal to now has to be accepted.
    EXPECT_TRUE(WeeklyNotifications::scheduleDifferences(due, due[0].nextDueSec).empty());
}

// The id alone decides the amount, and an unknown id gives no value at all, which differs from
// zero chips.
TEST(ChipsOf, CreditsTheScheduledAmountWhateverThePayloadSays) {
    constexpr auto wednesday = WeeklyNotifications::WEDNESDAY_NOTIFICATION_ID;
    constexpr auto friday = WeeklyNotifications::FRIDAY_NOTIFICATION_ID;
    const struct {
        std::int64_t id;
        std::optional<std::string> payload;
        std::optional<double> chips;
    } cases[] = {
        {wednesday, "1000", 1000},
        {friday, "2000", 2000},
        {wednesday, "99999999999", 1000},  // a hand-edited file
        {friday, "-3", 2000},
        {friday, std::nullopt, 2000},
        {wednesday, "x", 1000},
        {12345, "1000", std::nullopt},  // not one of the schedule's
        {0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.payload.value_or("(none)"));
        LocalNotification n;
        n.id = c.id;
        // A case without a payload leaves the key out entirely, which is not the same as an empty
        // text.
        if (c.payload) n.payload["chips"] = *c.payload;
        EXPECT_EQ(WeeklyNotifications::chipsOf(n), c.chips);
    }
}

}  // namespace
}  // namespace corvana
