#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace corvana {

// What a one-shot sound's completion handler receives when the sound played
// to its end; handlers get nullptr instead when the sound was completed by
// removeSimpleSounds().
struct SoundEvent {
    std::uint32_t id = 0;
    std::string asset;
};

// Plays the system's sounds and keeps track of them, so a page can silence
// what it started and the loader can remove every sound of a page. One-shot
// sounds remove themselves when they end; background sounds loop until they
// are removed. Ids of each kind count up on their own and are never reused.
class SoundManager {
public:
    SoundManager() = delete;

    static std::uint32_t initSimpleSound(const std::string& asset, std::int64_t startMs = 0,
                                         std::function<void(const SoundEvent*)> onComplete = {});
    static std::uint32_t initBackgroundSound(const std::string& asset, std::int64_t startMs = 0);

    static void stopSimpleSound(std::uint32_t id);
    static void playSimpleSound(std::uint32_t id, std::int64_t pos = -1);
    static void removeSimpleSound(std::uint32_t id);
    static void stopBackgroundSound(std::uint32_t id);
    static void playBackgroundSound(std::uint32_t id, std::int64_t pos = -1);
    static void removeBackgroundSound(std::uint32_t id);

    static void stopSimpleSounds();
    static void stopBackgroundSounds();
    static void stopAllSounds();
    static void playSimpleSounds();
    static void playBackgroundSounds();
    static void playAllSounds();
    static void removeSimpleSounds();
    static void removeBackgroundSounds();
    static void removeAllSounds();
    // Stops and unregisters every sound without calling any handler (what a
    // page's completion handlers start while the page is unloaded).
    static void discardAllSounds();
    // Stops the sounds that are playing and keeps them in mind; the release
    // plays exactly those on from where they stopped (sounds the page had
    // stopped stay stopped; removed ones are skipped). Holding twice keeps
    // the first set.
    static void holdPlayingSounds();
    static void releaseHeldSounds();

    // --- read access (tests, diagnostics)
    static bool hasSimpleSound(std::uint32_t id);
    static bool hasBackgroundSound(std::uint32_t id);
    static std::size_t simpleSoundCount();
    static std::size_t backgroundSoundCount();
};

}  // namespace corvana
