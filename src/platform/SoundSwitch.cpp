/*
 * Holds one choice, sound on or muted, in memory, in a JSON settings file and in the audio
 * backend. The constructor reads the file once; from then on remembered_ is the working copy, and
 * an accepted toggle passes it to the backend first and to the file second. The run's override is
 * laid over remembered_ when the sound is asked for, so it is not written to the file.
 */
#include "platform/SoundSwitch.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/AudioBackend.h"
#include "platform/BoundedFile.h"
#include "platform/DebugLog.h"
#include "platform/SettingsFile.h"

namespace corvana {

namespace {

using nlohmann::json;

constexpr const char* kFileName = "sound.json";
constexpr const char* kOn = "on";
constexpr const char* kMuted = "muted";

}  // namespace

SoundSwitch::SoundSwitch(AudioBackend& audio, std::string settingsFile, RunOverride override)
    : audio_(audio), settingsFile_(std::move(settingsFile)), override_(override) {
    // Read even when the run is held muted; settingsFile_ must be set by then, which the
    // initializer list ensures.
    remembered_ = read();
    // Goes through sound() and not remembered_, so the override wins over a stored "on".
    audio_.setMuted(sound() == Sound::Muted);
}

std::string SoundSwitch::settingsFileIn(const std::string& dataDirectory) {
    return (std::filesystem::path(dataDirectory) / kFileName).string();
}

SoundSwitch::Sound SoundSwitch::sound() const {
    return override_ == RunOverride::Muted ? Sound::Muted : remembered_;
}

SoundSwitch::Toggle SoundSwitch::toggle() {
    if (override_ == RunOverride::Muted) {
        debug::line("SoundSwitch: the sound stays off for this run (--mute)");
        return Toggle::HeldByRun;
    }
    remembered_ = remembered_ == Sound::On ? Sound::Muted : Sound::On;
    audio_.setMuted(remembered_ == Sound::Muted);
    write();
    return Toggle::Changed;
}

SoundSwitch::Sound SoundSwitch::read() const {
    const SettingsFile::Contents file = SettingsFile(settingsFile_).read();
    if (file.found == SettingsFile::Found::Missing) return Sound::On;  // first run
    // Reading leaves a damaged file as it is; the next accepted toggle goes from On to Muted and
    // replaces it.
    const auto damaged = [this](const std::string& why) {
        debug::line("SoundSwitch: the sound setting " + settingsFile_ + " " + why +
                    "; the sound is on");
        return Sound::On;
    };
    if (file.found == SettingsFile::Found::Unusable) return damaged(file.why);
    const json doc = boundedfile::parse(file.text, 4);
    // Only an object has members to find: for an array or a bare number, end() stands in and the
    // text counts as damaged.
    const auto sound = doc.is_object() ? doc.find("sound") : doc.end();
    if (doc.is_object() && sound != doc.end() && sound->is_string()) {
        if (*sound == kOn) return Sound::On;
        if (*sound == kMuted) return Sound::Muted;
    }
    return damaged("is damaged (want {\"sound\": \"on\"} or {\"sound\": \"muted\"})");
}

void SoundSwitch::write() const {
    const std::string text =
        json{{"sound", remembered_ == Sound::Muted ? kMuted : kOn}}.dump() + "\n";
    const std::string why = SettingsFile(settingsFile_).write(text);
    if (!why.empty())
        debug::line("SoundSwitch: cannot save the sound setting to " + settingsFile_ + ": " + why +
                    "; it holds for this run only");
}

}  // namespace corvana
