#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/EventLoop.h"
#include "platform/HttpClient.h"

namespace corvana {

// The system's clock: whole seconds of the time service, counted up once a
// second while synchronised (0 = not synchronised), and the block fields the
// service sends along. One instance per process, behind sharedInstance().
//
// Creation: the constructor is private, so code outside the class cannot make
// a clock at all; sharedInstance() is the only path. The constructor also
// checks at run time that it is being called by sharedInstance() for the
// first clock; any other call writes "Incorrect singletone SyncTimer
// initializing. Use sharedInstance." to the debug output and throws
// std::logic_error("Incorrect singletone SyncTimer initializing").
//
// The clock lives to the end of the process and is never destroyed there
// (its timers belong to the event loop, which may be gone by then).
class SyncTimer {
public:
    static SyncTimer& sharedInstance();
    // True once sharedInstance() has created the clock (no side effects).
    static bool exists();

    // Identity sent with each request; start-up sets them before first use.
    static std::string appName;   // "corvana"
    static std::string version;   // "" until start-up sets it
    static std::string platform;  // "" until start-up sets it

    // Where the time service lives: scheme, host, port and path prefix;
    // "time.php" is appended (a missing final "/" is added).
    static constexpr std::string_view kDefaultEndpoint = "http://127.0.0.1:8765/";
    static constexpr const char* kEndpointEnvironment = "CORVANA_TIME_SERVICE";
    static std::string endpoint;
    // The endpoint to use: the command-line option when given and not empty,
    // else the environment value when set and not empty, else the default.
    static std::string chooseEndpoint(const char* option, const char* environment);

    // Delay of the next attempt while not synchronised, and after a success
    // (or a failure while synchronised).
    static constexpr TimeMs shortSyncTimeoutDelay = 20000;
    static constexpr TimeMs longSyncTimeoutDelay = 300000;
    static constexpr TimeMs kTickMs = 1000;

    double time = 0;
    std::function<void()> onTick = [] {};
    std::string blockingURL;
    std::string blockingMessage =
        "SORRY! This app is no longer supported. \r\nPlease visit our new application!";
    std::string blockingButton = "VISIT";

    // The application came to the front: drop the time, synchronise at once.
    void onActivate();

    // The request URL for the current settings, device language and time.
    std::string requestUrl() const;

    // Block texts are cleaned as blocktext (account/BlockText.h) says.
    // Query value encoding: unreserved characters stay, every other byte is %XX.
    static std::string urlEncode(std::string_view value);

    // Tests only: forgets the clock (its timers and requests are cancelled
    // while the platform that started them is still installed), so the next
    // sharedInstance() starts a fresh one.
    static void resetForTests();

    ~SyncTimer();
    SyncTimer(const SyncTimer&) = delete;
    SyncTimer& operator=(const SyncTimer&) = delete;

private:
    SyncTimer();
    void sync();
    void tick();
    void onResponse(const std::string& body);
    void onFailure(const std::string& error);
    void scheduleNext(TimeMs delayMs);

    EventLoop* loop_ = nullptr;
    HttpClient* http_ = nullptr;
    TimerId tickTimer_ = 0;
    TimerId syncTimer_ = 0;
    std::set<RequestId> requests_;

    static SyncTimer* instance_;
    static bool creating_;
    friend struct SyncTimerTestAccess;
};

}  // namespace corvana
