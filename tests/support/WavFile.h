#pragma once

// WAV files made by tests: a clip written as 16-bit PCM, or any header
// fields over given data bytes (for files the decoder must refuse).

#include <cstdint>
#include <string>

#include "platform/AudioBackend.h"

namespace corvana::test {

inline std::string le32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
}
inline std::string le16(std::uint16_t v) {
    return std::string{char(v & 0xFF), char(v >> 8)};
}

// Bytes of a WAV file with the given header fields and data; a LIST chunk
// stands before the format, as editors write it.
inline std::string wavBytes(int format, int channels, int rate, int bits, const std::string& data,
                            bool withFmt = true) {
    const std::string fmt =
        "fmt " + le32(16) + le16(std::uint16_t(format)) + le16(std::uint16_t(channels)) +
        le32(std::uint32_t(rate)) +
        le32(std::uint32_t(rate) * std::uint32_t(channels) * std::uint32_t(bits) / 8) +
        le16(std::uint16_t(channels * bits / 8)) + le16(std::uint16_t(bits));
    const std::string body = "WAVE" + std::string("LIST") + le32(4) + "abcd" +
                             (withFmt ? fmt : "") + "data" + le32(std::uint32_t(data.size())) +
                             data;
    return "RIFF" + le32(std::uint32_t(body.size())) + body;
}

// The clip as a 16-bit PCM file.
inline std::string wavOf(const SoundClip& clip) {
    std::string data;
    for (std::int16_t v : clip.samples) data += le16(std::uint16_t(v));
    return wavBytes(1, clip.channels, clip.sampleRate, 16, data);
}

}  // namespace corvana::test
