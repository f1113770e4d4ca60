/*
 * Checks what unloading a page undoes and when. A probe page fills the host's slots, timers,
 * button mask, sounds and tick hook, and writes what happens to it into a record that the test
 * owns. Unloading completes the page's pending sound, so that sound's handler runs in the middle
 * of the unload and notes how far it has got. The page object itself goes later, when the loop
 * runs its pending work, so the tests look once before and once after runPending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"

namespace corvana::test {
namespace {

// A page that installs everything a page may install, and records what it
// sees while its pending sound is completed by the unload.
struct Observed {
    bool destroyed = false;
    bool handlerRan = false;
    // This and the fields below start at the opposite of what the unload test expects, so a
    // handler that never ran cannot pass for one that saw the right state.
    bool viewInFrameAtHandler = true;
    std::size_t timersAtHandler = 99;
    std::vector<int> maskAtHandler;
    bool blockedAtHandler = true;
    bool slotStillPagesAtHandler = false;
    int slotCalls = 0;
    int timerCalls = 0;
    int tickCalls = 0;
};

class ProbePage : public Page {
public:
    ProbePage(GameClient& host, Observed& seen) : Page(host), seen_(seen) {
        host.showCredits = [this] { ++seen_.slotCalls; };
        host.showCurrency = [this] { ++seen_.slotCalls; };
        host.showDenomination = [this] { ++seen_.slotCalls; };
        host.updateCardsBonus = [this] { ++seen_.slotCalls; };
        host.intervalsHolder().addInterval("Anim", 40, [this] { ++seen_.timerCalls; });
        host.intervalsHolder().addTimeout("Later", 500, [this] { ++seen_.timerCalls; });
        std::vector<int> mask(20, 1);
        host.inputInterface().setCtrlBtnsEnabled(mask);
        host.inputInterface().setCtrlBlocking("Intro", true);
        SoundManager::initBackgroundSound("TestLoopSound");
        // The unload runs this handler, so the order inside matters: the readings come first,
        // because the interval and sound added at the end would change the timer count.
        SoundManager::initSimpleSound("TestShortSound", 0, [this](const SoundEvent*) {
            seen_.handlerRan = true;
            seen_.viewInFrameAtHandler = view().parent() != nullptr;
            seen_.timersAtHandler =
                host_.intervalsHolder().intervalCount() + host_.intervalsHolder().timeoutCount();
            seen_.maskAtHandler = host_.inputInterface().mask();
            seen_.blockedAtHandler = host_.inputInterface().isCtrlBlocked();
            // Calling the slot and watching the counter shows whose it is: a slot already reset
            // would leave slotCalls unchanged. The call itself counts too, so slotCalls stands at
            // 1 after the unload.
            const int before = seen_.slotCalls;
            host_.showCredits();
            seen_.slotStillPagesAtHandler = seen_.slotCalls > before;
            // A page going on from its sound: these must not outlive it.
            host_.intervalsHolder().addInterval("Next", 40, [this] { ++seen_.timerCalls; });
            SoundManager::initSimpleSound("TestShortSound", 0,
                                          [this](const SoundEvent*) { ++seen_.timerCalls; });
        });
        SyncTimer::sharedInstance().onTick = [this] { ++seen_.tickCalls; };
    }
    ~ProbePage() override { seen_.destroyed = true; }

private:
    // Must outlive the page, whose destructor still writes to it.
    Observed& seen_;
};

class PageLoaderTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        makeHost();
        host->inputInterface().enableButtons();
        host->pageLoader().unloadPage();
        // Lets the page unloaded above be destroyed, so each test starts with an empty frame and
        // no leftover work in the loop.
        loop.runPending();
    }
    void loadProbe() { host->pageLoader().loadPage(std::make_unique<ProbePage>(*host, seen)); }
    Observed seen;
    Observed second;  // outlives the pages: they are destroyed after the body
};

TEST_F(PageLoaderTest, UnloadResetsEverythingThePageInstalledInOrder) {
    loadProbe();
    Page* page = host->pageLoader().current_mc();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->view().parent(), &host->pageFrame());
    host->pageLoader().unloadPage();

    // What the pending sound's handler saw: timers, mask and blocks already
    // gone, the page out of the frame but alive, the slots not yet reset.
    EXPECT_TRUE(seen.handlerRan);
    EXPECT_FALSE(seen.viewInFrameAtHandler);
    EXPECT_EQ(seen.timersAtHandler, 0u);
    EXPECT_EQ(seen.maskAtHandler, std::vector<int>(20, 0));
    EXPECT_FALSE(seen.blockedAtHandler);
    EXPECT_TRUE(seen.slotStillPagesAtHandler);

    EXPECT_EQ(host->pageLoader().current_mc(), nullptr);
    EXPECT_EQ(host->pageFrame().numChildren(), 0u);
    EXPECT_EQ(SoundManager::simpleSoundCount() + SoundManager::backgroundSoundCount(), 0u);
    EXPECT_TRUE(audio.playingClips().empty());
    // Taken after the unload because the handler has already raised the counter. The four calls
    // below must leave it as it is, and also shows that the slots can still be called after the
    // reset.
    const int slotCalls = seen.slotCalls;
    host->showCredits();
    host->showCurrency();
    host->showDenomination();
    host->updateCardsBonus();
    EXPECT_EQ(seen.slotCalls, slotCalls);
    // The input listener, stopCtrlBlocking and the button switch stay.
    EXPECT_TRUE(host->inputInterface().buttonsOn());

    EXPECT_FALSE(seen.destroyed);  // destroyed after the current event
    loop.runPending();
    EXPECT_TRUE(seen.destroyed);
    const int timerCalls = seen.timerCalls;
    // Long enough for the 500 ms timeout and many 40 ms intervals, including those the handler
    // added during the unload.
    loop.advance(5000);
    EXPECT_EQ(seen.timerCalls, timerCalls);
    EXPECT_EQ(seen.tickCalls, 0);
}

TEST_F(PageLoaderTest, UnloadingWithoutAPageChangesNothing) {
    // Set by the test and not by a page: SetUp has already emptied the frame, so this slot and the
    // mask must survive the unload.
    host->showCredits = [&] { ++seen.slotCalls; };
    std::vector<int> mask(20, 1);
    host->inputInterface().setCtrlBtnsEnabled(mask);
    host->pageLoader().unloadPage();
    host->showCredits();
    EXPECT_EQ(seen.slotCalls, 1);
    EXPECT_EQ(host->inputInterface().mask(), mask);
}

TEST_F(PageLoaderTest, APageMayBeUnloadedFromItsOwnHandler) {
    loadProbe();
    bool aliveAfterSwitch = false;
    // Lifts the probe's "Intro" block before the button press below.
    host->inputInterface().clearCtrlBlocking();
    host->inputInterface().ctrlInputListener = [&](int) {
        host->initGameSelector();  // leaves the page from inside its handler
        aliveAfterSwitch = !seen.destroyed;
    };
    host->inputInterface().ctrlInput(0);
    EXPECT_TRUE(aliveAfterSwitch);
    EXPECT_NE(host->pageLoader().current_mc(), nullptr);
    loop.runPending();
    EXPECT_TRUE(seen.destroyed);
}

TEST_F(PageLoaderTest, ANewPageAfterAnUnloadKeepsWhatItInstalls) {
    loadProbe();
    host->pageLoader().unloadPage();
    // The first probe is still waiting to be destroyed here, so its late end must not take away
    // what the second one installs.
    host->pageLoader().loadPage(std::make_unique<ProbePage>(*host, second));
    EXPECT_EQ(host->pageFrame().numChildren(), 1u);
    host->showCredits();
    EXPECT_EQ(second.slotCalls, 1);
    loop.advance(90);  // before its sound ends and chains more
    // The 40 ms interval has fired at 40 and 80, and the 500 ms timeout is still to come, which
    // makes 2.
    EXPECT_EQ(second.timerCalls, 2);
    EXPECT_EQ(seen.timerCalls, 0);
}

}  // namespace
}  // namespace corvana::test
