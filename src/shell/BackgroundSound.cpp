/*
 * Starts a SoundChannel on construction and hands it a completion callback that calls play(0)
 * again.
 */
#include "shell/BackgroundSound.h"

namespace corvana {

BackgroundSound::BackgroundSound(const std::string& asset, std::int64_t startMs) : channel_(asset) {
    play(startMs);
}

void BackgroundSound::play(std::int64_t pos) {
    channel_.start(pos, kLoops, [this] { play(0); });
}

void BackgroundSound::stop() {
    channel_.stop();
}

}  // namespace corvana
