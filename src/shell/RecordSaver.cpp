#include "shell/RecordSaver.h"

#include <utility>

#include "platform/DebugLog.h"
#include "platform/Platform.h"
#include "shell/CorvanaSM.h"

namespace corvana {

namespace {

constexpr const char* kKey = CorvanaSM::TERMINAL_DATA_KEY;

}  // namespace

RecordSaver::RecordSaver(std::function<void(State)> onChange) : onChange_(std::move(onChange)) {
    failureListener_ = PropertiesHolder::instance().addEventListener(
        PropertiesEvent::FAILURE, [this](PropertiesEvent& event) { failedOnce(event.data.error); });
}

RecordSaver::~RecordSaver() {
    cancelRetry();
    PropertiesHolder::instance().removeEventListener(failureListener_);
}

void RecordSaver::save(const std::string& record) {
    PropertiesHolder::instance().setValue(kKey, record);
}

void RecordSaver::storedAgain() {
    if (state_ == State::Stored) return;
    cancelRetry();
    debug::line("RecordSaver: the account is saved again after " + std::to_string(retries_) +
                " attempts");
    state_ = State::Stored;
    retries_ = 0;
    if (onChange_) onChange_(state_);
}

void RecordSaver::failedOnce(const std::string& error) {
    if (state_ == State::Failing) {
        if (retryTimer_ == 0) scheduleRetry();
        return;
    }
    debug::line("RecordSaver: the account cannot be saved (" + error + "); play stops and the " +
                "store writes it again every " + std::to_string(kRetryMs) + " ms");
    state_ = State::Failing;
    scheduleRetry();
    // Once nothing asked for waits any more, what the player sees is stored.
    PropertiesHolder::instance().whenStored(life_.guard([this] { storedAgain(); }));
    if (onChange_) onChange_(state_);
}

void RecordSaver::scheduleRetry() {
    EventLoop* loop = Platform::current().loop;
    if (!loop || retryTimer_ != 0) return;
    retryTimer_ = loop->setTimeout(kRetryMs, [this] {
        retryTimer_ = 0;
        if (state_ != State::Failing) return;
        ++retries_;
        PropertiesHolder::instance().retryUnsaved();
    });
}

void RecordSaver::cancelRetry() {
    if (retryTimer_ == 0) return;
    if (EventLoop* loop = Platform::current().loop) loop->cancel(retryTimer_);
    retryTimer_ = 0;
}

}  // namespace corvana
