/*
 * Runs one backend voice at a time for a clip looked up at construction. Starting or stopping a
 * voice raises a shared generation number, and an end callback acts only while the number it
 * captured is current.
 */
#include "shell/SoundChannel.h"

#include <utility>

#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/Platform.h"

namespace corvana {

SoundChannel::SoundChannel(std::string asset) : asset_(std::move(asset)) {
    if (AssetRegistry* assets = Platform::current().assets) clip_ = assets->sound(asset_);
}

SoundChannel::~SoundChannel() {
    stop();
}

void SoundChannel::start(std::int64_t pos, int loops, std::function<void()> onEnd) {
    stop();
    // stop() has just stored the position of a running voice, so -1 goes on from there.
    if (pos < 0) pos = position_;
    AudioBackend* audio = Platform::current().audio;
    if (!audio || !clip_) {
        debug::line("SoundChannel: no audio for sound '" + asset_ + "'");
        return;
    }
    // The first start captures 1; stopping that voice makes the counter 2, so its late end notice
    // is dropped.
    const std::uint64_t generation = ++*generation_;
    std::weak_ptr<std::uint64_t> current = generation_;
    voice_ = audio->start(clip_, pos, loops, [this, current, generation, onEnd = std::move(onEnd)] {
        auto live = current.lock();
        if (!live || *live != generation) return;  // stopped or gone
        playing_ = false;
        voice_ = 0;
        position_ = 0;
        if (onEnd) onEnd();  // may destroy this channel
    });
    playing_ = true;
}

void SoundChannel::stop() {
    if (!playing_) return;
    ++*generation_;
    if (AudioBackend* audio = Platform::current().audio) {
        position_ = audio->positionMs(voice_);
        audio->stop(voice_);
    }
    voice_ = 0;
    playing_ = false;
}

}  // namespace corvana
