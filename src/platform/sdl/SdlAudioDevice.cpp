/*
 * Connects the mixer to an SDL audio device. open() starts the audio subsystem if needed, opens
 * the device and unpauses it; SDL then calls callback() from its own audio thread for each block
 * of samples. close() undoes this in reverse order and may be called repeatedly.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/DebugLog.h"
#include "platform/Mixer.h"

namespace corvana {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            debug::line(std::string("SdlAudioDevice->open: no audio (") + SDL_GetError() +
                        "); sounds keep their timing without output");
            return false;
        }
        // Only a subsystem started here is shut down here; one that was already running is left
        // alone.
        initedSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        debug::line(std::string("SdlAudioDevice->open: no audio device (") + SDL_GetError() +
                    "); sounds keep their timing without output");
        if (initedSubsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            initedSubsystem_ = false;
        }
        return false;
    }
    device_ = id;
    channels_ = have.channels;
    // SDL opens devices paused. Playback starts last because the callback reads channels_, which
    // must be set by then.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        device_ = 0;
    }
    if (initedSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedSubsystem_ = false;
    }
}

void SdlAudioDevice::callback(void* self, std::uint8_t* stream, int len) {
    auto* dev = static_cast<SdlAudioDevice*>(self);
    // Converts bytes to frames, one sample per channel: 4096 bytes / 2 bytes per sample / 2
    // channels = 1024 frames.
    int frames = len / int(sizeof(std::int16_t)) / dev->channels_;
    dev->mixer_.renderInto(reinterpret_cast<std::int16_t*>(stream), frames, dev->channels_);
}

}  // namespace corvana
