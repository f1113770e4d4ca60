/*
 * Sums the playing clips into 16-bit PCM. voiceStarted() and voiceFinished() add and remove
 * tracks, and renderInto() moves their cursors; the mutex keeps these apart. Gain and mute are
 * atomics, so setting them does not wait for a render.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>

namespace corvana {

Mixer::Mixer(EventLoop& loop) : TimedAudioBackend(loop) {}

Mixer::~Mixer() {
    std::lock_guard<std::mutex> lock(mutex_);
    tracks_.clear();
}

void Mixer::setMasterGain(float gain) {
    gain_ = std::clamp(gain, 0.0f, 1.0f);
}

std::size_t Mixer::renderingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tracks_.size();
}

void Mixer::voiceStarted(VoiceId id, const ClipPtr& clip, std::int64_t startMs, int loops) {
    // renderInto() divides by the channel count and indexes the samples, so such clips must not
    // become tracks.
    if (!clip || clip->samples.empty() || clip->channels <= 0) return;
    std::size_t frames = clip->samples.size() / std::size_t(clip->channels);
    // At 44100 Hz a start of 500 ms is frame 22050.
    std::size_t cursor = std::size_t(startMs * clip->sampleRate / 1000);
    if (cursor >= frames && loops <= 1) return;
    // A start past the end with passes left is held at the end; the first render then uses up that
    // pass and begins the next at frame 0.
    Track t{id, clip, std::min(cursor, frames), loops};
    std::lock_guard<std::mutex> lock(mutex_);
    tracks_.push_back(std::move(t));
}

void Mixer::voiceFinished(VoiceId id, bool) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(tracks_, [id](const Track& t) { return t.id == id; });
}

void Mixer::mutedChanged(bool muted) {
    silent_ = muted;
}

void Mixer::renderInto(std::int16_t* out, int frames, int channels) {
    if (!out || frames <= 0) return;
    channels = std::clamp(channels, 1, 2);
    const std::size_t count = std::size_t(frames) * std::size_t(channels);
    std::lock_guard<std::mutex> lock(mutex_);
    // 32-bit sums let overlapping tracks exceed the 16-bit range until the final clamp: 30000 +
    // 10000 is 40000, which a gain of 0.8 brings to 32000, unclipped.
    scratch_.assign(count, 0);
    for (Track& t : tracks_) {
        const SoundClip& clip = *t.clip;
        const std::size_t clipFrames = clip.samples.size() / std::size_t(clip.channels);
        for (int f = 0; f < frames; ++f) {
            if (t.cursor >= clipFrames) {
                // With loopsLeft 2 the clip wraps once, then stops at the end of the second pass.
                if (t.loopsLeft <= 1) break;
                --t.loopsLeft;
                t.cursor = 0;
            }
            const std::int16_t* s = &clip.samples[t.cursor * std::size_t(clip.channels)];
            std::int32_t left = s[0];
            std::int32_t right = clip.channels > 1 ? s[1] : s[0];
            if (channels == 1) {
                scratch_[std::size_t(f)] += (left + right) / 2;
            } else {
                scratch_[std::size_t(f) * 2] += left;
                scratch_[std::size_t(f) * 2 + 1] += right;
            }
            ++t.cursor;
        }
    }
    // Tracks that played out stay until the loop's timer ends their voice:
    // the loop, not the device, decides when a sound is over.
    if (silent_) {
        // Muting comes after mixing, so the cursors have moved on and sound resumes in step when
        // unmuted.
        std::fill(out, out + count, std::int16_t(0));
        return;
    }
    const float gain = gain_;
    for (std::size_t i = 0; i < count; ++i) {
        float v = float(scratch_[i]) * gain;
        out[i] = std::int16_t(std::clamp(v, -32768.0f, 32767.0f));
    }
}

}  // namespace corvana
