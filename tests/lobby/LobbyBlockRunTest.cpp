// A scripted run of the whole terminal against the reference time service:
// the real entry, store, HTTP client and artwork; the service sends a block.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "lobby/GameSelectorMc.h"
#include "platform/ScriptRunner.h"
#include "platform/curl/CurlHttpClient.h"
#include "registry/StandardGames.h"
#include "shell/CorvanaSM.h"
#include "shell/GameClient.h"
#include "support/ChildProcess.h"
#include "support/RealStore.h"
#include "support/TestPlatform.h"
#include "timesync/SyncTimer.h"

namespace corvana {
namespace {

// Runs the terminal with a real time service as a child process, a real store and a real HTTP
// client, and checks that a block is shown, stored and lifted across restarts. The service has to
// be started before the terminal, because its first output line supplies the endpoint the clock
// asks. Scripts then drive the stage while the loop waits for pending database and network work.
// Closing the terminal takes apart what launching built, while the stored rows remain for the next
// launch.
class LobbyBlockRunTest : public test::PlatformFixture {
protected:
    std::unique_ptr<test::ChildProcess> service;
    std::optional<test::RealStore> store;
    std::unique_ptr<CurlHttpClient> curl;
    std::unique_ptr<CorvanaSM> entry;

    // Port 0 lets the system choose a free port, so the address is known only from the first line
    // the service prints. If there is no line, the empty string fails the check and the endpoint
    // is left alone.
    void startService(const std::vector<std::string>& options) {
        std::vector<std::string> argv{CORVANA_BINARY_DIR "/corvana-timeservice", "--port", "0"};
        argv.insert(argv.end(), options.begin(), options.end());
        service = std::make_unique<test::ChildProcess>(argv);
        const auto first = service->readLine().value_or("");
        const std::string marker = "http://127.0.0.1:";
        ASSERT_NE(first.find(marker), std::string::npos) << first;
        // Takes the text from the marker through the last slash of the line, so the endpoint ends
        // with a slash.
        SyncTimer::endpoint =
            first.substr(first.find(marker), first.rfind('/') - first.find(marker) + 1);
    }
    void startBlockingService() {
        startService({"--block-url", "https://new.example/corvana", "--block-message",
                      "This terminal has moved.", "--block-button", "VISIT NOW"});
    }
    // Starts the terminal; the loop waits for the store and the network.
    void launch() {
        SyncTimer::resetForTests();
        store.emplace(*this);
        curl = std::make_unique<CurlHttpClient>(loop);
        // The platform gets a plain pointer while the fixture keeps ownership. It is set before
        // the entry is built, so the terminal finds the real client from its first request on.
        Platform::current().http = curl.get();
        // Each check also moves the transfers forward; without that call a waiting loop would
        // never see them finish.
        loop.setBusyCheck([this] {
            curl->pump();
            return store->database().inFlight() > 0 || curl->inFlight() > 0;
        });
        entry = std::make_unique<CorvanaSM>(standardGames());
        stage.addChild(entry->viewPtr());
    }
    int run(const std::string& script) {
        ScriptRunner runner(loop, stage);
        const int status = runner.run(script);
        EXPECT_EQ(status, 0) << runner.error();
        // Lets outstanding writes finish, so a row read after a script holds what the script
        // caused.
        store->settle();
        return status;
    }
    // The entry goes before the client and store it uses, and the busy check is removed before
    // them because it dereferences both. A second call does no harm, which matters as TearDown()
    // calls it again after a relaunch.
    void close() {
        if (entry) stage.removeChild(&entry->view());
        entry.reset();
        SyncTimer::resetForTests();
        loop.setBusyCheck({});
        curl.reset();
        store.reset();
    }
    void TearDown() override {
        close();
        // The endpoint is static and would otherwise point later tests at a service that has
        // ended.
        SyncTimer::endpoint = std::string(SyncTimer::kDefaultEndpoint);
        PlatformFixture::TearDown();
    }
    // The terminal closed and started again, with no time service.
    void relaunchWithoutService() {
        close();
        service.reset();
        launch();
        run("wait 1000\n");
    }
    // Null also while the entry has not created its host yet, so tests check it before using the
    // page.
    GameSelectorMc* lobby() {
        GameClient* host = entry ? entry->host() : nullptr;
        return host ? dynamic_cast<GameSelectorMc*>(host->pageLoader().current_mc()) : nullptr;
    }
};

TEST_F(LobbyBlockRunTest, BlockSentByServiceIsShownOnNextLobbyAndStored) {
    startBlockingService();
    launch();
    run("wait 3000\n");
    ASSERT_NE(lobby(), nullptr);
    EXPECT_GT(SyncTimer::sharedInstance().time, 0)
        << "the clock did not synchronise with the service";
    EXPECT_FALSE(lobby()->view().find("block_mc")->visible())
        << "the first lobby was made before the answer";
    // Three seconds are enough for the answer, a tick that stores the time, and a further tick
    // that starts the countdown.
    EXPECT_EQ(lobby()->view().find("bonus_btn_mc")->currentFrame(),
              GameSelectorMc::kBonusCountdown);

    // Into a game and back to the lobby through the control button.
    run("tap **/game_btn_52\nwait 1000\ntap **/ctrl_btn_0\nwait 1000\n");
    ASSERT_NE(lobby(), nullptr) << "button 0 did not lead back to the lobby";
    EXPECT_TRUE(lobby()->view().find("block_mc")->visible());
    EXPECT_EQ(lobby()->view().find("block_mc/message_txt")->text(), "This terminal has moved.");

    const auto row = store->readRow("cvn_terminal_data");
    ASSERT_TRUE(row);
    EXPECT_NE(row->find("#https://new.example/corvana#This terminal has moved.#VISIT NOW"),
              std::string::npos)
        << *row;

    // Stored, the block comes back at the next start without any service.
    relaunchWithoutService();
    ASSERT_NE(lobby(), nullptr);
    EXPECT_TRUE(lobby()->view().find("block_mc")->visible());
    // Zero means the clock was never synchronised in this run, so the block can only have come
    // from the store.
    EXPECT_EQ(SyncTimer::sharedInstance().time, 0);
}

TEST_F(LobbyBlockRunTest, BlockClearedByServiceIsLiftedFromTheShownLobbyAndStaysLifted) {
    startBlockingService();
    launch();
    run("wait 3000\ntap **/game_btn_52\nwait 1000\ntap **/ctrl_btn_0\nwait 1000\n");
    ASSERT_NE(lobby(), nullptr);
    ASSERT_TRUE(lobby()->view().find("block_mc")->visible());
    GameSelectorMc* blocked = lobby();

    // The service now clears the block; the clock asks again after its long delay.
    service.reset();
    // The new service has its own port, and the running clock uses the changed endpoint at its
    // next request.
    startService({"--clear-block"});
    // The long delay leads to the next request; the three seconds on top leave time for the answer
    // and the tick that lifts the block.
    run("wait " + std::to_string(SyncTimer::longSyncTimeoutDelay + 3000) + "\n");
    EXPECT_EQ(lobby(), blocked) << "the lobby was left";
    ASSERT_NE(lobby(), nullptr);
    EXPECT_FALSE(lobby()->view().find("block_mc")->visible());
    const auto row = store->readRow("cvn_terminal_data");
    ASSERT_TRUE(row);
    // The link is empty between the two # while both texts remain, which is the state the restart
    // below loads.
    EXPECT_NE(row->find("##This terminal has moved.#VISIT NOW"), std::string::npos) << *row;

    // Still lifted after a restart without any service.
    relaunchWithoutService();
    ASSERT_NE(lobby(), nullptr);
    EXPECT_FALSE(lobby()->view().find("block_mc")->visible());
    run("tap **/game_btn_52\nwait 1000\n");
    EXPECT_EQ(lobby(), nullptr) << "the games cannot be reached";
}

}  // namespace
}  // namespace corvana
