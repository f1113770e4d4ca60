/*
 * Runs the whole entry on a real store and a schedule file, then checks rows, file and credits. A
 * test calls launch, runs script text, and may close and launch again. The loop, the stage and the
 * data directory outlive close, so the second launch meets what the first one left behind and the
 * clock can move in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "account/Terminal.h"
#include "platform/ScriptRunner.h"
#include "platform/native/FileNotifications.h"
#include "platform/native/NotifyAction.h"
#include "registry/StandardGames.h"
#include "shell/CorvanaSM.h"
#include "shell/GameClient.h"
#include "support/RealStore.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// The entry on the real store and the real notification facility, driven by
// a script the way a scripted run of the application drives it.
class ScriptedStartUpTest : public test::PlatformFixture {
protected:
    std::optional<test::RealStore> store;
    std::unique_ptr<FileNotifications> facility;
    std::unique_ptr<CorvanaSM> entry;
    std::unique_ptr<ScriptRunner> runner;

    // The facility is put into the platform before the entry is built, so the entry's start-up
    // schedules on it; the runner comes last because its notify action needs the facility.
    void launch() {
        store.emplace(*this);
        facility = std::make_unique<FileNotifications>(loop, device.dataDirectory());
        Platform::current().notifications = facility.get();
        entry = std::make_unique<CorvanaSM>(standardGames());
        stage.addChild(entry->viewPtr());
        runner = std::make_unique<ScriptRunner>(loop, stage);
        addNotifyAction(*runner, *facility);
    }
    int run(const std::string& script) {
        const int status = runner->run(script);
        store->settle();
        return status;
    }
    // Takes down in dependency order: the runner before the facility its action uses, the view off
    // the stage before its entry goes. The check on entry lets TearDown call this again after a
    // test has closed.
    void close() {
        runner.reset();
        if (entry) stage.removeChild(&entry->view());
        entry.reset();
        store.reset();
        facility.reset();
    }
    void TearDown() override {
        close();
        PlatformFixture::TearDown();
    }
    std::optional<std::string> row(const std::string& name) { return store->readRow(name); }
};

TEST_F(ScriptedStartUpTest, AnEmptyDataDirectoryEndsWithTheMarkerRowAndTheScheduleFile) {
    launch();
    ASSERT_EQ(run("wait 500\n"), 0) << runner->error();
    ASSERT_TRUE(entry->isStarted());
    EXPECT_EQ(row("cvn_notifications_data"), "10062001");

    std::ifstream in(device.dataDirectory() + "/notifications.json");
    ASSERT_TRUE(in) << "no schedule file";
    const auto schedule = nlohmann::json::parse(in);
    ASSERT_EQ(schedule.at("notifications").size(), 2u);
    EXPECT_EQ(schedule["notifications"][0]["id"], 10062001);
    EXPECT_EQ(schedule["notifications"][0]["payload"]["chips"], "1000");
    EXPECT_EQ(schedule["notifications"][1]["id"], 10062002);
    EXPECT_EQ(schedule["notifications"][1]["intervalSec"], 604800);
}

TEST_F(ScriptedStartUpTest, NotifyCreditsTheChipsAndTheNextLaunchFindsThem) {
    launch();
    ASSERT_EQ(run("wait 500\nnotify 1000\nwait 100\n"), 0) << runner->error();
    // A new account holds 10000 units and a chip is worth ten, so 1000 chips give 10000 + 1000 *
    // 10 = 20000.
    EXPECT_EQ(entry->host()->terminal().credits(), 20000);
    close();

    launch();
    ASSERT_EQ(run("wait 500\n"), 0) << runner->error();
    // Still 20000: the credit was stored, and the second start does not pay it again.
    EXPECT_EQ(entry->host()->terminal().credits(), 20000);
    EXPECT_NE(runner->run("notify many\n"), 0) << "chips must be a count";
}

TEST_F(ScriptedStartUpTest, ABonusThatFellDueWhileClosedIsCreditedAtTheNextLaunch) {
    launch();
    ASSERT_EQ(run("wait 500\n"), 0);
    close();
    // A week later both fell due (Wednesday 10:00 and Friday 12:00 UTC); the
    // later one, Friday's 2000 chips, arrives as the tap.
    loop.setFrameHandler({});  // nothing is shown while closed
    loop.advance(7LL * 86400 * 1000);
    stage.attach(loop);
    launch();
    ASSERT_EQ(run("wait 500\n"), 0);
    ASSERT_TRUE(entry->isStarted());
    // 10000 + 2000 * 10 = 30000; paying Wednesday's 1000 chips as well would give 40000.
    EXPECT_EQ(entry->host()->terminal().credits(), 30000);
}

}  // namespace
}  // namespace corvana
