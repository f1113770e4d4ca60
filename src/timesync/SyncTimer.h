#pragma once

#include <functional>
#include <string>

#include "platform/EventLoop.h"

namespace corvana {

// The system's clock: whole seconds of the time service, counted up once a
// second while synchronised (0 = not synchronised), and the block fields the
// service sends along. One instance per process, behind sharedInstance().
class SyncTimer {
public:
    static SyncTimer& sharedInstance();
    // True once sharedInstance() has created the clock (no side effects).
    static bool exists();

    // Identity sent with each request; start-up sets them before first use.
    static std::string appName;
    static std::string version;
    static std::string platform;

    double time = 0;
    std::function<void()> onTick = [] {};
    std::string blockingURL;
    std::string blockingMessage;
    std::string blockingButton;

    void onActivate();

    ~SyncTimer();

private:
    SyncTimer();
    void sync();
    void tick();
    TimerId tickTimer_ = 0;
    TimerId syncTimer_ = 0;
};

}  // namespace corvana
