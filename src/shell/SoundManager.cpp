/*
 * Keeps one program-wide registry of one-shot and background sounds, each kind in its own map
 * under its own ids. Starting a sound registers it. A one-shot's end passes through a wrapper that
 * unregisters the sound and then calls the caller's handler. Bulk operations walk a copy of the
 * ids and look each one up again, so handlers may add or remove sounds meanwhile. Holding stops
 * what is playing and stores the ids for the release.
 */
#include "shell/SoundManager.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "shell/BackgroundSound.h"
#include "shell/SimpleSound.h"

namespace corvana {

namespace {

struct Registry {
    std::uint32_t simpleCounter = 0;
    std::uint32_t backgroundCounter = 0;
    std::map<std::uint32_t, std::unique_ptr<SimpleSound>> simple;
    std::map<std::uint32_t, std::unique_ptr<BackgroundSound>> background;
    bool holding = false;
    std::vector<std::uint32_t> heldSimple, heldBackground;
};

// The registry is built on first use, so it does not depend on the order in which static objects
// are initialised.
Registry& registry() {
    static Registry r;
    return r;
}

// Copies the ids in ascending order, so a loop over them stays valid while entries are erased or
// added.
template <typename Map>
std::vector<std::uint32_t> idsOf(const Map& map) {
    std::vector<std::uint32_t> ids;
    ids.reserve(map.size());
    for (const auto& entry : map) ids.push_back(entry.first);
    return ids;
}

// Gives nullptr for an id that is not registered, which turns stop and play calls for a removed
// sound into no-ops.
template <typename Map>
auto* find(Map& map, std::uint32_t id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

// Unregisters first, then stops: the sound is gone before anything it
// triggers can run.
template <typename Map>
void remove(Map& map, std::uint32_t id) {
    const auto it = map.find(id);
    if (it == map.end()) return;
    // The local pointer keeps the sound alive through stop() after its map entry is gone; it is
    // destroyed on return.
    auto sound = std::move(it->second);
    map.erase(it);
    sound->stop();
}

}  // namespace

std::uint32_t SoundManager::initSimpleSound(const std::string& asset, std::int64_t startMs,
                                            std::function<void(const SoundEvent*)> onComplete) {
    Registry& r = registry();
    const std::uint32_t id = ++r.simpleCounter;
    // The sound is unregistered before the caller's handler runs, so the handler no longer finds
    // it and can start another. The removal destroys the SimpleSound that owns this function,
    // which is why callers run it from a copy.
    auto completion = [id, onComplete = std::move(onComplete)](const SoundEvent* event) {
        removeSimpleSound(id);
        if (onComplete) onComplete(event);
    };
    // Registered before it starts, so even an immediate end finds it.
    auto& slot = r.simple[id];
    slot = std::make_unique<SimpleSound>(id, asset, startMs, std::move(completion));
    return id;
}

std::uint32_t SoundManager::initBackgroundSound(const std::string& asset, std::int64_t startMs) {
    Registry& r = registry();
    const std::uint32_t id = ++r.backgroundCounter;
    r.background[id] = std::make_unique<BackgroundSound>(asset, startMs);
    return id;
}

void SoundManager::stopSimpleSound(std::uint32_t id) {
    if (auto* sound = find(registry().simple, id)) sound->stop();
}

// With the default position of -1, a sound already in progress is stopped and started again from
// the point it had reached.
void SoundManager::playSimpleSound(std::uint32_t id, std::int64_t pos) {
    if (auto* sound = find(registry().simple, id)) sound->play(pos);
}

void SoundManager::removeSimpleSound(std::uint32_t id) {
    remove(registry().simple, id);
}

void SoundManager::stopBackgroundSound(std::uint32_t id) {
    if (auto* sound = find(registry().background, id)) sound->stop();
}

void SoundManager::playBackgroundSound(std::uint32_t id, std::int64_t pos) {
    if (auto* sound = find(registry().background, id)) sound->play(pos);
}

void SoundManager::removeBackgroundSound(std::uint32_t id) {
    remove(registry().background, id);
}

void SoundManager::stopSimpleSounds() {
    for (auto id : idsOf(registry().simple)) stopSimpleSound(id);
}

void SoundManager::stopBackgroundSounds() {
    for (auto id : idsOf(registry().background)) stopBackgroundSound(id);
}

void SoundManager::stopAllSounds() {
    stopBackgroundSounds();
    stopSimpleSounds();
}

void SoundManager::playSimpleSounds() {
    // This starts every registered one-shot, including those that were stopped one by one.
    for (auto id : idsOf(registry().simple)) playSimpleSound(id);
}

void SoundManager::playBackgroundSounds() {
    for (auto id : idsOf(registry().background)) playBackgroundSound(id);
}

void SoundManager::playAllSounds() {
    playBackgroundSounds();
    playSimpleSounds();
}

void SoundManager::removeSimpleSounds() {
    // Only the sounds registered when the removal starts are completed; a
    // sound that one of their handlers chains on keeps playing.
    for (auto id : idsOf(registry().simple)) {
        auto* sound = find(registry().simple, id);
        if (!sound) continue;  // an earlier handler removed it
        // Copied because the completion destroys the sound that holds it. The wrapper from
        // initSimpleSound unregisters the sound, then passes the nullptr on to the caller's
        // handler.
        auto completion = sound->onSoundComplete;
        if (completion)
            completion(nullptr);
        else
            removeSimpleSound(id);
    }
}

void SoundManager::removeBackgroundSounds() {
    for (auto id : idsOf(registry().background)) removeBackgroundSound(id);
}

void SoundManager::removeAllSounds() {
    // Background sounds go first, so one that a completion handler starts during the second step
    // stays registered and keeps playing.
    removeBackgroundSounds();
    removeSimpleSounds();
}

void SoundManager::discardAllSounds() {
    for (auto id : idsOf(registry().background)) removeBackgroundSound(id);
    for (auto id : idsOf(registry().simple)) removeSimpleSound(id);
}

bool SoundManager::hasSimpleSound(std::uint32_t id) {
    return registry().simple.count(id) != 0;
}
bool SoundManager::hasBackgroundSound(std::uint32_t id) {
    return registry().background.count(id) != 0;
}
std::size_t SoundManager::simpleSoundCount() {
    return registry().simple.size();
}
std::size_t SoundManager::backgroundSoundCount() {
    return registry().background.size();
}

void SoundManager::holdPlayingSounds() {
    Registry& r = registry();
    if (r.holding) return;
    r.holding = true;
    // The ids are collected before anything is stopped. Only ids are kept, so a sound removed
    // during the hold is not found on release and is skipped.
    for (auto& [id, sound] : r.background)
        if (sound->playing()) r.heldBackground.push_back(id);
    for (auto& [id, sound] : r.simple)
        if (sound->playing()) r.heldSimple.push_back(id);
    for (auto id : r.heldBackground) stopBackgroundSound(id);
    for (auto id : r.heldSimple) stopSimpleSound(id);
}

void SoundManager::releaseHeldSounds() {
    Registry& r = registry();
    if (!r.holding) return;
    // The flag and both lists are reset before any sound starts, so the registry is already ready
    // for a new hold.
    r.holding = false;
    const auto background = std::exchange(r.heldBackground, {});
    const auto simple = std::exchange(r.heldSimple, {});
    for (auto id : background) playBackgroundSound(id);
    // No position is given, so -1 applies: a one-shot held at 1200 ms goes on from 1200 ms.
    for (auto id : simple) playSimpleSound(id);
}

}  // namespace corvana
