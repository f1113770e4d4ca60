#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/TimedAudioBackend.h"

namespace corvana {

// The real audio backend: voices are timed on the event loop (see
// TimedAudioBackend) and mixed into PCM by renderInto(), which the audio
// device calls from its own thread. The device thread only reads clips and
// cursors under the mutex; it never calls into the system.
class Mixer : public TimedAudioBackend {
public:
    static constexpr int kSampleRate = 44100;

    explicit Mixer(EventLoop& loop);
    ~Mixer() override;

    // Fills `frames` frames of interleaved 16-bit samples with `channels`
    // channels (1 or 2). Silence while muted or idle; cursors move on either way.
    void renderInto(std::int16_t* out, int frames, int channels = 2);

    // Overall level applied to the mix, 0..1.
    void setMasterGain(float gain);

    std::size_t renderingCount() const;

protected:
    void voiceStarted(VoiceId id, const ClipPtr& clip, std::int64_t startMs, int loops) override;
    void voiceFinished(VoiceId id, bool ended) override;
    void mutedChanged(bool muted) override;

private:
    struct Track {
        VoiceId id;
        ClipPtr clip;
        std::size_t cursor;  // frame index into the clip
        int loopsLeft;       // passes still to play, counting the current one
    };

    mutable std::mutex mutex_;
    std::vector<Track> tracks_;
    std::vector<std::int32_t> scratch_;
    std::atomic<bool> silent_{false};
    std::atomic<float> gain_{0.8f};
};

}  // namespace corvana
