#pragma once

#include <cstdint>

namespace corvana {

class Mixer;

// The SDL audio device (44100 Hz, 16-bit, stereo), pulling PCM from the
// mixer in SDL's audio callback. Without a device (headless, no sound card)
// open() says so in one debug line and returns false; the mixer keeps timing
// its voices, so the game behaves the same without output.
class SdlAudioDevice {
public:
    explicit SdlAudioDevice(Mixer& mixer);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open();
    void close();
    bool isOpen() const { return device_ != 0; }

private:
    static void callback(void* self, std::uint8_t* stream, int len);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    int channels_ = 2;
    bool initedSubsystem_ = false;
};

}  // namespace corvana
