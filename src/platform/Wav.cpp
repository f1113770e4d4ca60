/*
 * Turns WAV bytes into 16-bit clips and clips back into WAV bytes. Decoding walks the chunks to
 * find the format and the data, checks the format against what is supported, converts each sample
 * to 16 bits and resamples if the rate differs. Encoding writes a fixed header followed by the
 * samples. Numbers are read and written byte by byte in little-endian order, whatever the host's
 * own order is.
 */
#include "platform/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace corvana {

namespace {

// The caller must make sure that four bytes exist at `at`. Going through uint8_t keeps bytes of
// 0x80 and more from being sign-extended over the higher ones.
std::uint32_t u32(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t u16(std::string_view b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}

// 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and 255
// becomes 32512. Wider samples are already signed.
std::int16_t readSample(std::string_view b, std::size_t at, int bits) {
    switch (bits) {
        case 8:
            return std::int16_t((int(std::uint8_t(b[at])) - 128) << 8);
        case 16:
            return std::int16_t(u16(b, at));
        default:
            return std::int16_t(u16(b, at + 1));  // 24 bit: the top two bytes
    }
}

// Places output frame f at f * from / to in the input and blends the two frames around it, channel
// by channel. From 22050 to 44100, frame 3 lies at 1.5, halfway between input frames 1 and 2.
std::vector<std::int16_t> resample(const std::vector<std::int16_t>& in, int channels, int from,
                                   int to) {
    std::size_t inFrames = in.size() / std::size_t(channels);
    if (inFrames == 0) return {};
    std::size_t outFrames =
        std::size_t((std::uint64_t(inFrames) * std::uint64_t(to)) / std::uint64_t(from));
    std::vector<std::int16_t> out(outFrames * std::size_t(channels));
    for (std::size_t f = 0; f < outFrames; ++f) {
        double src = double(f) * from / to;
        std::size_t i0 = std::min(std::size_t(src), inFrames - 1);
        // The last frame has no successor, so it is blended with itself.
        std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        double k = src - double(i0);
        for (int c = 0; c < channels; ++c) {
            double a = in[i0 * std::size_t(channels) + std::size_t(c)];
            double b = in[i1 * std::size_t(channels) + std::size_t(c)];
            out[f * std::size_t(channels) + std::size_t(c)] =
                std::int16_t(std::lround(a + (b - a) * k));
        }
    }
    return out;
}

}  // namespace

std::optional<SoundClip> Wav::decode(std::string_view b, std::string name, std::string& error,
                                     int targetRate) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFmt = false;
    std::string_view data;
    bool haveData = false;
    std::size_t at = 12;
    // Each turn needs a whole 8-byte chunk header. Chunks other than the two handled here are
    // skipped by their size.
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::size_t size = u32(b, at + 4);
        std::size_t body = at + 8;
        std::size_t avail = b.size() - body;
        if (id == "fmt ") {
            // The fields read below take up the first 16 bytes, so this check keeps those reads
            // inside the input.
            if (size < 16 || size > avail) {
                error = "fmt chunk too short";
                return std::nullopt;
            }
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            bits = u16(b, body + 14);
            // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes give the real tag.
            if (format == 0xFFFE && size >= 26) format = u16(b, body + 24);
            haveFmt = true;
        } else if (id == "data") {
            // A streamed file may leave the size open; take what is there.
            data = b.substr(body, std::min(size, avail));
            haveData = true;
            // The search ends here, so a file whose fmt chunk follows its data is refused as
            // having none.
            break;
        }
        if (size > avail) break;
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFmt) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }
    if (format != 1) {
        error = "format " + std::to_string(format) + " is not integer PCM";
        return std::nullopt;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (only mono and stereo)";
        return std::nullopt;
    }
    if (bits != 8 && bits != 16 && bits != 24) {
        error = std::to_string(bits) + " bits per sample (only 8, 16 and 24)";
        return std::nullopt;
    }
    // The lower bound also rules out a division by zero in the length check and in resample().
    if (rate < 1000 || rate > 384000) {
        error = "sample rate " + std::to_string(rate);
        return std::nullopt;
    }
    std::size_t step = std::size_t(bits / 8);
    std::size_t frameBytes = step * std::size_t(channels);
    // An incomplete last frame is dropped: in 16-bit stereo a frame is 4 bytes, so 4003 bytes give
    // 1000 frames.
    std::size_t frames = data.size() / frameBytes;
    // Checked before the sample buffers are allocated.
    if (frames / rate > kMaxSeconds) {
        error = "longer than " + std::to_string(kMaxSeconds) + " seconds";
        return std::nullopt;
    }
    std::vector<std::int16_t> samples(frames * std::size_t(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = readSample(data, i * step, bits);
    SoundClip clip;
    clip.name = std::move(name);
    clip.channels = channels;
    clip.sampleRate = targetRate;
    // At the target rate the samples are moved over untouched; otherwise a second buffer is
    // filled.
    clip.samples = int(rate) == targetRate ? std::move(samples)
                                           : resample(samples, channels, int(rate), targetRate);
    return clip;
}

std::string Wav::encode(const SoundClip& clip) {
    std::string s;
    std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    s += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: of the 44 header bytes, 36 count,
    // plus the samples.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, std::uint16_t(clip.channels));
    put32(s, std::uint32_t(clip.sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(s, std::uint32_t(clip.sampleRate * clip.channels * 2));
    put16(s, std::uint16_t(clip.channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (std::int16_t v : clip.samples) put16(s, std::uint16_t(v));
    return s;
}

}  // namespace corvana
