#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/AudioBackend.h"

namespace corvana {

// One playable sound on the audio backend: the clip of an asset, the voice
// in progress, and the position where it was last stopped. The playback
// core shared by one-shot and background sounds.
class SoundChannel {
public:
    explicit SoundChannel(std::string asset);
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Stops a playback in progress, then plays from pos (-1: the remembered
    // position) `loops` times. onEnd runs when the voice runs out by itself;
    // the channel may be destroyed from inside it.
    void start(std::int64_t pos, int loops, std::function<void()> onEnd);
    // Remembers the position and stops; no end follows. Nothing when idle.
    void stop();

    bool playing() const { return playing_; }
    std::int64_t position() const { return position_; }
    const std::string& asset() const { return asset_; }

private:
    std::string asset_;
    ClipPtr clip_;
    VoiceId voice_ = 0;
    std::int64_t position_ = 0;
    bool playing_ = false;
    // Lets a late end notice see that the channel or its voice is gone.
    std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace corvana
