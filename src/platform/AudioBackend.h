#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvana {

// Decoded sound: mono or stereo 16-bit PCM at the mixer's rate.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved
    std::int64_t durationMs() const {
        if (sampleRate <= 0 || channels <= 0) return 0;
        return static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels)) *
               1000 / sampleRate;
    }
};
using ClipPtr = std::shared_ptr<const SoundClip>;

using VoiceId = std::uint64_t;

// The mixer behind the sound manager. A voice plays a clip from a start
// position, `loops` times in all; when it ends by itself, `onEnd` is posted to
// the event loop (never called from inside start or stop). Stopping a voice
// never calls its onEnd. Ends are timed on the event loop's clock, so a
// manual loop completes sounds on virtual time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId start(ClipPtr clip, std::int64_t startMs, int loops,
                          std::function<void()> onEnd) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Position within the clip in ms (0 for an unknown voice).
    virtual std::int64_t positionMs(VoiceId voice) const = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool muted() const = 0;
};

}  // namespace corvana
