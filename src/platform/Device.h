#pragma once

#include <functional>
#include <string>

namespace corvana {

// What the system asks of the device itself.
class Device {
public:
    virtual ~Device() = default;
    virtual std::string languageCode() const = 0;  // "de", "ru", "en", ...
    virtual int screenWidth() const = 0;           // full-screen size in pixels
    virtual int screenHeight() const = 0;
    virtual void setKeepAwake(bool on) = 0;
    // Called each time the application becomes active again (one handler).
    virtual void setActivationHandler(std::function<void()> onActivate) = 0;
    virtual std::string dataDirectory() const = 0;  // private data, exists
    // Opens an http or https link in the browser; any other scheme is refused
    // with a debug line and false.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace corvana
