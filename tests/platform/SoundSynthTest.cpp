/*
 * Renders short recipes to sample clips and measures the result: pitch by counting zero crossings,
 * level by the peak, timing by which stretches are silent. A recipe is a list of parts that are
 * mixed together, and a part plays its notes one after another from its own start. At 44100 Hz a
 * stretch of 4410 samples is 100 ms, the unit most ranges below are built from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/SoundSynth.h"

namespace corvana {
namespace {

// A recipe with one part and one note. With to left at 0 the pitch stays at f; another value makes
// the note glide from f to it.
SoundRecipe oneNote(Wave wave, double f, double ms, double to = 0, double gain = 0.5) {
    SoundPart p;
    p.wave = wave;
    p.gain = gain;
    p.notes.push_back({f, to, ms});
    return SoundRecipe{{p}};
}

// Upward zero crossings in [from, to): about the frequency times the seconds.
int crossings(const SoundClip& c, std::size_t from, std::size_t to) {
    int n = 0;
    // Starts at 1 at the earliest, because each step looks back at sample i - 1.
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < c.samples.size(); ++i)
        n += c.samples[i - 1] < 0 && c.samples[i] >= 0;
    return n;
}

int peak(const SoundClip& c, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int p = 0;
    for (std::size_t i = from; i < std::min(to, c.samples.size()); ++i)
        p = std::max(p, std::abs(int(c.samples[i])));
    return p;
}

TEST(SoundSynth, EveryWaveHasItsPitchLengthAndLevel) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        SoundClip c = SoundSynth::render(oneNote(w, 441, 1000), "t");
        EXPECT_EQ(c.sampleRate, 44100);
        EXPECT_EQ(c.channels, 1);
        EXPECT_EQ(c.samples.size(), 44100u);
        EXPECT_NEAR(crossings(c, 0, c.samples.size()), 441, 2) << int(w);
        EXPECT_GT(peak(c), 12000) << int(w);
        EXPECT_LT(peak(c), 32767) << int(w);
    }
    SoundClip noise = SoundSynth::render(oneNote(Wave::Noise, 8000, 200), "n");
    EXPECT_GT(peak(noise), 5000);
}

TEST(SoundSynth, SameRecipeSameSamples) {
    SoundRecipe r = oneNote(Wave::Noise, 3000, 300);
    r.parts.push_back(oneNote(Wave::Saw, 220, 300).parts[0]);
    EXPECT_EQ(SoundSynth::render(r, "a").samples, SoundSynth::render(r, "b").samples);
}

TEST(SoundSynth, RestIsSilentAndPartsStartAtTheirOffset) {
    SoundPart p;
    // A note of frequency 0 is a rest. The first part fills 0 to 300 ms and the late one 400 to
    // 450 ms, so the gap from 300 ms must be silent too. The last note should show 880 * 0.05 = 44
    // cycles.
    p.notes = {{440, 0, 100}, {0, 0, 100}, {660, 0, 100}};
    SoundPart late;
    late.startMs = 400;
    late.notes = {{880, 0, 50}};
    SoundClip c = SoundSynth::render(SoundRecipe{{p, late}}, "r");
    EXPECT_EQ(c.durationMs(), 450);
    EXPECT_GT(peak(c, 0, 4410), 1000);
    EXPECT_EQ(peak(c, 4410, 8820), 0);
    EXPECT_GT(peak(c, 8820, 13230), 1000);
    EXPECT_EQ(peak(c, 13230, 17640), 0);
    EXPECT_NEAR(crossings(c, 17640, c.samples.size()), 44, 2);
}

TEST(SoundSynth, GlideMovesThePitch) {
    SoundClip c = SoundSynth::render(oneNote(Wave::Sine, 200, 1000, 800), "g");
    // Over a tenth of a second 21 crossings mean about 210 Hz and 77 about 770 Hz, so the pitch
    // starts near 200 and ends near 800.
    int first = crossings(c, 0, 4410);
    int last = crossings(c, 39690, 44100);
    EXPECT_NEAR(first, 21, 3);
    EXPECT_NEAR(last, 77, 4);
}

TEST(SoundSynth, NotesStartAndEndAtZeroSoNothingClicks) {
    SoundPart p;
    p.wave = Wave::Square;
    p.gain = 0.8;
    p.attackMs = 5;
    p.releaseMs = 5;
    // The last note is 3 ms long, shorter than its 5 ms attack and 5 ms release together, and must
    // still end near zero.
    p.notes = {{300, 0, 80}, {450, 0, 80}, {0, 0, 10}, {600, 0, 3}};
    SoundClip c = SoundSynth::render(SoundRecipe{{p}}, "c");
    const std::size_t note = 3528;  // 80 ms
    for (std::size_t boundary :
         {std::size_t(0), note - 1, note, 2 * note - 1, c.samples.size() - 1})
        EXPECT_LT(std::abs(int(c.samples[boundary])), 200) << boundary;
    // Around a boundary the wave never jumps further than the ramps allow.
    int maxStep = 0;
    // A 300 Hz square flips about every 73 samples and a 450 Hz one every 49, while a 5 ms ramp
    // lasts 220. The 40 samples on each side therefore lie inside the ramps, where the wave is
    // still quiet.
    for (std::size_t i = note - 40; i < note + 40; ++i)
        maxStep = std::max(maxStep, std::abs(c.samples[i + 1] - c.samples[i]));
    EXPECT_LT(maxStep, 2000);
}

TEST(SoundSynth, LoudMixBendsInsteadOfWrapping) {
    SoundRecipe r;
    for (int i = 0; i < 4; ++i) r.parts.push_back(oneNote(Wave::Square, 100, 200, 0, 1.0).parts[0]);
    SoundClip c = SoundSynth::render(r, "loud");
    EXPECT_LE(peak(c), 32767);
    // four in-phase squares at full gain: flat tops near full scale, never negative flips
    std::size_t mid = c.samples.size() / 2;
    // At 100 Hz half a cycle is 220 samples, and mid is sample 4410, ten whole cycles in, so the
    // 200 samples fit in one half. Four times 32767 wrapped to sixteen bits would read -4, far
    // from 30000.
    int positive = 0;
    for (std::size_t i = mid; i < mid + 200; ++i) positive += c.samples[i] > 30000;
    EXPECT_GT(positive, 100);
}

TEST(SoundSynth, SilenceHasItsLength) {
    SoundClip s = SoundSynth::silence("x", 100);
    EXPECT_EQ(s.durationMs(), 100);
    EXPECT_EQ(peak(s), 0);
}

}  // namespace
}  // namespace corvana
