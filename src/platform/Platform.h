#pragma once

namespace corvana {

class EventLoop;
class RandomSource;
class AudioBackend;
class HttpClient;
class LocalNotifications;
class Device;
class KeyValueDatabase;
class AssetRegistry;
class Stage;
class SoundSwitch;

// The device services the system's code uses. The application (or a test
// fixture) fills one in at start and installs it; the system's static
// services (Common, SoundManager, PropertiesHolder, SyncTimer, ...) reach the
// device only through it. Every pointer is set before the system starts.
struct Platform {
    EventLoop* loop = nullptr;
    RandomSource* random = nullptr;
    AudioBackend* audio = nullptr;
    HttpClient* http = nullptr;
    LocalNotifications* notifications = nullptr;
    Device* device = nullptr;
    KeyValueDatabase* database = nullptr;
    AssetRegistry* assets = nullptr;
    Stage* stage = nullptr;
    // The player's sound switch; none where a run offers no switch (then the host
    // shows no speaker button).
    SoundSwitch* sound = nullptr;

    static Platform& current();
    static void install(const Platform& platform);
};

}  // namespace corvana
