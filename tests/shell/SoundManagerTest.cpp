/*
 * Plays 100 ms clips through a recording audio back end and checks starts, ends and registrations
 * as the loop's clock advances. Simple sounds play once, leave the register at their end and then
 * call their handler with an event; background sounds loop and are started again when the loops
 * run out. Both kinds are addressed by id and can be stopped, resumed, held or removed, singly or
 * as a group. The manager's state is static and shared by all tests, so each one has to leave it
 * empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordingAudio.h"
#include "shell/SoundManager.h"
#include "support/TestPlatform.h"

namespace corvana::test {
namespace {

// Sound assets the tests play: names that no recipe has give a 100 ms clip
// of silence, long enough to stop half-way and short enough for 1000 loops.
constexpr const char* kShort = "TestShortSound";
constexpr const char* kLoop = "TestLoopSound";
// The expected times below are worked out from this length, so it must match the clip the audio
// really plays.
constexpr TimeMs kClipMs = 100;

class SoundManagerTest : public PlatformFixture {
protected:
    // Sounds left over may have handlers that refer to locals of the finished test body, so they
    // are dropped before the platform goes and the next test starts.
    void TearDown() override {
        SoundManager::discardAllSounds();
        PlatformFixture::TearDown();
    }
    // Keeps the order of the event list, so starts()[n] is the n-th playback begun since the list
    // was last cleared.
    std::vector<RecordingAudio::Event> starts() const {
        std::vector<RecordingAudio::Event> out;
        for (const auto& e : audio.events())
            if (e.kind == RecordingAudio::Kind::Start) out.push_back(e);
        return out;
    }
};

TEST_F(SoundManagerTest, AOneShotIsUnregisteredBeforeItsHandlerRuns) {
    bool registeredInHandler = true;
    const SoundEvent* seen = nullptr;
    SoundEvent copy;
    // Declared before the call because the handler reads it by reference, long after
    // initSimpleSound has returned and filled it.
    std::uint32_t id = 0;
    id = SoundManager::initSimpleSound(kShort, 0, [&](const SoundEvent* e) {
        registeredInHandler = SoundManager::hasSimpleSound(id);
        seen = e;
        // The event is copied, since the test does not count on the pointer being valid after the
        // handler returns.
        if (e) copy = *e;
    });
    EXPECT_TRUE(SoundManager::hasSimpleSound(id));
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].loops, 1);
    // At 99 ms the clip is still playing; the next millisecond ends it.
    loop.advance(kClipMs - 1);
    EXPECT_EQ(seen, nullptr);
    loop.advance(1);
    EXPECT_FALSE(registeredInHandler);
    ASSERT_NE(seen, nullptr);  // a real end carries an event
    EXPECT_EQ(copy.id, id);
    EXPECT_EQ(copy.asset, kShort);
    EXPECT_EQ(SoundManager::simpleSoundCount(), 0u);
}

TEST_F(SoundManagerTest, HeldSoundsNeitherPlayNorEndAndOnlyThosePlayingGoOn) {
    int ends = 0;
    const auto playing =
        SoundManager::initSimpleSound(kShort, 0, [&](const SoundEvent*) { ++ends; });
    const auto stoppedByPage = SoundManager::initSimpleSound(kShort, 0, {});
    const auto background = SoundManager::initBackgroundSound(kLoop);
    loop.advance(30);
    // Stopped by its owner before the hold, so the release must not start it again.
    SoundManager::stopSimpleSound(stoppedByPage);
    const std::size_t startsBefore = starts().size();

    SoundManager::holdPlayingSounds();
    loop.advance(10 * kClipMs);
    EXPECT_EQ(ends, 0) << "a held sound never completes";
    SoundManager::releaseHeldSounds();
    // The one-shot and the background sound go on; the stopped one stays stopped.
    ASSERT_EQ(starts().size(), startsBefore + 2);
    EXPECT_TRUE(SoundManager::hasSimpleSound(stoppedByPage));
    EXPECT_TRUE(SoundManager::hasBackgroundSound(background));
    // 30 of the 100 ms had played before the hold, so 70 remain, however long the hold lasted.
    loop.advance(kClipMs - 30);
    EXPECT_EQ(ends, 1) << "it ends after the rest of its clip";
    EXPECT_FALSE(SoundManager::hasSimpleSound(playing));
}

TEST_F(SoundManagerTest, RemovingOneSoundStopsItWithoutItsHandler) {
    int calls = 0;
    const auto id = SoundManager::initSimpleSound(kShort, 0, [&](const SoundEvent*) { ++calls; });
    loop.advance(30);
    SoundManager::removeSimpleSound(id);
    EXPECT_FALSE(SoundManager::hasSimpleSound(id));
    EXPECT_TRUE(audio.playingClips().empty());
    loop.advance(500);
    EXPECT_EQ(calls, 0);
    // Calls with an id that is no longer registered are ignored, for removing and for playing
    // alike.
    SoundManager::removeSimpleSound(id);  // unknown now: nothing
    SoundManager::playSimpleSound(id);
    EXPECT_TRUE(audio.playingClips().empty());
}

TEST_F(SoundManagerTest, RemoveSimpleSoundsCompletesEveryPendingHandlerWithNoEvent) {
    std::vector<std::string> calls;
    // Handlers run in the order of registration. They get a null event, which tells a removal from
    // a real end. The name is captured by value because the loop variable changes with each pass.
    for (const char* name : {"a", "b", "c"})
        SoundManager::initSimpleSound(kShort, 0, [&calls, name](const SoundEvent* e) {
            calls.push_back(std::string(name) + (e ? ":event" : ":none"));
        });
    SoundManager::initSimpleSound(kShort);  // no handler at all
    SoundManager::removeSimpleSounds();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:none", "b:none", "c:none"}));
    EXPECT_EQ(SoundManager::simpleSoundCount(), 0u);
    EXPECT_TRUE(audio.playingClips().empty());
    loop.advance(500);
    EXPECT_EQ(calls.size(), 3u);  // no late end follows
}

TEST_F(SoundManagerTest, HandlersMayRemoveOthersAndChainNewSoundsDuringRemoval) {
    int secondCalls = 0, chainedCalls = 0;
    std::uint32_t second = 0, chained = 0;
    SoundManager::initSimpleSound(kShort, 0, [&](const SoundEvent*) {
        // The second sound is still due for completion when the first handler removes it. The
        // removal under way must notice that it is gone and skip its handler.
        SoundManager::removeSimpleSound(second);  // completes nothing: removal is silent
        // A real end adds 1 and a completion by removal adds 100, so a total of 1 shows that the
        // chained sound played out exactly once.
        chained = SoundManager::initSimpleSound(
            kShort, 0, [&](const SoundEvent* e) { chainedCalls += e ? 1 : 100; });
    });
    second = SoundManager::initSimpleSound(kShort, 0, [&](const SoundEvent*) { ++secondCalls; });
    SoundManager::removeSimpleSounds();
    EXPECT_EQ(secondCalls, 0);
    // A sound chained during the removal is not part of it: it plays on.
    EXPECT_TRUE(SoundManager::hasSimpleSound(chained));
    loop.advance(kClipMs);
    EXPECT_EQ(chainedCalls, 1);
}

TEST_F(SoundManagerTest, RemoveAllSoundsRemovesBackgroundSoundsFirst) {
    SoundManager::initBackgroundSound(kLoop);
    SoundManager::initBackgroundSound(kLoop);
    // Starts at a count that cannot occur here, so a handler that did not run would fail the
    // check.
    std::size_t backgroundDuringHandler = 99;
    SoundManager::initSimpleSound(kShort, 0, [&](const SoundEvent* e) {
        EXPECT_EQ(e, nullptr);
        backgroundDuringHandler = SoundManager::backgroundSoundCount();
    });
    // Handlers run only after the background sounds are gone, so they see a background count of 0.
    SoundManager::removeAllSounds();
    EXPECT_EQ(backgroundDuringHandler, 0u);
    EXPECT_EQ(SoundManager::backgroundSoundCount() + SoundManager::simpleSoundCount(), 0u);
    EXPECT_TRUE(audio.playingClips().empty());
}

TEST_F(SoundManagerTest, StopRemembersThePositionForPlayWithMinusOne) {
    // Both kinds follow the same rules here and differ only in the loop count, 1 or 1000.
    for (bool background : {false, true}) {
        SoundManager::discardAllSounds();
        // Clears the events of the previous pass as well, so s[0] is this pass's first start.
        audio.clear();
        const auto id = background ? SoundManager::initBackgroundSound(kLoop, 10)
                                   : SoundManager::initSimpleSound(kShort, 10);
        loop.advance(30);
        background ? SoundManager::stopBackgroundSound(id) : SoundManager::stopSimpleSound(id);
        EXPECT_TRUE(audio.playingClips().empty());
        loop.advance(1000);  // stopped: no end, still registered
        EXPECT_TRUE(background ? SoundManager::hasBackgroundSound(id)
                               : SoundManager::hasSimpleSound(id));
        // Without a position the sound goes on where it stopped: started at 10 and played for 30
        // ms gives 40.
        background ? SoundManager::playBackgroundSound(id) : SoundManager::playSimpleSound(id);
        // An explicit 0 restarts the sound although it is playing. The earlier playback is ended,
        // so one clip is left and not two.
        background ? SoundManager::playBackgroundSound(id, 0)
                   : SoundManager::playSimpleSound(id, 0);
        const auto s = starts();
        ASSERT_EQ(s.size(), 3u) << (background ? "background" : "simple");
        EXPECT_EQ(s[0].startMs, 10);
        EXPECT_EQ(s[1].startMs, 40);  // where it stopped
        EXPECT_EQ(s[2].startMs, 0);   // playing again restarts, it never doubles up
        EXPECT_EQ(audio.playingClips().size(), 1u);
        EXPECT_EQ(s[2].loops, background ? 1000 : 1);
    }
}

TEST_F(SoundManagerTest, GroupStopAndPlayCoverEveryRegisteredSound) {
    SoundManager::initBackgroundSound(kLoop);
    SoundManager::initSimpleSound(kShort);
    SoundManager::initSimpleSound(kShort);
    loop.advance(20);
    SoundManager::stopAllSounds();
    EXPECT_TRUE(audio.playingClips().empty());
    // Forgets the three initial starts, so the list below holds only the resumed ones.
    audio.clear();
    SoundManager::playAllSounds();
    const auto s = starts();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].clip, kLoop);  // background sounds resume first
    // Each sound keeps its own position, and all three had played 20 ms.
    for (const auto& e : s) EXPECT_EQ(e.startMs, 20);
    SoundManager::stopSimpleSounds();
    EXPECT_EQ(audio.playingClips(), std::vector<std::string>{kLoop});
    SoundManager::stopBackgroundSounds();
    // The background sound was stopped just before and stays silent, so only the two simple ones
    // play.
    SoundManager::playSimpleSounds();
    EXPECT_EQ(audio.playingClips().size(), 2u);
    SoundManager::playBackgroundSounds();
    EXPECT_EQ(audio.playingClips().size(), 3u);
}

TEST_F(SoundManagerTest, ABackgroundSoundStartsAgainAfterItsThousandLoops) {
    const auto id = SoundManager::initBackgroundSound(kLoop, 50);
    // The first playback began half-way through the clip.
    loop.advance(50 + 999 * kClipMs - 1);
    EXPECT_EQ(starts().size(), 1u);
    loop.advance(1);
    const auto s = starts();
    ASSERT_EQ(s.size(), 2u);
    // The restart begins at 0 and not at the 50 of the first playback, with a full set of loops
    // and under the same id.
    EXPECT_EQ(s[1].startMs, 0);
    EXPECT_EQ(s[1].loops, 1000);
    EXPECT_TRUE(SoundManager::hasBackgroundSound(id));
    EXPECT_EQ(audio.playingClips(), std::vector<std::string>{kLoop});
}

// Each kind has its own counter, and neither removing one sound nor removing all of them sets it
// back. An old id therefore cannot come to mean a newer sound.
TEST_F(SoundManagerTest, IdsCountUpPerKindAndAreNeverReused) {
    const auto b1 = SoundManager::initBackgroundSound(kLoop);
    const auto s1 = SoundManager::initSimpleSound(kShort);
    SoundManager::removeSimpleSound(s1);
    const auto s2 = SoundManager::initSimpleSound(kShort);
    SoundManager::removeAllSounds();
    const auto s3 = SoundManager::initSimpleSound(kShort);
    const auto b2 = SoundManager::initBackgroundSound(kLoop);
    // Ids are above 0, so a variable still holding 0 does not name a sound.
    EXPECT_GT(s1, 0u);
    EXPECT_EQ(s2, s1 + 1);
    EXPECT_EQ(s3, s2 + 1);
    EXPECT_EQ(b2, b1 + 1);  // one-shot registrations do not move this counter
}

}  // namespace
}  // namespace corvana::test
