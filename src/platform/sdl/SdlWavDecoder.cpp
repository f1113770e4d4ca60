#include "platform/sdl/SdlWavDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

namespace corvana {
namespace {

// Silence fed after a sound, in frames at its own rate: more than SDL's
// resampler keeps back.
constexpr std::size_t kTailFrames = 4096;
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 384000;

struct FreeWav {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};
struct FreeStream {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

void putLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// The RIFF file with every chunk size cut to the bytes that follow it. SDL
// allocates what a chunk header declares before it reads, so a file of a
// few hundred bytes could make it ask for four gigabytes; cut, a streamed
// file whose size was left open still plays what it holds.
std::string withSizesThatFit(std::string_view file) {
    std::string bytes(file);
    const auto le32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
        return v;
    };
    if (le32(4) > bytes.size() - 8) putLe32(bytes, 4, std::uint32_t(bytes.size() - 8));
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t available = bytes.size() - at - 8;
        const std::uint32_t declared = le32(at + 4);
        if (declared > available) {
            putLe32(bytes, at + 4, std::uint32_t(available));
            break;
        }
        at += 8 + std::size_t(declared) + (declared & 1);
    }
    return bytes;
}

std::string sdlError(const char* what) {
    const char* reason = SDL_GetError();
    return std::string(what) + (reason && *reason ? std::string(": ") + reason : "");
}

}  // namespace

std::optional<SoundClip> SdlWavDecoder::decode(std::string_view bytes, std::string name,
                                               std::string& error, int targetRate) const {
    if (bytes.size() > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    if (targetRate <= 0) {
        error = "no rate to play at";
        return std::nullopt;
    }
    // SDL reads more than RIFF files, chunk sizes unchecked: only a RIFF
    // file of WAVE data goes to it, its sizes fitted.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a WAV file SDL can read: no RIFF/WAVE header";
        return std::nullopt;
    }
    SDL_ClearError();
    const std::string file = withSizesThatFit(bytes);
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_AudioSpec wavFormat{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    // SDL closes the source itself (freesrc 1), also when it fails.
    if (!source || !SDL_LoadWAV_RW(source, 1, &wavFormat, &raw, &length)) {
        error = sdlError("not a WAV file SDL can read");
        return std::nullopt;
    }
    const std::unique_ptr<Uint8, FreeWav> samples(raw);
    const std::size_t frameBytes =
        SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * std::size_t(wavFormat.channels);
    if (frameBytes == 0 || wavFormat.freq <= 0 || length < frameBytes) {
        error = "no samples";
        return std::nullopt;
    }
    // SDL's resampler sizes its buffers from the rates and overflows far
    // past those of real recordings.
    if (wavFormat.freq < kLowestRate || wavFormat.freq > kHighestRate) {
        error = "sample rate " + std::to_string(wavFormat.freq) + " Hz (only " +
                std::to_string(kLowestRate) + " to " + std::to_string(kHighestRate) + ")";
        return std::nullopt;
    }
    if (length / frameBytes / std::size_t(wavFormat.freq) > kMaxSeconds || length > INT_MAX) {
        error = "longer than " + std::to_string(kMaxSeconds) + " seconds";
        return std::nullopt;
    }
    const Uint8 channels = wavFormat.channels == 1 ? 1 : 2;
    const std::unique_ptr<SDL_AudioStream, FreeStream> stream(SDL_NewAudioStream(
        wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, channels, targetRate));
    // The resampler holds back the last few hundred frames even when
    // flushed: silence after the sound pushes them out, and the clip is then
    // cut to the length the sound has at the new rate.
    const std::string silence(kTailFrames * frameBytes, char(wavFormat.silence));
    if (!stream || SDL_AudioStreamPut(stream.get(), samples.get(), int(length)) != 0 ||
        SDL_AudioStreamPut(stream.get(), silence.data(), int(silence.size())) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        error = sdlError("cannot convert its samples");
        return std::nullopt;
    }
    SoundClip clip;
    clip.name = std::move(name);
    clip.channels = channels;
    clip.sampleRate = targetRate;
    const int available = SDL_AudioStreamAvailable(stream.get());
    clip.samples.resize(std::size_t(available) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), clip.samples.data(), available);
    if (got < 0) {
        error = sdlError("cannot convert its samples");
        return std::nullopt;
    }
    const std::uint64_t frames = length / frameBytes;
    const std::uint64_t converted =
        (frames * std::uint64_t(targetRate) + std::uint64_t(wavFormat.freq) / 2) /
        std::uint64_t(wavFormat.freq);
    const std::size_t gotFrames = std::size_t(got) / sizeof(std::int16_t) / channels;
    const std::size_t kept = std::size_t(std::min<std::uint64_t>(converted, gotFrames));
    if (kept == 0) {
        error = "shorter than one sample at " + std::to_string(targetRate) + " Hz";
        return std::nullopt;
    }
    clip.samples.resize(kept * channels);
    return clip;
}

}  // namespace corvana
