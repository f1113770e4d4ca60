#pragma once

#include <cstddef>
#include <string>

namespace corvana {

class AudioBackend;

// The player's sound switch: mutes or unmutes all the audio at once (what is
// playing too) and remembers the choice in a small settings file of its own in
// the data folder, apart from the terminal record. A run started muted by its
// command line stays muted and leaves the remembered choice as it was.
class SoundSwitch {
public:
    enum class Sound { On, Muted };
    // Whether the command line holds the sound off for this run.
    enum class RunOverride { None, Muted };
    enum class Toggle { Changed, HeldByRun };

    // Reads the remembered choice from `settingsFile` (a missing file is sound on; an
    // unreadable or damaged one is sound on with a debug line) and applies it, or the
    // run's override, to `audio`, which must outlive the switch.
    SoundSwitch(AudioBackend& audio, std::string settingsFile, RunOverride override);

    // The settings file's place in a data folder.
    static std::string settingsFileIn(const std::string& dataDirectory);

    // What the player hears now.
    Sound sound() const;
    // Flips the sound and remembers it; a failing write is a debug line and the
    // sound changes all the same. Held by the run's override, nothing changes.
    Toggle toggle();

private:
    Sound read() const;
    void write() const;

    AudioBackend& audio_;
    std::string settingsFile_;
    RunOverride override_;
    Sound remembered_ = Sound::On;
};

}  // namespace corvana
