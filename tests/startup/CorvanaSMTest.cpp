/*
 * Checks how CorvanaSM starts up, from the moment it is built until a host runs on the stored or
 * the default account. Building it only begins the work: the store answers through events, so a
 * test pumps the store until the entry reports that it started or failed. Earlier runs are
 * imitated by writing rows and reopening the store on the same data directory, so what a launch
 * finds comes from the file. Notifications are delivered before and after the host exists, because
 * the two cases take different paths. The entry has to be destroyed before the store it works on
 * is closed or replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/Terminal.h"
#include "registry/StandardGames.h"
#include "shell/ClientPreloader.h"
#include "shell/CorvanaSM.h"
#include "shell/GameClient.h"
#include "shell/WeeklyNotifications.h"
#include "support/RealStore.h"
#include "support/TestPlatform.h"
#include "timesync/SyncTimer.h"

namespace corvana {
namespace {

using test::RealStore;

// A delivered notification saying `chips`: the weekly bonus of that amount, or one that
// is none of the schedule's.
LocalNotification bonus(const std::string& chips) {
    // The identifier is picked from the text because the amount credited follows the identifier,
    // not the payload; any other text gets 0, which credits nothing.
    LocalNotification n;
    n.id = chips == "1000"   ? WeeklyNotifications::WEDNESDAY_NOTIFICATION_ID
           : chips == "2000" ? WeeklyNotifications::FRIDAY_NOTIFICATION_ID
                             : 0;
    n.payload["chips"] = chips;
    return n;
}

// Start-up against the real SQLite store in the test's data directory.
class CorvanaSMTest : public test::PlatformFixture {
protected:
    std::optional<RealStore> store{std::in_place, *this};
    // Declared after the store, so that it is also destroyed before it by default.
    std::unique_ptr<CorvanaSM> entry;

    // Rows a previous run left behind (written and closed before launch).
    void previousRun(const std::vector<std::pair<std::string, std::string>>& rows) {
        // Writes are answered later by WRITE_RESULT events, so the wait below ends when there have
        // been as many answers as rows.
        int written = 0;
        auto id = PropertiesHolder::instance().addEventListener(
            PropertiesEvent::WRITE_RESULT, [&](PropertiesEvent&) { ++written; });
        for (const auto& [name, value] : rows) PropertiesHolder::instance().setValue(name, value);
        ASSERT_TRUE(store->pumpUntil([&] { return written == static_cast<int>(rows.size()); }));
        PropertiesHolder::instance().removeEventListener(id);
        // Closing and reopening on the same directory leaves the rows in the file alone, where the
        // next launch has to find them.
        store.reset();
        store.emplace(*this);
    }
    void launch() { entry = std::make_unique<CorvanaSM>(standardGames()); }
    // Waits for a failure as well as for success, so a launch that fails ends at once and its own
    // message is printed.
    void launchAndWait() {
        launch();
        ASSERT_TRUE(
            store->pumpUntil([&] { return entry->isStarted() || !entry->failure().empty(); }));
        ASSERT_TRUE(entry->isStarted()) << entry->failure();
    }
    std::optional<std::string> row(const std::string& name) { return store->readRow(name); }
    void TearDown() override {
        // The entry goes first because it still listens to the property events that the store
        // answers with.
        entry.reset();
        store.reset();
        PlatformFixture::TearDown();
    }
};

TEST_F(CorvanaSMTest, FirstLaunchSchedulesMarksAndStartsWithTheDefaultAccount) {
    launch();
    // From here to the pump, nothing has been read from the store yet: these are the things the
    // constructor does by itself, with the preloader as the only child and no host.
    EXPECT_TRUE(device.keepAwake);
    EXPECT_EQ(SyncTimer::appName, "corvana");
    EXPECT_EQ(SyncTimer::version, CORVANA_VERSION);
    EXPECT_EQ(SyncTimer::platform, "ANDROID");
    EXPECT_EQ(notifications.initialiseCalls, 1);
    ASSERT_NE(entry->preloader(), nullptr);
    ASSERT_EQ(entry->view().children().size(), 1u);
    EXPECT_EQ(entry->view().children()[0].get(), &entry->preloader()->view());
    EXPECT_EQ(entry->host(), nullptr);

    // Once the answers are in, the host takes the preloader's place in the view, so there is still
    // exactly one child afterwards.
    ASSERT_TRUE(store->pumpUntil([&] { return entry->isStarted(); }));
    ASSERT_EQ(notifications.scheduled.size(), 2u);
    EXPECT_EQ(notifications.cancelAllCalls, 1);
    EXPECT_EQ(row("cvn_notifications_data"), "10062001");
    // The default account holds 10000 credits, which is 1000 chips at 10 credits each.
    EXPECT_EQ(entry->host()->terminal().credits(), 10000);
    ASSERT_EQ(entry->view().children().size(), 1u);
    EXPECT_EQ(entry->view().children()[0].get(), &entry->host()->view());
    EXPECT_EQ(entry->preloader(), nullptr);
    EXPECT_EQ(row("cvn_terminal_data"), std::nullopt) << "building the account does not save";
}

TEST_F(CorvanaSMTest, LaterLaunchReadsTheRecordAtOnceWithoutScheduling) {
    // Fields are separated by '#': credits 800, largest win 600, then the cards bonus as a comma
    // list of its own, and the blocking message \"m\" in eighth place.
    previousRun({{"cvn_notifications_data", "10062001"},
                 {"cvn_terminal_data", "800#600#2,0,1,55#1#1#3#u#m#b"}});
    launchAndWait();
    EXPECT_EQ(notifications.cancelAllCalls, 0);
    EXPECT_TRUE(notifications.scheduleLog.empty());
    Terminal& terminal = entry->host()->terminal();
    EXPECT_EQ(terminal.credits(), 800);
    EXPECT_DOUBLE_EQ(terminal.maxWin, 600);
    EXPECT_EQ(terminal.cardsBonusProperties.toString(), "2,0,1,55");
    EXPECT_EQ(terminal.blockingMessage, "m");
}

TEST_F(CorvanaSMTest, AMarkerOfAnyOtherTextIsAFirstRun) {
    // The marker counts only as a whole: empty, one digit changed, a trailing space and a missing
    // last digit are each taken for a first run.
    for (const std::string marker : {"", "10062002", "10062001 ", "1006200"}) {
        SCOPED_TRACE("marker '" + marker + "'");
        previousRun({{"cvn_notifications_data", marker}, {"cvn_terminal_data", "700#1"}});
        // The log grows over the whole test, so it is emptied to count this launch's two schedules
        // alone.
        notifications.scheduleLog.clear();
        launchAndWait();
        EXPECT_EQ(notifications.scheduleLog.size(), 2u);
        EXPECT_EQ(row("cvn_notifications_data"), "10062001");
        // A first run affects the schedule only. The stored account is still read, even from a
        // record as short as two fields.
        EXPECT_EQ(entry->host()->terminal().credits(), 700);
        // The next round's previousRun replaces the store, so the entry must be gone by then.
        entry.reset();
    }
}

TEST_F(CorvanaSMTest, TheSavePathWritesEveryRecordAndLeavesNoListenersBehind) {
    launchAndWait();
    PropertiesHolder& holder = PropertiesHolder::instance();
    // Counted after start-up, so the save path's own listeners are part of the baseline.
    const std::size_t writeListeners = holder.listenerCount(PropertiesEvent::WRITE_RESULT);
    const std::size_t failureListeners = holder.listenerCount(PropertiesEvent::FAILURE);
    Terminal& terminal = entry->host()->terminal();
    for (int i = 0; i < 50; ++i) terminal.setCredits(6000 + i);
    terminal.setCredits(5000);
    terminal.gameRecord(52)->setPaid(7);
    terminal.gameRecord(52)->isTaken = false;
    terminal.setCredits(4990);
    // The win of 7 chips is not taken yet, so the record already adds it to the credits: 4990 + 7
    // * 10 = 5060.
    EXPECT_EQ(row("cvn_terminal_data"), "5060#19930#0,0,0,-1#1#1#-1###");
    // The save path listens once for all saves, and not after the entry is gone.
    EXPECT_EQ(holder.listenerCount(PropertiesEvent::WRITE_RESULT), writeListeners);
    EXPECT_EQ(holder.listenerCount(PropertiesEvent::FAILURE), failureListeners);

    // The next launch finds the unpaid win already in the balance.
    entry.reset();
    EXPECT_FALSE(holder.hasEventListener(PropertiesEvent::WRITE_RESULT));
    EXPECT_FALSE(holder.hasEventListener(PropertiesEvent::FAILURE));
    store.reset();
    store.emplace(*this);
    launchAndWait();
    EXPECT_EQ(entry->host()->terminal().credits(), 5060);
}

TEST_F(CorvanaSMTest, NotificationsBeforeStartUpAreHeldAndOnlyTheLastIsCredited) {
    struct Case {
        std::vector<std::string> chips;
        std::int32_t credits;
        std::size_t schedules;  // two per arrival, two more when the held one is handed back
    };
    // Worked through for the second row: the first run schedules 2, two arrivals 2 each and the
    // held one 2 more, 8 in all. Only the 2000 chips are credited, 10000 + 2000 * 10 = 30000, and
    // the earlier 1000 are lost.
    const std::vector<Case> cases = {
        {{"1000"}, 20000, 4 + 2},  // first run schedules too
        {{"1000", "2000"}, 30000, 6 + 2},
        {{"2000", "0"}, 10000, 6 + 2},  // the last one carries nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chips.back());
        test::TempDir fresh;  // a first launch each time
        device.dataDir = fresh.path();
        // The data directory is changed before the store is reopened, so that the new store opens
        // its file there.
        store.reset();
        store.emplace(*this);
        notifications.scheduleLog.clear();
        launch();
        for (const auto& chips : c.chips) ASSERT_TRUE(notifications.deliverTapped(bonus(chips)));
        EXPECT_EQ(entry->host(), nullptr);
        ASSERT_TRUE(store->pumpUntil([&] { return entry->isStarted(); }));
        EXPECT_EQ(entry->host()->terminal().credits(), c.credits);
        EXPECT_EQ(notifications.scheduleLog.size(), c.schedules);
        // The log counts every call, while this holds what is currently scheduled: rescheduling
        // replaces the two weekly entries and adds none.
        EXPECT_EQ(notifications.scheduled.size(), 2u);
        const bool credited = c.credits != 10000;
        EXPECT_EQ(entry->host()->messageBox().visible(), credited);
        if (credited) {
            // Six characters are the five digits and the separator, so the whole credits field is
            // compared; a missing row reads as empty and fails the comparison.
            EXPECT_EQ(row("cvn_terminal_data").value_or("").substr(0, 6),
                      std::to_string(c.credits) + "#");
        }
        entry.reset();
        store.reset();
        store.emplace(*this);
    }
}

TEST_F(CorvanaSMTest, ANotificationAfterStartUpCreditsAtOnceAndReschedules) {
    launchAndWait();
    notifications.scheduleLog.clear();
    // Each number is the running balance: 10000 + 1000 * 10 = 20000, unchanged by the three
    // worthless texts, then + 2000 * 10 = 40000.
    const std::vector<std::pair<std::string, std::int32_t>> arrivals = {
        {"1000", 20000}, {"", 20000}, {"-5", 20000}, {"abc", 20000}, {"2000", 40000}};
    for (const auto& [chips, credits] : arrivals) {
        notifications.deliverReceived(bonus(chips));
        EXPECT_EQ(entry->host()->terminal().credits(), credits) << chips;
    }
    LocalNotification none;  // no chips at all
    notifications.deliverReceived(none);
    EXPECT_EQ(entry->host()->terminal().credits(), 40000);
    // A schedule edited by hand credits what the schedule gives, not what it says.
    LocalNotification edited = bonus("1000");
    // The identifier is still Wednesday's, so 1000 chips are credited and 40000 becomes 50000,
    // whatever the payload says.
    edited.payload["chips"] = "99999999999";
    notifications.deliverReceived(edited);
    EXPECT_EQ(entry->host()->terminal().credits(), 50000);
    // Arrivals that credit nothing reschedule too: five from the list and the two single ones make
    // 2 * 7 = 14.
    EXPECT_EQ(notifications.scheduleLog.size(), 2 * (arrivals.size() + 2));
    EXPECT_EQ(row("cvn_terminal_data").value_or("").substr(0, 6), "50000#");
}

TEST_F(CorvanaSMTest, AStoreThatCannotOpenStopsOnTheMessageInsteadOfADefaultAccount) {
    // SQLite creates a missing file but not missing folders, so opening the database fails here.
    device.dataDir = dataDirHolder.file("missing/dir");
    store.reset();
    store.emplace(*this);
    launch();
    ASSERT_TRUE(store->pumpUntil([&] { return !entry->failure().empty(); }));
    // Lets whatever is still pending run, so that the checks below would notice a start that came
    // after the failure.
    store->settle();
    EXPECT_FALSE(entry->isStarted());
    EXPECT_EQ(entry->host(), nullptr);
    ASSERT_NE(entry->preloader(), nullptr);
    const std::string status = entry->preloader()->status();
    EXPECT_NE(status.find("The saved game cannot be read"), std::string::npos) << status;
    EXPECT_NE(status.find("unable to open database file"), std::string::npos) << status;
    EXPECT_NE(status.find(device.dataDir + "/properties.db"), std::string::npos) << status;
    // A notification now is held, never credited to an account that does not exist.
    notifications.deliverTapped(bonus("1000"));
    EXPECT_EQ(entry->host(), nullptr);
}

TEST(CorvanaSMLandscape, TheWiderSideIsAlwaysTheWidth) {
    test::TestPlatform platform;
    const std::vector<std::array<int, 4>> cases = {{1280, 720, 1280, 720},
                                                   {720, 1280, 1280, 720},
                                                   {1024, 1024, 1024, 1024},
                                                   {2400, 1080, 2400, 1080}};
    // The size is read from the platform's device at each call, so one platform serves all the
    // cases; equal sides stay as they are.
    for (const auto& [w, h, width, height] : cases) {
        platform.device.width = w;
        platform.device.height = h;
        int gotW = 0, gotH = 0;
        CorvanaSM::landscapeSize(gotW, gotH);
        EXPECT_EQ(gotW, width);
        EXPECT_EQ(gotH, height);
    }
}

TEST_F(CorvanaSMTest, APortraitLaunchLaysTheHostOutInLandscape) {
    // A device held upright: the sides have to be swapped before the host is built, or its scale
    // and offsets would differ from those of the 1280 by 720 client below.
    device.width = 720;
    device.height = 1280;
    launchAndWait();
    // The host shows the same layout as one built for the landscape size.
    GameClient landscape(1280, 720, std::nullopt, {}, 14400, standardGames());
    EXPECT_DOUBLE_EQ(entry->host()->view().scale(), landscape.view().scale());
    EXPECT_DOUBLE_EQ(entry->host()->view().x(), landscape.view().x());
    EXPECT_DOUBLE_EQ(entry->host()->view().y(), landscape.view().y());
}

}  // namespace
}  // namespace corvana
