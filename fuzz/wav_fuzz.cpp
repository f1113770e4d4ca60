// A sound override's bytes, read as the asset registry reads them: any file
// gives a clip the mixer can play or a reason, and a clip written back as a
// plain 16-bit file reads back to the same samples.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/sdl/SdlWavDecoder.h"
#include "support/WavFile.h"

using namespace corvana;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SdlWavDecoder decoder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto clip = decoder.decode(bytes, "fuzz", error);
    if (!clip) {
        fuzz::require(!error.empty(), "a file that cannot be read says why");
        return 0;
    }
    fuzz::require(clip->channels == 1 || clip->channels == 2, "a clip is mono or stereo");
    fuzz::require(clip->sampleRate == 44100, "a clip is at the mixer's rate");
    fuzz::require(!clip->samples.empty() && clip->samples.size() % clip->channels == 0,
                  "a clip holds whole frames");
    fuzz::require(clip->durationMs() <= std::int64_t(SoundFileDecoder::kMaxSeconds + 1) * 1000,
                  "no clip is longer than the longest sound read");

    const auto again = decoder.decode(test::wavOf(*clip), "again", error);
    fuzz::require(again && again->channels == clip->channels && again->samples == clip->samples,
                  "a clip written as a plain file reads back to the same samples");
    return 0;
}
