#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AudioBackend.h"

namespace corvana {

// RIFF/WAVE files with integer PCM (8, 16 or 24 bit, mono or stereo).
class Wav {
public:
    // Largest WAV file read and longest sound decoded: a sound override is a
    // short effect, and a hostile file must not fill the memory once
    // resampled.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr std::size_t kMaxSeconds = 600;

    // Decodes to 16-bit PCM at `targetRate` (linear resampling when the file
    // has another rate). On a malformed file returns nothing and says why in
    // `error`.
    static std::optional<SoundClip> decode(std::string_view bytes, std::string name,
                                           std::string& error, int targetRate = 44100);
    // A 16-bit PCM file of the clip.
    static std::string encode(const SoundClip& clip);
};

}  // namespace corvana
