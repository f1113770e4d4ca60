#pragma once

#include <map>

#include "platform/AudioBackend.h"
#include "platform/EventLoop.h"

namespace corvana {

// The timing half of an audio backend, shared by the real mixer and the
// recording backend of the tests: which voices play, where each stands, and
// when each ends. Everything here runs on the event loop's thread and its
// clock, so a manual loop ends sounds on virtual time.
//
// A voice plays the clip from startMs to its end, then `loops - 1` more times
// from the beginning (a voice resumed in the middle keeps looping the whole
// clip). loops < 1 counts as 1. A start position past the end, or an empty
// clip, ends the voice on the next turn of the loop.
class TimedAudioBackend : public AudioBackend {
public:
    explicit TimedAudioBackend(EventLoop& loop);
    ~TimedAudioBackend() override;

    VoiceId start(ClipPtr clip, std::int64_t startMs, int loops,
                  std::function<void()> onEnd) override;
    void stop(VoiceId voice) override;
    std::int64_t positionMs(VoiceId voice) const override;
    bool isPlaying(VoiceId voice) const override;
    void setMuted(bool muted) override;
    bool muted() const override { return muted_; }

    std::size_t playingCount() const { return voices_.size(); }

protected:
    // Hooks for the output side; called on the loop thread after the timing
    // state has changed. `ended` is true when the voice ran out by itself.
    virtual void voiceStarted(VoiceId id, const ClipPtr& clip, std::int64_t startMs, int loops) {}
    virtual void voiceFinished(VoiceId id, bool ended) {}
    virtual void mutedChanged(bool muted) {}

    EventLoop& loop() const { return loop_; }

private:
    struct Voice {
        ClipPtr clip;
        std::int64_t startMs = 0;
        int loops = 1;
        TimeMs startedAt = 0;
        TimerId endTimer = 0;
        std::function<void()> onEnd;
    };
    void ended(VoiceId id);

    EventLoop& loop_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    bool muted_ = false;
};

}  // namespace corvana
