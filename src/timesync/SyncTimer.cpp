/*
 * Keeps a clock in seconds that is set by a time server and moved on locally between answers.
 * sharedInstance creates the one object, starts the tick interval and sends the first request. The
 * outcome of a sync goes to onResponse or onFailure, and both book the next sync, so the attempts
 * go on by themselves. A time of 0 stands for no time known: tick then does nothing and a failure
 * picks the short delay.
 */
#include "timesync/SyncTimer.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "account/BlockText.h"
#include "platform/DebugLog.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "timesync/TimeAnswer.h"

namespace corvana {

std::string SyncTimer::appName = "corvana";
std::string SyncTimer::version;
std::string SyncTimer::platform;
std::string SyncTimer::endpoint{SyncTimer::kDefaultEndpoint};

SyncTimer* SyncTimer::instance_ = nullptr;
bool SyncTimer::creating_ = false;

std::string SyncTimer::urlEncode(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        // Unsigned, so that bytes above 127 give a valid index into hex. Each byte of a multi-byte
        // character is written by itself, C3 A9 as %C3%A9, and a space becomes %20.
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                                (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' ||
                                b == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        }
    }
    return out;
}

std::string SyncTimer::chooseEndpoint(const char* option, const char* environment) {
    if (option && *option) return option;
    if (environment && *environment) return environment;
    return std::string(kDefaultEndpoint);
}

SyncTimer& SyncTimer::sharedInstance() {
    if (!instance_) {
        creating_ = true;
        try {
            instance_ = new SyncTimer();
        } catch (...) {
            // Cleared on a throw as well, so the constructor's guard shuts again; instance_ is
            // still null, and a later call can try anew.
            creating_ = false;
            throw;
        }
        creating_ = false;
        // Started only once the instance is reachable, so that a response or
        // tick always finds it.
        instance_->tickTimer_ = instance_->loop_->setInterval(kTickMs, [] { instance_->tick(); });
        instance_->sync();
    }
    return *instance_;
}

bool SyncTimer::exists() {
    return instance_ != nullptr;
}

// Only the loop is required. Without an HTTP client the object is still made, and each sync counts
// as a failed attempt.
SyncTimer::SyncTimer() {
    if (!creating_ || instance_) {
        debug::line("Incorrect singletone SyncTimer initializing. Use sharedInstance.");
        throw std::logic_error("Incorrect singletone SyncTimer initializing");
    }
    loop_ = Platform::current().loop;
    http_ = Platform::current().http;
    if (!loop_) throw std::logic_error("SyncTimer needs an event loop");
}

// The callbacks of the timeout and the requests hold this, so they are withdrawn before the object
// goes.
SyncTimer::~SyncTimer() {
    const Platform& p = Platform::current();
    // Only a loop and client that are still installed are known to be alive.
    if (p.loop == loop_) {
        loop_->cancel(tickTimer_);
        loop_->cancel(syncTimer_);
    }
    if (http_ && p.http == http_)
        for (RequestId id : requests_) http_->cancel(id);
}

// appName, version, platform and endpoint are static and keep their values across a reset.
void SyncTimer::resetForTests() {
    delete instance_;
    instance_ = nullptr;
}

std::string SyncTimer::requestUrl() const {
    std::string base = endpoint;
    if (base.empty() || base.back() != '/') base += '/';
    const Device* device = Platform::current().device;
    const std::string language = device ? device->languageCode() : std::string();
    return base + "time.php?language=" + urlEncode(language) + "&app=" + urlEncode(appName) +
           "&platform=" + urlEncode(platform) + "&v=" + urlEncode(version) +
           "&t=" + std::to_string(loop_->wallClockMs());
}

void SyncTimer::tick() {
    if (time == 0) return;
    time += 1;
    // What onTick throws is logged and goes no further, so it cannot reach the event loop; time
    // has already moved on by then.
    try {
        onTick();
    } catch (const std::exception& e) {
        debug::line(std::string("SyncTimer->onTick: ") + e.what());
    } catch (...) {
        debug::line("SyncTimer->onTick: an error of unknown type");
    }
}

void SyncTimer::sync() {
    loop_->cancel(syncTimer_);
    syncTimer_ = 0;
    if (!http_) {
        onFailure("no HTTP client");
        return;
    }
    // get returns the id only after it has been given the callbacks that need it, so they share a
    // cell that is filled in afterwards.
    auto id = std::make_shared<RequestId>(0);
    try {
        *id = http_->get(
            requestUrl(),
            [this, id](const std::string& body) {
                requests_.erase(*id);
                onResponse(body);
            },
            [this, id](const std::string& error, int code) {
                requests_.erase(*id);
                onFailure(error + " (" + std::to_string(code) + ")");
            });
        requests_.insert(*id);
    } catch (const std::exception& e) {
        onFailure(e.what());
    }
}

void SyncTimer::onResponse(const std::string& body) {
    TimeAnswer answer = TimeAnswer::parse(body);
    // The block fields count whether or not the time part can be read.
    if (answer.url) blockingURL = std::move(*answer.url);
    if (answer.message) blockingMessage = std::move(*answer.message);
    if (answer.button) blockingButton = std::move(*answer.button);
    if (!answer.seconds) {
        onFailure("Incorrect time format: " + body);
        return;
    }
    time = static_cast<double>(*answer.seconds);
    scheduleNext(longSyncTimeoutDelay);
}

void SyncTimer::onFailure(const std::string& error) {
    // Never shown to the player; only the next attempt's delay depends on it.
    debug::line("SyncTimer->sync: " +
                blocktext::clean(error, 300, blocktext::LineBreaks::Drop, blocktext::Hash::Keep));
    scheduleNext(time == 0 ? shortSyncTimeoutDelay : longSyncTimeoutDelay);
}

void SyncTimer::scheduleNext(TimeMs delayMs) {
    // One chain of attempts: a response that arrives while another attempt is
    // already scheduled replaces it rather than starting a second chain.
    loop_->cancel(syncTimer_);
    syncTimer_ = loop_->setTimeout(delayMs, [this] {
        syncTimer_ = 0;
        sync();
    });
}

// Drops the time held, so tick stands still until a new answer sets it, and a failure of this
// attempt waits only shortSyncTimeoutDelay.
void SyncTimer::onActivate() {
    time = 0;
    sync();
}

}  // namespace corvana
