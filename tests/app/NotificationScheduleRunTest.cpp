#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/HeadlessRun.h"

namespace corvana::test {
namespace {

// Scripted runs start their clock at Unix second 1700000000, a Tuesday 22:13:20 UTC: the
// weekly bonuses are next due on Wednesday at 10:00 and on Friday at 12:00 UTC.
constexpr std::int64_t kWednesdayDue = 1'700'042'400;
constexpr std::int64_t kFridayDue = 1'700'222'400;

// A start that waits a second, or (the first) one that also plays a spin of game 48 so
// that an account is stored.
void run(ScriptRun& r, const std::string& script = "wait 1000\n") {
    std::ofstream(r.dir.file("wait.txt")) << script;
    const CommandRun done =
        runCommand("cd " + r.dir.path() +
                       " && " CORVANA_BINARY_DIR
                       "/corvana --headless --lang en --time-service none: --seed 1 --data-dir " +
                       r.dir.file("data") + " --script " + r.dir.file("wait.txt"),
                   r.dir.file("out.txt"));
    r.status = done.status;
}

json schedule(const ScriptRun& r) {
    return json::parse(slurp(r.dir.file("data/notifications.json")), nullptr, false);
}

// A schedule edited by hand between two starts (an amount raised, one time moved into the
// past so it would count as missed while closed, another moved by an hour) is reported at
// the next start and made again before anything of it is delivered: no bonus is credited
// and the file holds the system's own schedule again.
TEST(NotificationScheduleRun, AHandEditedScheduleIsReportedAndPutRightAtStart) {
    ScriptRun r;
    run(r, "wait 1000\ntap **/game_btn_48\nwait 800\nkey 7\nwait 3000\n");
    ASSERT_EQ(r.status, 0) << slurp(r.dir.file("out.txt"));
    json edited = schedule(r);
    ASSERT_FALSE(edited.is_discarded());
    ASSERT_EQ(edited["notifications"].size(), 2u);
    const std::optional<int> credits = storedCredits(r);
    ASSERT_TRUE(credits.has_value());
    for (json& n : edited["notifications"]) {
        if (n["id"] == 10062001) {
            n["payload"]["chips"] = "99999";
            n["firstTimeSec"] = 1'699'999'000;
            n["nextDueSec"] = 1'699'999'000;
        } else {
            n["firstTimeSec"] = kFridayDue - 3600;
            n["nextDueSec"] = kFridayDue - 3600;
        }
    }
    std::ofstream(r.dir.file("data/notifications.json")) << edited.dump(2);

    run(r);
    ASSERT_EQ(r.status, 0) << slurp(r.dir.file("out.txt"));
    const std::string output = slurp(r.dir.file("out.txt"));
    EXPECT_NE(output.find("the notification schedule was altered: the weekly bonus 10062001 "
                          "carries 99999 chips instead of 1000"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("the weekly bonus 10062002 is due at"), std::string::npos) << output;
    EXPECT_NE(output.find("scheduled again"), std::string::npos) << output;
    EXPECT_EQ(storedCredits(r), credits) << "the moved time credited no bonus";

    const json fixed = schedule(r);
    ASSERT_FALSE(fixed.is_discarded());
    std::map<std::int64_t, std::pair<std::string, std::int64_t>> found;
    for (const json& n : fixed["notifications"])
        found[n.value("id", std::int64_t{0})] = {n["payload"].value("chips", ""),
                                                 n.value("nextDueSec", std::int64_t{0})};
    const std::map<std::int64_t, std::pair<std::string, std::int64_t>> own = {
        {10062001, {"1000", kWednesdayDue}}, {10062002, {"2000", kFridayDue}}};
    EXPECT_EQ(found, own) << fixed.dump(2);

    // The schedule put right stays as it is at the next start.
    run(r);
    EXPECT_EQ(slurp(r.dir.file("out.txt")).find("altered"), std::string::npos);
    EXPECT_EQ(schedule(r), fixed);
}

// A schedule that is gone at a later start, its file deleted or too large to be read, is
// reported and made again: the weekly bonuses keep coming.
TEST(NotificationScheduleRun, ALostScheduleIsMadeAgainAtStart) {
    const struct {
        const char* name;
        std::string content;  // empty: the file is deleted
    } cases[] = {{"deleted", ""}, {"too large to read", std::string(100 * 1024, ' ') + "{}"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRun r;
        run(r);
        ASSERT_EQ(r.status, 0) << slurp(r.dir.file("out.txt"));
        const json own = schedule(r);
        ASSERT_FALSE(own.is_discarded());
        if (c.content.empty())
            std::filesystem::remove(r.dir.file("data/notifications.json"));
        else
            std::ofstream(r.dir.file("data/notifications.json")) << c.content;
        run(r);
        ASSERT_EQ(r.status, 0) << slurp(r.dir.file("out.txt"));
        EXPECT_NE(slurp(r.dir.file("out.txt")).find("scheduled again"), std::string::npos)
            << slurp(r.dir.file("out.txt"));
        EXPECT_EQ(schedule(r), own) << "the same two weekly bonuses, due at the same times";
    }
}

}  // namespace
}  // namespace corvana::test
