/*
 * Logs the start and end of voices with the loop's time and keeps a separate list of those now
 * playing. started() and startCount() read the log, while isPlayingClip() and playingClips() read
 * the live list, which clear() leaves alone.
 */
#include "platform/RecordingAudio.h"

#include <algorithm>

namespace corvana {

RecordingAudio::RecordingAudio(EventLoop& loop) : TimedAudioBackend(loop) {}

void RecordingAudio::voiceStarted(VoiceId id, const ClipPtr& clip, std::int64_t startMs,
                                  int loops) {
    std::string name = clip ? clip->name : std::string();
    events_.push_back({Kind::Start, id, name, startMs, loops, loop().now()});
    // The name is moved here, so the event above has to copy it first.
    live_.push_back({id, std::move(name)});
}

void RecordingAudio::voiceFinished(VoiceId id, bool ended) {
    auto it = std::find_if(live_.begin(), live_.end(), [id](const Live& l) { return l.id == id; });
    // Taken before the erase, which destroys the entry; a voice not in the list is logged with an
    // empty name.
    std::string name = it != live_.end() ? it->clip : std::string();
    if (it != live_.end()) live_.erase(it);
    events_.push_back({ended ? Kind::End : Kind::Stop, id, std::move(name), 0, 1, loop().now()});
}

std::vector<std::string> RecordingAudio::started() const {
    std::vector<std::string> names;
    for (const auto& e : events_)
        if (e.kind == Kind::Start) names.push_back(e.clip);
    return names;
}

int RecordingAudio::startCount(std::string_view clip) const {
    return int(std::count_if(events_.begin(), events_.end(), [clip](const Event& e) {
        return e.kind == Kind::Start && e.clip == clip;
    }));
}

bool RecordingAudio::isPlayingClip(std::string_view clip) const {
    return std::any_of(live_.begin(), live_.end(),
                       [clip](const Live& l) { return l.clip == clip; });
}

std::vector<std::string> RecordingAudio::playingClips() const {
    std::vector<std::string> names;
    for (const auto& l : live_) names.push_back(l.clip);
    return names;
}

}  // namespace corvana
