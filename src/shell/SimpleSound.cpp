/*
 * Plays one asset once on a SoundChannel and reports its natural end, with id and asset, through
 * onSoundComplete.
 */
#include "shell/SimpleSound.h"

#include <utility>

namespace corvana {

SimpleSound::SimpleSound(std::uint32_t id, const std::string& asset, std::int64_t startMs,
                         std::function<void(const SoundEvent*)> onComplete)
    : onSoundComplete(std::move(onComplete)), id_(id), channel_(asset) {
    play(startMs);
}

void SimpleSound::play(std::int64_t pos) {
    // onSoundComplete is looked up when the sound ends, so a handler replaced during playback
    // takes effect.
    channel_.start(pos, 1, [this] {
        // The handler usually unregisters (destroys) this sound: work on copies.
        const SoundEvent event{id_, channel_.asset()};
        auto handler = onSoundComplete;
        if (handler) handler(&event);
    });
}

void SimpleSound::stop() {
    channel_.stop();
}

}  // namespace corvana
