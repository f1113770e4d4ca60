#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AudioBackend.h"

namespace corvana {

// Reads sound files (WAV) into clips the mixer plays. The device provides
// it; the asset registry hands it the bytes of a sound override.
class SoundFileDecoder {
public:
    // Largest file read and longest sound decoded: a sound override is a
    // short effect, and a hostile file must not fill the memory once
    // converted.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr std::size_t kMaxSeconds = 600;

    virtual ~SoundFileDecoder() = default;
    // The file as 16-bit samples at `targetRate`, mono or stereo (more
    // channels are mixed down to two). On a file that cannot be read,
    // nothing, and why in `error`.
    virtual std::optional<SoundClip> decode(std::string_view bytes, std::string name,
                                            std::string& error, int targetRate = 44100) const = 0;
};

}  // namespace corvana
