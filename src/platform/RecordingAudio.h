#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/TimedAudioBackend.h"

namespace corvana {

// The audio backend of the tests: the mixer's timing without any PCM, and a
// log of everything the system asked for.
class RecordingAudio : public TimedAudioBackend {
public:
    enum class Kind { Start, Stop, End };
    struct Event {
        Kind kind;
        VoiceId voice;
        std::string clip;          // clip name
        std::int64_t startMs = 0;  // Start only
        int loops = 1;             // Start only
        TimeMs at = 0;             // loop time of the event
    };

    explicit RecordingAudio(EventLoop& loop);

    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

    // Names of the clips started, in order.
    std::vector<std::string> started() const;
    int startCount(std::string_view clip) const;
    // Whether a voice of that clip is playing now.
    bool isPlayingClip(std::string_view clip) const;
    std::vector<std::string> playingClips() const;

protected:
    void voiceStarted(VoiceId id, const ClipPtr& clip, std::int64_t startMs, int loops) override;
    void voiceFinished(VoiceId id, bool ended) override;

private:
    struct Live {
        VoiceId id;
        std::string clip;
    };
    std::vector<Event> events_;
    std::vector<Live> live_;
};

}  // namespace corvana
