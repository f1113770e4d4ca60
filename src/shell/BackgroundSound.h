#pragma once

#include <cstdint>
#include <string>

#include "shell/SoundChannel.h"

namespace corvana {

// A looping sound (reels spinning, a count-up). Each playback runs 1000
// loops; when they run out it starts again from the beginning, so it never
// ends by itself.
class BackgroundSound {
public:
    static constexpr int kLoops = 1000;

    BackgroundSound(const std::string& asset, std::int64_t startMs);

    void play(std::int64_t pos = -1);
    void stop();
    bool playing() const { return channel_.playing(); }
    std::int64_t position() const { return channel_.position(); }

private:
    SoundChannel channel_;
};

}  // namespace corvana
