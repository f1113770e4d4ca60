#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/SoundChannel.h"
#include "shell/SoundManager.h"

namespace corvana {

// A sound that plays once. When it reaches its end it calls onSoundComplete
// with the completion event; the sound manager sets that function.
class SimpleSound {
public:
    SimpleSound(std::uint32_t id, const std::string& asset, std::int64_t startMs,
                std::function<void(const SoundEvent*)> onComplete);

    void play(std::int64_t pos = -1);
    void stop();
    bool playing() const { return channel_.playing(); }
    std::int64_t position() const { return channel_.position(); }

    std::function<void(const SoundEvent*)> onSoundComplete;

private:
    std::uint32_t id_;
    SoundChannel channel_;
};

}  // namespace corvana
