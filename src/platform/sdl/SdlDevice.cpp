/*
 * Answers the application's questions about the desktop through SDL, the environment and the file
 * system. The constructor settles the language and data folder once, with explicit values taking
 * precedence over the environment; it does not create the folder, which is left to
 * prepareDataDirectory(). Window sizes are read afresh on each call.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/DebugLog.h"
#include "platform/PrivateFiles.h"

namespace corvana {

SdlDevice::SdlDevice(SDL_Window* window, std::string language, std::string dataDir)
    : window_(window), language_(std::move(language)), dataDir_(std::move(dataDir)) {
    if (language_.empty()) language_ = languageFromEnvironment();
    if (dataDir_.empty())
        dataDir_ = defaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string SdlDevice::languageFromLocale(const char* lcAll, const char* lcMessages,
                                          const char* lang) {
    // The first variable that is set and not empty decides alone: if its value is unusable the
    // result is "en", and the later ones are not consulted.
    const char* chosen = nullptr;
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (v && *v) {
            chosen = v;
            break;
        }
    }
    if (!chosen) return "en";
    std::string value(chosen);
    if (value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) return "en";
    // language[_territory][.codeset][@modifier]
    const std::size_t end = value.find_first_of("_.@");
    // Without a separator the end is npos and the whole value is taken, so "de" and "de_AT@euro"
    // both give "de".
    std::string code = value.substr(0, end);
    if (code.empty() || code.size() > 8 ||
        !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalpha(c); }))
        return "en";
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string SdlDevice::languageFromEnvironment() {
    return languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}

// An empty HOME counts as unset; the last resort is a folder relative to the working directory.
std::string SdlDevice::defaultDataDirectory(const char* xdgDataHome, const char* home) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/corvana";
    if (home && *home) return std::string(home) + "/.local/share/corvana";
    return ".corvana";
}

bool SdlDevice::prepareDataDirectory(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overloads report failures without throwing. An existing folder is accepted at
    // once, so its permissions stay untouched.
    if (fs::is_directory(dataDir_, ec)) return true;
    if (fs::exists(dataDir_, ec)) {
        error = "the data directory " + dataDir_ + " exists but is not a directory";
        return false;
    }
    std::string why;
    if (!privatefiles::createFolder(dataDir_, why)) {
        error = "cannot create the data directory " + dataDir_ + ": " + why;
        return false;
    }
    return true;
}

int SdlDevice::screenWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    // The longer side counts as the width, so a 600 by 900 window reports 900 here and 600 as its
    // height. Without a window both are 0.
    return std::max(w, h);
}

int SdlDevice::screenHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return std::min(w, h);
}

void SdlDevice::setKeepAwake(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlDevice::setActivationHandler(std::function<void()> onActivate) {
    onActivate_ = std::move(onActivate);
}

void SdlDevice::windowActivated() {
    if (onActivate_) onActivate_();
}

bool SdlDevice::isWebLink(const std::string& url) {
    auto starts = [&](const char* prefix) {
        const std::size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // No control characters or blanks: the link goes to another program.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool SdlDevice::openUrl(const std::string& url) {
    if (!isWebLink(url)) {
        // The logged link is cut to 200 bytes, so a huge one cannot flood the log.
        debug::line("SdlDevice->openUrl: refused, not an http or https link: " +
                    url.substr(0, 200));
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        debug::line(std::string("SdlDevice->openUrl: the browser could not be started: ") +
                    SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace corvana
