// A failing disk under a running terminal: play stops while the account
// cannot be saved, the record is written again and again, and play goes on by
// itself once a write succeeds, with the stored record what the player saw.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/RecordFormat.h"
#include "account/Terminal.h"
#include "games/nineline/NineLineGame.h"
#include "history/RoundLog.h"
#include "registry/StandardGames.h"
#include "shell/CorvanaSM.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/PageLoader.h"
#include "shell/RecordSaver.h"
#include "shell/SavePause.h"
#include "support/FaultyDatabase.h"
#include "support/RealStore.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

class SavePauseTest : public test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        store.emplace(*this);
        faulty = std::make_unique<test::FaultyDatabase>(store->database());
        database = faulty.get();
        install();
        entry = std::make_unique<CorvanaSM>(standardGames());
        stage.addChild(entry->viewPtr());
        ASSERT_TRUE(
            store->pumpUntil([&] { return entry->isStarted() || !entry->failure().empty(); }));
        ASSERT_TRUE(entry->isStarted()) << entry->failure();
    }
    void TearDown() override {
        entry.reset();
        store.reset();
        PlatformFixture::TearDown();
    }
    GameClient& host() { return *entry->host(); }
    std::optional<std::string> stored() {
        const auto writes = faulty->writes;
        faulty->writes = test::FaultyDatabase::Writes::Pass;  // reads are never hurt
        auto row = store->readRow(CorvanaSM::TERMINAL_DATA_KEY);
        faulty->writes = writes;
        return row;
    }

    std::optional<test::RealStore> store;
    std::unique_ptr<test::FaultyDatabase> faulty;
    std::unique_ptr<CorvanaSM> entry;
};

TEST_F(SavePauseTest, AFailedSaveStopsAutoplayUntilAWriteSucceedsAgain) {
    host().initGame(52);
    loop.runPending();
    InputInterface& input = host().inputInterface();
    input.ctrlInput(17);  // a long press of START: autoplay
    loop.advance(6500);
    ASSERT_LT(host().terminal().credits(), 10000) << "autoplay spins";
    EXPECT_FALSE(host().savePause().active());

    // The disk fills up: the next save fails and play stops at once.
    faulty->writes = test::FaultyDatabase::Writes::Fail;
    loop.advance(8000);
    ASSERT_GT(faulty->failedWrites, 0);
    ASSERT_TRUE(host().savePause().active());
    EXPECT_EQ(host().savePause().view().parent(), &host().view());
    EXPECT_NE(
        host().savePause().view().find("panel_mc/message_txt")->text().find("cannot be saved"),
        std::string::npos);
    EXPECT_EQ(entry->saver()->state(), RecordSaver::State::Failing);
    EXPECT_EQ(input.gate(), InputInterface::Gate::Closed);
    EXPECT_TRUE(host().intervalsHolder().held());

    // Nothing moves: no spin, no key, no button, however long it lasts; the
    // latest record is written again every few seconds.
    const auto credits = host().terminal().credits();
    const std::string shown = host().terminal().record();
    const int failedBefore = faulty->failedWrites;
    input.ctrlInput(7);
    input.buttonPress(7);
    input.buttonRelease(7);
    loop.advance(30000);
    EXPECT_EQ(host().terminal().credits(), credits);
    EXPECT_EQ(host().terminal().record(), shown);
    EXPECT_GE(faulty->failedWrites - failedBefore, 30000 / RecordSaver::kRetryMs - 1);
    EXPECT_NE(stored(), shown) << "the pause is there because the store lags behind";

    // The disk has room again: the next attempt stores what the player saw.
    faulty->writes = test::FaultyDatabase::Writes::Pass;
    loop.advance(RecordSaver::kRetryMs + 100);
    EXPECT_FALSE(host().savePause().active());
    EXPECT_EQ(host().savePause().view().parent(), nullptr);
    EXPECT_EQ(input.gate(), InputInterface::Gate::Open);
    EXPECT_EQ(stored(), shown);

    // And play goes on where it stopped.
    loop.advance(10000);
    EXPECT_NE(host().terminal().record(), shown) << "autoplay spins again";
    EXPECT_EQ(stored(), host().terminal().record());
}

TEST_F(SavePauseTest, TouchesOnThePageAndTheButtonsLandOnThePause) {
    host().initGame(52);
    loop.runPending();
    faulty->writes = test::FaultyDatabase::Writes::Fail;
    host().inputInterface().ctrlInput(7);  // one spin: its save fails
    loop.advance(500);
    ASSERT_TRUE(host().savePause().active());
    const auto credits = host().terminal().credits();
    const struct {
        const char* name;
        DisplayObject* element;
    } targets[] = {{"START", host().controlButton(7)},
                   {"LOBBY", host().controlButton(0)},
                   {"reels", host().pageLoader().current_mc()->view().find("spin_area_mc")}};
    for (const auto& t : targets) {
        ASSERT_NE(t.element, nullptr) << t.name;
        double x = 0, y = 0;
        t.element->localToGlobal(t.element->boxWidth() / 2, t.element->boxHeight() / 2, x, y);
        EXPECT_EQ(stage.hitTest(x, y), host().savePause().view().find("dim_mc")) << t.name;
    }
    loop.advance(20000);
    EXPECT_EQ(host().terminal().credits(), credits);
}

TEST_F(SavePauseTest, ASpinThatCannotBeStoredDoesNotStartAndThePageShowsWhatARestartShows) {
    host().initGame(52);
    loop.runPending();
    auto* game = dynamic_cast<NineLineGame*>(host().pageLoader().current_mc());
    ASSERT_NE(game, nullptr);
    DisplayObject* credits = game->view().findDeep("credits_txt");
    ASSERT_NE(credits, nullptr);
    host().terminal().setCredits(12340);
    host().showCredits();
    const std::string before = credits->text();
    ASSERT_EQ(before, "1234");
    const auto storedBefore = stored();
    ASSERT_TRUE(storedBefore);

    // The disk is full: the spin's bet and result cannot be stored.
    faulty->writes = test::FaultyDatabase::Writes::Fail;
    host().inputInterface().ctrlInput(7);
    loop.advance(5000);
    ASSERT_TRUE(host().savePause().active());
    EXPECT_FALSE(game->reels().running()) << "the reels wait for the store";
    EXPECT_EQ(credits->text(), before) << "the page shows the balance that is stored";
    EXPECT_EQ(stored(), storedBefore);
    EXPECT_EQ(std::to_string(*record::parseInteger(*stored()) / 10), credits->text());

    // A quit now tries again for a while, then says what is lost.
    const auto unsaved = RecordSaver::finishBeforeExit(
        *faulty, [&] { loop.runPending(); }, 2, 0);
    ASSERT_TRUE(unsaved);
    EXPECT_NE(unsaved->find("the account"), std::string::npos) << *unsaved;
    EXPECT_NE(unsaved->find("1 round of the history"), std::string::npos) << *unsaved;
    EXPECT_NE(unsaved->find("database or disk is full"), std::string::npos) << *unsaved;

    // The next start shows what the page showed.
    stage.removeChild(&entry->view());
    entry.reset();
    faulty->writes = test::FaultyDatabase::Writes::Pass;
    PropertiesHolder::resetInstance();
    RoundLog::resetInstance();
    entry = std::make_unique<CorvanaSM>(standardGames());
    stage.addChild(entry->viewPtr());
    ASSERT_TRUE(store->pumpUntil([&] { return entry->isStarted() || !entry->failure().empty(); }));
    ASSERT_TRUE(entry->isStarted()) << entry->failure();
    EXPECT_EQ(std::to_string(host().terminal().credits() / 10), before);
}

TEST_F(SavePauseTest, AQuitWithEverythingStoredSaysNothing) {
    host().initGame(52);
    loop.runPending();
    host().inputInterface().ctrlInput(7);
    EXPECT_EQ(RecordSaver::finishBeforeExit(
                  *faulty, [&] { loop.runPending(); }, 2, 0),
              std::nullopt);
    EXPECT_EQ(stored(), host().terminal().record());
}

TEST_F(SavePauseTest, AnOlderWriteSucceedingDoesNotEndThePause) {
    // Results come in issue order: a record written before the failed one
    // says nothing about what is stored now.
    RecordSaver& saver = *entry->saver();
    saver.save("1#20000#0,0,0,-1#1#1#-1###");
    faulty->writes = test::FaultyDatabase::Writes::Fail;
    saver.save("2#20000#0,0,0,-1#1#1#-1###");
    store->settle();
    EXPECT_EQ(saver.state(), RecordSaver::State::Failing);
    EXPECT_TRUE(host().savePause().active());
    faulty->writes = test::FaultyDatabase::Writes::Pass;
    loop.advance(RecordSaver::kRetryMs);
    store->settle();
    EXPECT_EQ(saver.state(), RecordSaver::State::Stored);
    EXPECT_EQ(stored(), "2#20000#0,0,0,-1#1#1#-1###");
}

}  // namespace
}  // namespace corvana
