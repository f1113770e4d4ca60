/*
 * Checks that sounds keep time by the event loop and that Mixer produces the right samples. There
 * are two clocks: advancing the loop moves positions and ends voices, while renderInto moves the
 * cursors that pick samples, so a test can move one without the other. The typed tests hold Mixer
 * and RecordingAudio to the same timing rules; the rest look at recorded events, rendered PCM,
 * rendering on a second thread and SdlAudioDevice. After the clip, start() takes the start
 * position in ms, the number of passes and the completion callback.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ManualEventLoop.h"
#include "platform/Mixer.h"
#include "platform/RecordingAudio.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// A clip of `ms` milliseconds whose every sample holds `level`.
ClipPtr flatClip(const std::string& name, int ms, std::int16_t level = 1000, int channels = 1) {
    auto c = std::make_shared<SoundClip>();
    c->name = name;
    c->channels = channels;
    // Dividing before multiplying by channels keeps whole frames: 1 ms is 44 frames, so 88 samples
    // in stereo.
    c->samples.assign(std::size_t(44100 * ms / 1000 * channels), level);
    return c;
}

// A mono clip whose sample i holds i (to see where playback stands).
ClipPtr rampClip(int frames) {
    auto c = std::make_shared<SoundClip>();
    c->name = "ramp";
    // The index fits 16 bits only up to 32767, so a ramp of more than 32768 frames would no longer
    // tell its position.
    for (int i = 0; i < frames; ++i) c->samples.push_back(std::int16_t(i));
    return c;
}

// ------------------------------------------------ timing, for both backends

template <class Backend>
class AudioTiming : public ::testing::Test {
protected:
    // Declared before audio, which is built on it and must be destroyed first. The tests reach
    // both through this-> because the fixture depends on a template parameter.
    ManualEventLoop loop;
    Backend audio{loop};
};

using Backends = ::testing::Types<Mixer, RecordingAudio>;
TYPED_TEST_SUITE(AudioTiming, Backends);

TYPED_TEST(AudioTiming, EndsOnLoopTimeAndPostsCompletion) {
    int ends = 0;
    VoiceId v = this->audio.start(flatClip("a", 500), 0, 1, [&] { ++ends; });
    EXPECT_TRUE(this->audio.isPlaying(v));
    this->loop.runPending();
    EXPECT_EQ(ends, 0);
    this->loop.advance(499);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(this->audio.positionMs(v), 499);
    this->loop.advance(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(this->audio.isPlaying(v));
    // A finished voice reports 0, just like one that has only started; isPlaying tells the two
    // apart.
    EXPECT_EQ(this->audio.positionMs(v), 0);
    this->loop.advance(5000);
    EXPECT_EQ(ends, 1);
}

TYPED_TEST(AudioTiming, StartPositionShortensTheFirstPassOnly) {
    TimeMs endedAt = -1;
    VoiceId v = this->audio.start(flatClip("a", 500), 300, 3, [&] { endedAt = this->loop.now(); });
    EXPECT_EQ(this->audio.positionMs(v), 300);
    this->loop.advance(150);
    EXPECT_EQ(this->audio.positionMs(v), 450);
    this->loop.advance(100);  // 250 ms: 50 ms into the second pass
    EXPECT_EQ(this->audio.positionMs(v), 50);
    this->loop.advance(2000);
    // From 300 the first pass has 200 ms left, then come two full ones of 500: 1200 in all.
    EXPECT_EQ(endedAt, 200 + 2 * 500);
}

TYPED_TEST(AudioTiming, LoopCountBelowOneIsOnePass) {
    TimeMs endedAt = -1;
    this->audio.start(flatClip("a", 100), 0, 0, [&] { endedAt = this->loop.now(); });
    this->loop.advance(1000);
    EXPECT_EQ(endedAt, 100);
}

TYPED_TEST(AudioTiming, StopNeverCallsCompletion) {
    int ends = 0;
    VoiceId v = this->audio.start(flatClip("a", 200), 0, 1, [&] { ++ends; });
    this->loop.advance(120);
    EXPECT_EQ(this->audio.positionMs(v), 120);
    this->audio.stop(v);
    EXPECT_FALSE(this->audio.isPlaying(v));
    this->loop.advance(1000);
    EXPECT_EQ(ends, 0);
    this->audio.stop(v);       // again, harmless
    this->audio.stop(424242);  // unknown, harmless
}

TYPED_TEST(AudioTiming, CompletionComesFromTheLoopEvenForEmptyOrPastTheEnd) {
    std::vector<std::string> order;
    this->audio.start(flatClip("empty", 0), 0, 1, [&] { order.push_back("empty"); });
    this->audio.start(flatClip("short", 100), 5000, 1, [&] { order.push_back("past"); });
    this->audio.start(nullptr, 0, 1, [&] { order.push_back("none"); });
    EXPECT_TRUE(order.empty());  // never from inside start
    // Leaves the backend free in how it delivers: posted completions run here, and timers of 0 ms
    // run at the latest in the advance below.
    this->loop.runPending();
    this->loop.advance(0);
    EXPECT_EQ(order, (std::vector<std::string>{"empty", "past", "none"}));
}

TYPED_TEST(AudioTiming, CompletionMayStartTheNextSound) {
    std::vector<TimeMs> starts;
    std::function<void()> chain = [&] {
        starts.push_back(this->loop.now());
        // The size is tested after the push, so the calls at 100 and 200 start another sound and
        // the one at 300 ends the chain.
        if (starts.size() < 3) this->audio.start(flatClip("a", 100), 0, 1, chain);
    };
    this->audio.start(flatClip("a", 100), 0, 1, chain);
    this->loop.advance(1000);
    EXPECT_EQ(starts, (std::vector<TimeMs>{100, 200, 300}));
    EXPECT_EQ(this->audio.playingCount(), 0u);
}

TYPED_TEST(AudioTiming, MuteKeepsTimeAndVoices) {
    int ends = 0;
    this->audio.setMuted(true);
    EXPECT_TRUE(this->audio.muted());
    VoiceId v = this->audio.start(flatClip("a", 100), 0, 2, [&] { ++ends; });
    this->loop.advance(150);
    // 150 ms into passes of 100 is 50 into the second, the same as without mute.
    EXPECT_EQ(this->audio.positionMs(v), 50);
    this->audio.setMuted(false);
    EXPECT_FALSE(this->audio.muted());
    this->loop.advance(50);
    EXPECT_EQ(ends, 1);
}

TYPED_TEST(AudioTiming, ManyLoopsOfABackgroundSound) {
    int ends = 0;
    VoiceId v = this->audio.start(flatClip("bg", 1500), 700, 1000, [&] { ++ends; });
    // Of the 1000 passes the first has 1500 - 700 = 800 ms, 998 run in full and the last is left 1
    // ms short of its end.
    this->loop.advance(800 + 1500 * 998 + 1499);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(this->audio.positionMs(v), 1499);
    this->loop.advance(1);
    EXPECT_EQ(ends, 1);
}

// ------------------------------------------------ the recording log

TEST(RecordingAudio, LogsStartsStopsAndEnds) {
    ManualEventLoop loop;
    RecordingAudio audio(loop);
    VoiceId a = audio.start(flatClip("SoundKBet", 100), 20, 3, {});
    VoiceId b = audio.start(flatClip("SoundWait", 1000), 0, 1000, {});
    EXPECT_TRUE(audio.isPlayingClip("SoundWait"));
    EXPECT_EQ(audio.playingClips(), (std::vector<std::string>{"SoundKBet", "SoundWait"}));
    loop.advance(50);
    audio.stop(b);
    loop.advance(1000);
    const auto& e = audio.events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, RecordingAudio::Kind::Start);
    EXPECT_EQ(e[0].clip, "SoundKBet");
    EXPECT_EQ(e[0].startMs, 20);
    EXPECT_EQ(e[0].loops, 3);
    EXPECT_EQ(e[1].loops, 1000);
    EXPECT_EQ(e[2].kind, RecordingAudio::Kind::Stop);
    EXPECT_EQ(e[2].voice, b);
    EXPECT_EQ(e[2].clip, "SoundWait");
    EXPECT_EQ(e[2].at, 50);
    EXPECT_EQ(e[3].kind, RecordingAudio::Kind::End);
    EXPECT_EQ(e[3].voice, a);
    // From 20 the first pass takes 80 ms and the two others 100 each. The stopped voice b leaves a
    // Stop and no End, which is why there are four events.
    EXPECT_EQ(e[3].at, 80 + 200);
    EXPECT_EQ(audio.startCount("SoundKBet"), 1);
    EXPECT_EQ(audio.started(), (std::vector<std::string>{"SoundKBet", "SoundWait"}));
    EXPECT_TRUE(audio.playingClips().empty());
    audio.clear();
    EXPECT_TRUE(audio.events().empty());
}

// ------------------------------------------------ PCM output

class MixerOutput : public ::testing::Test {
protected:
    std::vector<std::int16_t> render(int frames, int channels = 2) {
        // Filled with a value none of the tests expects, so samples that renderInto leaves
        // unwritten show up.
        std::vector<std::int16_t> out(std::size_t(frames * channels), 7777);
        mixer.renderInto(out.data(), frames, channels);
        return out;
    }

    ManualEventLoop loop;
    Mixer mixer{loop};
};

TEST_F(MixerOutput, IdleIsSilence) {
    for (auto s : render(64)) ASSERT_EQ(s, 0);
}

TEST_F(MixerOutput, MixesVoicesWithTheMasterGain) {
    mixer.setMasterGain(0.5f);
    mixer.start(flatClip("a", 10, 1000), 0, 1, {});
    mixer.start(flatClip("b", 10, 600), 0, 1, {});
    auto out = render(32);
    // (1000 + 600) * 0.5 = 800. The 32 frames stay well inside the clips' 441.
    for (auto s : out) ASSERT_EQ(s, 800);
}

TEST_F(MixerOutput, SumsThatOverflowAreClamped) {
    mixer.setMasterGain(1.0f);
    for (int i = 0; i < 3; ++i) mixer.start(flatClip("a", 10, 30000), 0, 1, {});
    for (int i = 0; i < 3; ++i) mixer.start(flatClip("b", 10, -30000), 0, 1, {});
    for (auto s : render(8)) ASSERT_EQ(s, 0);  // cancels before clamping
    mixer.start(flatClip("c", 10, 30000), 0, 1, {});
    mixer.start(flatClip("d", 10, 30000), 0, 1, {});
    // The six cancelling voices are still in the mix, with 16 of their 441 frames used, so the sum
    // is 60000 and is cut to the 16-bit maximum.
    for (auto s : render(8)) ASSERT_EQ(s, 32767);
}

TEST_F(MixerOutput, StartPositionAndLoopsInTheSamples) {
    mixer.setMasterGain(1.0f);
    mixer.start(rampClip(441), 5, 2, {});  // 5 ms = frame 220
    auto out = render(441, 1);
    EXPECT_EQ(out[0], 220);
    EXPECT_EQ(out[220], 440);
    EXPECT_EQ(out[221], 0);  // the second pass from the top
    // The first pass filled 221 samples (220 to 440), so index 440 holds sample 440 - 221 = 219 of
    // the second. The next render goes on from 220.
    EXPECT_EQ(out[440], 219);
    out = render(441, 1);
    EXPECT_EQ(out[220], 440);
    EXPECT_EQ(out[221], 0);  // played out: silence
}

TEST_F(MixerOutput, StereoClipAndMonoOutput) {
    mixer.setMasterGain(1.0f);
    auto c = std::make_shared<SoundClip>();
    c->channels = 2;
    c->samples = {100, 300, 100, 300};
    VoiceId v = mixer.start(c, 0, 1, {});
    auto stereo = render(2, 2);
    EXPECT_EQ(stereo, (std::vector<std::int16_t>{100, 300, 100, 300}));
    mixer.stop(v);
    mixer.start(c, 0, 1, {});
    auto mono = render(2, 1);
    // Mono output takes the mean of the two channels: (100 + 300) / 2 = 200.
    EXPECT_EQ(mono, (std::vector<std::int16_t>{200, 200}));
}

TEST_F(MixerOutput, StopAndEndRemoveTheVoiceFromTheMix) {
    mixer.setMasterGain(1.0f);
    VoiceId a = mixer.start(flatClip("a", 1000, 100), 0, 1, {});
    mixer.start(flatClip("b", 20, 10), 0, 1, {});
    EXPECT_EQ(mixer.renderingCount(), 2u);
    mixer.stop(a);
    EXPECT_EQ(render(4)[0], 10);
    loop.advance(20);
    // Only 4 of b's 882 frames were rendered: it is loop time, not the render cursor, that takes
    // the voice out here.
    EXPECT_EQ(mixer.renderingCount(), 0u);
    EXPECT_EQ(render(4)[0], 0);
}

TEST_F(MixerOutput, MuteSilencesButCursorsMoveOn) {
    mixer.setMasterGain(1.0f);
    mixer.start(rampClip(1000), 0, 1, {});
    mixer.setMuted(true);
    for (auto s : render(100, 1)) ASSERT_EQ(s, 0);
    mixer.setMuted(false);
    // The 100 muted frames were passed over, not held back, so sound resumes at sample 100.
    EXPECT_EQ(render(1, 1)[0], 100);
}

// The device thread mixes while the loop starts, stops and ends voices.
TEST_F(MixerOutput, RenderingOnAnotherThreadWhileVoicesComeAndGo) {
    // These two are shared between the threads and so are atomic. The counter ends can be a plain
    // int because completions run on the loop's thread, inside advance().
    std::atomic<bool> done{false};
    std::atomic<int> periods{0};
    std::thread device([&] {
        std::vector<std::int16_t> out(256 * 2);
        while (!done) {
            mixer.renderInto(out.data(), 256, 2);
            ++periods;
        }
    });
    int ends = 0;
    std::vector<VoiceId> live;
    for (int i = 0; i < 2000; ++i) {
        live.push_back(mixer.start(flatClip("v", 1 + i % 7, 100), 0, 1 + i % 3, [&] { ++ends; }));
        if (i % 3 == 0) {
            mixer.stop(live.front());
            live.erase(live.begin());
        }
        loop.advance(1);
        if (i % 100 == 0) {  // let the device thread take turns with the loop
            // Waits until the device thread has finished at least one more period; otherwise the
            // loop could race through its 2000 steps with hardly any rendering in between.
            int seen = periods;
            while (periods == seen) std::this_thread::yield();
        }
    }
    // The longest voice lasts 7 ms * 3 passes = 21 ms, so 100 ms ends all those that were not
    // stopped.
    loop.advance(100);
    // Has to come before join(), which would otherwise wait for a thread that keeps rendering.
    done = true;
    device.join();
    EXPECT_GT(periods.load(), 0);
    EXPECT_EQ(mixer.playingCount(), 0u);
    EXPECT_EQ(mixer.renderingCount(), 0u);
    EXPECT_GT(ends, 0);
}

// Without a usable audio driver the device says so once and the mixer goes
// on timing its voices.
TEST(SdlAudioDevice, NoDeviceIsOneLineAndTimingGoesOn) {
    test::TestPlatform platform;
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned; from here on old is only
    // tested for null.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Mixer mixer(platform.loop);
        SdlAudioDevice device(mixer);
        EXPECT_FALSE(device.open());
        EXPECT_FALSE(device.isOpen());
        EXPECT_TRUE(platform.debugContains("SdlAudioDevice->open: no audio"));
        int ends = 0;
        mixer.start(flatClip("a", 50), 0, 1, [&] { ++ends; });
        platform.loop.advance(50);
        EXPECT_EQ(ends, 1);
    }
    // SDL's dummy driver opens without sound hardware, so the good case can run on a machine that
    // has none.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Mixer mixer(platform.loop);
        SdlAudioDevice device(mixer);
        EXPECT_TRUE(device.open());
        device.close();
        EXPECT_FALSE(device.isOpen());
    }
    // A variable that was not set before is removed again rather than left empty, so later tests
    // see the environment as it was.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace corvana
