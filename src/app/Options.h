#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/WindowPlacement.h"
#include "platform/sdl/SdlRenderer.h"

namespace corvana::app {

// The sizes `--window` accepts.
constexpr int kMinWindowWidth = WindowMemory::kMinWidth;
constexpr int kMinWindowHeight = WindowMemory::kMinHeight;
constexpr int kMaxWindowWidth = 7680;
constexpr int kMaxWindowHeight = 4320;

// The command line of the corvana binary.
struct Options {
    std::string dataDir;   // empty: the XDG data folder
    std::string language;  // empty: from the locale
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;  // --window: the remembered size and place are not used
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    std::string script;  // empty: an interactive run
    std::optional<std::uint64_t> seed;
    std::string assetDir;     // empty: the built-in asset folder
    std::string timeService;  // empty: the environment or the default
    // None: the software renderer headless, else the automatic choice.
    std::optional<RendererChoice> renderer;
    bool history = false;  // print the stored rounds and meters, then exit
};

// Reads the arguments into `options`. Nothing when the game goes on; else
// the status to exit with: 0 after --help or --version (printed), 2 after a
// command line that cannot be used (why, and the usage, on standard error).
std::optional<int> readCommandLine(int argc, const char* const* argv, Options& options);

}  // namespace corvana::app
