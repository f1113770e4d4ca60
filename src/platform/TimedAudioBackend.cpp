/*
 * Produces no sound itself: it keeps a map of voices and gives each one a loop timer that marks
 * its end. A running voice leaves the map through that timer or through stop(), and both erase it
 * before calling the output hook. Positions are worked out from the loop's clock when asked for.
 */
#include "platform/TimedAudioBackend.h"

#include <algorithm>

#include "platform/DebugLog.h"

namespace corvana {

namespace {
std::int64_t clipMs(const ClipPtr& clip) {
    return clip ? clip->durationMs() : 0;
}
}  // namespace

TimedAudioBackend::TimedAudioBackend(EventLoop& loop) : loop_(loop) {}

TimedAudioBackend::~TimedAudioBackend() {
    // The timers capture this, so none may stay behind in the loop.
    for (auto& [id, v] : voices_) loop_.cancel(v.endTimer);
}

VoiceId TimedAudioBackend::start(ClipPtr clip, std::int64_t startMs, int loops,
                                 std::function<void()> onEnd) {
    if (!clip) debug::line("AudioBackend->start: no clip; the voice ends at once");
    VoiceId id = nextId_++;
    Voice v;
    v.clip = std::move(clip);
    v.loops = std::max(1, loops);
    std::int64_t length = clipMs(v.clip);
    v.startMs = std::clamp<std::int64_t>(startMs, 0, length);
    v.startedAt = loop_.now();
    v.onEnd = std::move(onEnd);
    // First pass from the start position, every further pass from the top.
    std::int64_t total = (length - v.startMs) + std::int64_t(v.loops - 1) * length;
    // For a 1000 ms clip started at 400 with 3 loops the total is 600 + 2 * 1000 = 2600 ms.
    if (length == 0) total = 0;
    v.endTimer = loop_.setTimeout(total, [this, id] { ended(id); });
    // Copies for the hook, because v is moved into the map first.
    ClipPtr started = v.clip;
    std::int64_t from = v.startMs;
    int passes = v.loops;
    voices_.emplace(id, std::move(v));
    voiceStarted(id, started, from, passes);
    return id;
}

void TimedAudioBackend::ended(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Taken out before the erase destroys it; it runs last, when the voice no longer counts as
    // playing.
    auto onEnd = std::move(it->second.onEnd);
    voices_.erase(it);
    voiceFinished(id, true);
    if (onEnd) onEnd();
}

void TimedAudioBackend::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    loop_.cancel(it->second.endTimer);
    voices_.erase(it);
    voiceFinished(voice, false);
}

std::int64_t TimedAudioBackend::positionMs(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    const Voice& v = it->second;
    std::int64_t length = clipMs(v.clip);
    if (length == 0) return 0;
    std::int64_t at = v.startMs + (loop_.now() - v.startedAt);
    if (at < length) return at;
    // In a later pass; the voice's end timer has not fired yet at its very end.
    std::int64_t intoLater = at - length;
    // With that clip, 2000 ms after the start gives at = 2400 and 1400 % 1000 = 400. At 2600 ms
    // the remainder would be 0, so the full length is returned instead.
    if (intoLater >= std::int64_t(v.loops - 1) * length) return length;
    return intoLater % length;
}

bool TimedAudioBackend::isPlaying(VoiceId voice) const {
    return voices_.count(voice) != 0;
}

void TimedAudioBackend::setMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    mutedChanged(muted);
}

}  // namespace corvana
