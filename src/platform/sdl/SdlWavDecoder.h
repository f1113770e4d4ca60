#pragma once

#include "platform/SoundFileDecoder.h"

namespace corvana {

// WAV files through SDL: SDL_LoadWAV_RW reads every format it knows (integer
// PCM of 8 to 32 bits, float, ADPCM, A-law, mu-law), SDL_AudioStream
// converts the samples and the rate. Needs no initialised SDL subsystem.
class SdlWavDecoder : public SoundFileDecoder {
public:
    std::optional<SoundClip> decode(std::string_view bytes, std::string name, std::string& error,
                                    int targetRate = 44100) const override;
};

}  // namespace corvana
