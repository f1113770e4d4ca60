#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Device.h"

struct SDL_Window;

namespace corvana {

// The device as the desktop gives it: the language of the command line or
// the locale, the window's size (always landscape), the screen saver held
// off, an activation notice when the window gets the focus back or is
// restored, a private data folder and the system's browser for web links.
class SdlDevice : public Device {
public:
    // language: --lang, else empty (the locale decides). dataDir: --data-dir,
    // else empty (the XDG data folder).
    SdlDevice(SDL_Window* window, std::string language, std::string dataDir);

    // Creates the data folder when missing, readable by the player alone
    // (0700; a folder already there is left as it is); false (and `error`
    // says why) when it cannot be made or is not a folder.
    bool prepareDataDirectory(std::string& error);

    std::string languageCode() const override { return language_; }
    int screenWidth() const override;
    int screenHeight() const override;
    void setKeepAwake(bool on) override;
    void setActivationHandler(std::function<void()> onActivate) override;
    std::string dataDirectory() const override { return dataDir_; }
    bool openUrl(const std::string& url) override;

    // The application loop tells the device what the window did.
    void windowActivated();

    // "de_DE.UTF-8" gives "de"; "C", "POSIX" and empty give "en". The first
    // of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
    static std::string languageFromLocale(const char* lcAll, const char* lcMessages,
                                          const char* lang);
    static std::string languageFromEnvironment();
    // $XDG_DATA_HOME/corvana, else $HOME/.local/share/corvana.
    static std::string defaultDataDirectory(const char* xdgDataHome, const char* home);
    // Only http and https links go to the browser.
    static bool isWebLink(const std::string& url);

private:
    SDL_Window* window_;
    std::string language_;
    std::string dataDir_;
    std::function<void()> onActivate_;
};

}  // namespace corvana
