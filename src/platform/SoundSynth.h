#pragma once

#include <string>
#include <vector>

#include "platform/AudioBackend.h"

namespace corvana {

// A sound recipe: parts of notes on simple waves, mixed. Recipes come from
// the files under assets/sounds (see ManifestLoader).
enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct SoundNote {
    double frequency = 0;    // Hz; 0 is a rest
    double toFrequency = 0;  // glide target over the note; 0: no glide
    double ms = 0;
};

struct SoundPart {
    Wave wave = Wave::Sine;
    std::vector<SoundNote> notes;
    double gain = 0.3;
    double attackMs = 4;    // per note, so note boundaries never click
    double releaseMs = 30;  // per note
    double startMs = 0;     // offset of the part in the sound
};

struct SoundRecipe {
    std::vector<SoundPart> parts;
    double durationMs() const;
};

// Recipe -> 16-bit mono PCM at 44100 Hz. Deterministic: the same recipe gives
// the same samples every time (noise comes from a fixed seed per part).
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;
    static SoundClip render(const SoundRecipe& recipe, std::string name);
    // A silent clip (unknown sounds play this).
    static SoundClip silence(std::string name, int ms);
};

}  // namespace corvana
