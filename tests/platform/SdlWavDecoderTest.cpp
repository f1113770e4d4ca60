// WAV files read through SDL, as sound overrides are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/SdlWavDecoder.h"
#include "support/WavFile.h"

namespace corvana {
namespace {

// Builds a tenth of a second of interleaved samples, so 44100 Hz stereo gives 4410 * 2 = 8820
// values. The ramp climbs by 37 a sample and wraps at 20000, so a dropped, doubled or swapped
// sample breaks an exact comparison.
SoundClip sampleClip(int channels, int rate) {
    SoundClip c;
    c.name = "w";
    c.channels = channels;
    c.sampleRate = rate;
    for (int i = 0; i < rate / 10 * channels; ++i)
        c.samples.push_back(std::int16_t((i * 37) % 20000 - 10000));
    return c;
}

const SdlWavDecoder decoder;

// decode is called without its last argument and then delivers 44100 Hz. The input already has
// that rate, so nothing is resampled and the samples can be compared exactly, without a tolerance.
TEST(SdlWav, RoundTripsMonoAndStereo) {
    for (int ch : {1, 2}) {
        const SoundClip in = sampleClip(ch, 44100);
        std::string error;
        const auto out = decoder.decode(test::wavOf(in), "back", error);
        ASSERT_TRUE(out) << error;
        EXPECT_EQ(out->name, "back");
        EXPECT_EQ(out->channels, ch);
        EXPECT_EQ(out->sampleRate, 44100);
        EXPECT_EQ(out->samples, in.samples);
    }
}

TEST(SdlWav, ResamplesToTheMixerRateKeepingPitchAndLevel) {
    // A second of a 1 kHz tone at 22050 Hz, 0.5 of full scale.
    SoundClip in;
    in.sampleRate = 22050;
    for (int i = 0; i < 22050; ++i)
        in.samples.push_back(
            std::int16_t(std::lround(16384 * std::sin(2 * M_PI * 1000 * i / 22050.0))));
    std::string error;
    const auto out = decoder.decode(test::wavOf(in), "r", error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->sampleRate, 44100);
    EXPECT_NEAR(double(out->samples.size()), 44100, 64);
    int crossings = 0, peak = 0;
    // The first and last 1000 samples are left out, because a resampling filter has no neighbours
    // on one side there. That leaves about 42100 samples, and the crossings are divided by their
    // time, not by the full second.
    for (std::size_t i = 1000; i + 1000 < out->samples.size(); ++i) {
        // A sign change in either direction counts, so a cycle gives two: 1 kHz is 2000 crossings
        // a second.
        crossings += (out->samples[i - 1] < 0) != (out->samples[i] < 0);
        peak = std::max(peak, std::abs(int(out->samples[i])));
    }
    const double seconds = double(out->samples.size() - 2000) / 44100;
    EXPECT_NEAR(crossings / seconds, 2000, 20);
    EXPECT_NEAR(peak, 16384, 400);
}

TEST(SdlWav, ReadsTheSampleFormatsAndMixesManyChannelsDownToTwo) {
    struct Case {
        const char* label;
        int format, channels, bits;
        std::string data;
        int outChannels;
        std::vector<std::int16_t> first;  // the first samples read
    };
    float half = 0.5f, quarter = -0.25f;
    std::string floats(8, '\0');
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &quarter, 4);
    // The expected values are the input scaled to sixteen bits. Eight-bit WAV samples are unsigned
    // around 0x80, so 0x80 gives 0, 0xFF gives 127 << 8 = 32512 and 0x00 gives -32768. The 24-bit
    // bytes are little-endian 0x123456, whose upper sixteen bits are 0x1234. Float 0.5 gives 0.5 *
    // 32768 = 16384.
    const Case cases[] = {
        {"eight bit",
         1,
         1,
         8,
         std::string{char(0x80), char(0xFF), char(0x00)},
         1,
         {0, 127 << 8, -32768}},
        // Twenty-four bits: nothing but the low byte is lost.
        {"twenty-four bit", 1, 1, 24, std::string{char(0x56), char(0x34), char(0x12)}, 1, {0x1234}},
        {"float", 3, 1, 32, floats, 1, {16384, -8192}},
        {"four channels", 1, 4, 16, std::string(8 * 10, '\0'), 2, {0, 0}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto out =
            decoder.decode(test::wavBytes(c.format, c.channels, 44100, c.bits, c.data), "f", error);
        ASSERT_TRUE(out) << c.label << ": " << error;
        EXPECT_EQ(out->channels, c.outChannels) << c.label;
        ASSERT_GE(out->samples.size(), c.first.size()) << c.label;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_NEAR(out->samples[i], c.first[i], 1) << c.label << " sample " << i;
    }
}

TEST(SdlWav, FilesItCannotReadSayWhy) {
    const std::string pcm(8, '\0');
    struct Case {
        const char* label;
        std::string bytes;
        const char* reason;
    };
    // Four 16-bit samples at 384000 Hz shrink to 4 * 44100 / 384000, about 0.46 of a sample. The
    // long clip has 660000 one-byte samples at 1000 Hz, which is 660 s and past the 600 s limit.
    const Case cases[] = {
        {"empty", "", "not a WAV file"},
        {"other format", "RIFF\x04\0\0\0AVI ", "not a WAV file"},
        {"no channels", test::wavBytes(1, 0, 44100, 16, pcm), "not a WAV file"},
        {"twelve bits", test::wavBytes(1, 1, 44100, 12, pcm), "not a WAV file"},
        {"zero rate", test::wavBytes(1, 1, 0, 16, pcm), "not a WAV file"},
        {"no fmt", test::wavBytes(1, 1, 44100, 16, pcm, false), "not a WAV file"},
        {"no data", test::wavBytes(1, 1, 44100, 16, pcm).substr(0, 48), "not a WAV file"},
        {"no samples in the data", test::wavBytes(1, 1, 44100, 16, ""), "no samples"},
        {"a rate no recording has", test::wavBytes(1, 4, 90352708, 16, std::string(64, '\0')),
         "sample rate 90352708 Hz"},
        {"less than a sample at the mixer's rate",
         test::wavBytes(1, 1, 384000, 16, std::string(8, '\x01')), "shorter than one sample"},
        {"eleven minutes at the lowest rate",
         test::wavBytes(1, 1, 1000, 8, std::string(660000, '\x80')), "longer than 600 seconds"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decoder.decode(c.bytes, "x", error)) << c.label;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
    }
}

TEST(SdlWav, ChunkSizesPastTheEndOfTheFileReadWhatIsThere) {
    // Four gigabytes declared, a hundred bytes there: the size a streamed
    // file leaves open, or a hostile one that would have SDL allocate it.
    for (int format : {1, 6}) {
        // Format 6 is A-law with one byte a sample, format 1 is PCM with two here, so the same 100
        // bytes make 100 or 50 samples.
        std::string bytes =
            test::wavBytes(format, 1, 8000, format == 1 ? 16 : 8, std::string(100, '\x10'));
        // A chunk's size field follows the four letters of its name; the size of the whole file
        // sits at offset 4.
        bytes.replace(bytes.find("data") + 4, 4, test::le32(0xFF000064));
        bytes.replace(4, 4, test::le32(0xFFFFFFF0));
        std::string error;
        // Asking for 8000 Hz, the file's own rate, keeps resampling out of the sample count.
        const auto c = decoder.decode(bytes, "open", error, 8000);
        ASSERT_TRUE(c) << format << ": " << error;
        EXPECT_EQ(c->samples.size(), format == 1 ? 50u : 100u) << format;
    }
}

TEST(SdlWav, DataShorterThanDeclaredKeepsTheWholeFramesThere) {
    // A stereo 16-bit frame takes 4 bytes. Of the 400 bytes 299 are left, which is 74 whole frames
    // and 3 bytes over, so 74 * 2 = 148 samples are expected.
    std::string bytes = test::wavBytes(1, 2, 44100, 16, std::string(400, '\x01'));
    bytes.resize(bytes.size() - 101);  // a frame and a quarter short
    std::string error;
    const auto c = decoder.decode(bytes, "t", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->samples.size(), 148u);
}

}  // namespace
}  // namespace corvana
