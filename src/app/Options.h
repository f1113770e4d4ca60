#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SdlRenderer.h"

namespace corvana::app {

// The sizes `--window` accepts.
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 180;
constexpr int kMaxWindowWidth = 7680;
constexpr int kMaxWindowHeight = 4320;

// The command line of the corvana binary.
struct Options {
    std::string dataDir;   // empty: the XDG data folder
    std::string language;  // empty: from the locale
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    std::string script;  // empty: an interactive run
    std::optional<std::uint64_t> seed;
    std::string assetDir;     // empty: the built-in asset folder
    std::string timeService;  // empty: the environment or the default
    // None: the software renderer headless, else the automatic choice.
    std::optional<RendererChoice> renderer;
    bool help = false;
    bool version = false;
    bool history = false;  // print the stored rounds and meters, then exit
};

// Reads the arguments (without the program name). On a bad command line it
// returns nothing and says why in `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace corvana::app
