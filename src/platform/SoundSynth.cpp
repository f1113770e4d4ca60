#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace corvana {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooths the jump of a square or saw wave at a phase wrap (PolyBLEP), so the
// high notes do not alias into a harsh buzz.
double polyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

// Unity below the knee, then bends smoothly toward full scale.
double softClip(double x) {
    constexpr double knee = 0.7;
    double a = std::fabs(x);
    if (a <= knee) return x;
    double bent = knee + (1.0 - knee) * std::tanh((a - knee) / (1.0 - knee));
    return x < 0 ? -bent : bent;
}

struct Oscillator {
    Wave wave;
    double phase = 0;  // 0..1
    std::uint32_t noiseState;
    double noiseValue = 0;

    Oscillator(Wave w, std::uint32_t seed) : wave(w), noiseState(seed ? seed : 1) {}

    double nextNoise() {
        // xorshift32: fixed seed, same noise every render
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        return double(noiseState) / 2147483648.0 - 1.0;
    }

    double sample(double dt) {
        double v = 0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(2 * kPi * phase);
                break;
            case Wave::Square:
                v = phase < 0.5 ? 1.0 : -1.0;
                v += polyBlep(phase, dt);
                v -= polyBlep(std::fmod(phase + 0.5, 1.0), dt);
                break;
            case Wave::Triangle:
                v = 1.0 - 4.0 * std::fabs(phase - 0.5);
                break;
            case Wave::Saw:
                v = 2.0 * phase - 1.0;
                v -= polyBlep(phase, dt);
                break;
            case Wave::Noise:
                v = noiseValue;
                break;
        }
        double next = phase + dt;
        // Pitched noise: a new random value every half cycle of the note.
        if (wave == Wave::Noise && (next >= 1.0 || (phase < 0.5 && next >= 0.5)))
            noiseValue = nextNoise();
        phase = next - std::floor(next);
        return v;
    }
};

// Linear ramps in and out of each note; shortened when the note is too short
// for both, so every note starts and ends at zero.
double envelope(std::size_t i, std::size_t len, double attack, double release) {
    if (len == 0) return 0;
    double a = std::max(1.0, attack), r = std::max(1.0, release);
    if (a + r > double(len)) {
        double k = double(len) / (a + r);
        a *= k;
        r *= k;
    }
    double pos = double(i);
    double e = 1.0;
    if (pos < a) e = pos / a;
    double fromEnd = double(len - 1 - i);
    if (fromEnd < r) e = std::min(e, fromEnd / r);
    return std::clamp(e, 0.0, 1.0);
}

std::size_t msToFrames(double ms) {
    return ms <= 0 ? 0 : std::size_t(std::llround(ms * SoundSynth::kSampleRate / 1000.0));
}

}  // namespace

double SoundRecipe::durationMs() const {
    double total = 0;
    for (const auto& p : parts) {
        double len = std::max(0.0, p.startMs);
        for (const auto& n : p.notes) len += std::max(0.0, n.ms);
        total = std::max(total, len);
    }
    return total;
}

SoundClip SoundSynth::render(const SoundRecipe& recipe, std::string name) {
    SoundClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    std::vector<double> mix(msToFrames(recipe.durationMs()), 0.0);
    std::uint32_t seed = 0x9E3779B9u;
    for (const auto& part : recipe.parts) {
        Oscillator osc(part.wave, seed);
        seed = seed * 1664525u + 1013904223u;
        std::size_t at = msToFrames(part.startMs);
        double attack = part.attackMs * kSampleRate / 1000.0;
        double release = part.releaseMs * kSampleRate / 1000.0;
        for (const auto& note : part.notes) {
            std::size_t len = msToFrames(note.ms);
            if (note.frequency <= 0) {  // a rest
                at += len;
                continue;
            }
            double to = note.toFrequency > 0 ? note.toFrequency : note.frequency;
            for (std::size_t i = 0; i < len && at + i < mix.size(); ++i) {
                double t = len > 1 ? double(i) / double(len - 1) : 0.0;
                // Glide on a logarithmic scale so it sounds even.
                double f = note.frequency * std::pow(to / note.frequency, t);
                double dt = std::min(f / kSampleRate, 0.5);
                mix[at + i] += osc.sample(dt) * part.gain * envelope(i, len, attack, release);
            }
            at += len;
        }
    }
    clip.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        clip.samples[i] = std::int16_t(std::lround(softClip(mix[i]) * 32767.0));
    return clip;
}

SoundClip SoundSynth::silence(std::string name, int ms) {
    SoundClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    clip.samples.assign(msToFrames(ms), 0);
    return clip;
}

}  // namespace corvana
