#include "shell/Log.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string_view>

#include "platform/DebugLog.h"
#include "platform/EventLoop.h"
#include "platform/Platform.h"

namespace corvana {

namespace {

// Sources whose trace lines are not written. The empty name silences
// messages that begin with "->".
constexpr std::array<std::string_view, 6> kFilteredSources{
    "GameClient", "PageLoader", "InputInterface", "Common", "Terminal", ""};

// Wall-clock milliseconds: the loop's clock when there is one (scripted runs
// keep their virtual time), else the system's.
std::int64_t wallClockMs() {
    if (EventLoop* loop = Platform::current().loop) return loop->wallClockMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

bool Log::filtered(const std::string& message) {
    const auto arrow = message.find("->");
    if (arrow == std::string::npos) return false;  // a single piece is never filtered
    const std::string_view source(message.data(), arrow);
    for (auto name : kFilteredSources)
        if (source == name) return true;
    return false;
}

std::string Log::format(int hours, int minutes, int seconds, int millis,
                        const std::string& message) {
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds) +
           "." + std::to_string(millis) + "\t" + message;
}

void Log::write(const std::string& message) {
    if (filtered(message)) return;
    const std::int64_t ms = wallClockMs();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    debug::line(
        format(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms % 1000), message));
}

}  // namespace corvana
