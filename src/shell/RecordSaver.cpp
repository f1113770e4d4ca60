/*
 * Hands each record to the PropertiesHolder store and derives Stored or Failing from the result
 * and failure events the store sends back for its key. A failure arms a one-shot timer that saves
 * the latest record again, and a further failure event arms the next one. The cycle ends when a
 * result equal to latest_ arrives.
 */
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
    PropertiesHolder& store = PropertiesHolder::instance();
    // Results come in the order the writes were issued and carry their own
    // record, so the state follows the latest one.
    writeListener_ =
        store.addEventListener(PropertiesEvent::WRITE_RESULT, [this](PropertiesEvent& event) {
            // Events for other keys are ignored, and so is a result that carries no value.
            if (event.data.name == kKey && event.data.value) written(*event.data.value);
        });
    failureListener_ =
        store.addEventListener(PropertiesEvent::FAILURE, [this](PropertiesEvent& event) {
            if (event.data.name == kKey) failedOnce(event.data.error);
        });
}

RecordSaver::~RecordSaver() {
    // The timer and both listeners capture this, so all three are withdrawn before the members go.
    cancelRetry();
    PropertiesHolder& store = PropertiesHolder::instance();
    store.removeEventListener(writeListener_);
    store.removeEventListener(failureListener_);
}

void RecordSaver::save(const std::string& record) {
    // Set before the store is called, so a result delivered inside setValue is already compared
    // with this record.
    latest_ = record;
    PropertiesHolder::instance().setValue(kKey, record);
}

void RecordSaver::written(const std::string& record) {
    // An older record reaching the disk says nothing about the latest one.
    if (record != latest_ || state_ == State::Stored) return;
    cancelRetry();
    debug::line("RecordSaver: the account is saved again after " + std::to_string(retries_) +
                " attempts");
    state_ = State::Stored;
    retries_ = 0;
    if (onChange_) onChange_(state_);
}

void RecordSaver::failedOnce(const std::string& error) {
    if (state_ == State::Failing) {
        // A failure while Failing is not reported again; it only arms a timer if none is pending,
        // so several failures within one wait lead to a single retry.
        if (retryTimer_ == 0) scheduleRetry();
        return;
    }
    debug::line("RecordSaver: the account cannot be saved (" + error + "); play stops and the " +
                "record is written again every " + std::to_string(kRetryMs) + " ms");
    state_ = State::Failing;
    scheduleRetry();
    if (onChange_) onChange_(state_);
}

void RecordSaver::scheduleRetry() {
    EventLoop* loop = Platform::current().loop;
    if (!loop || retryTimer_ != 0) return;
    retryTimer_ = loop->setTimeout(kRetryMs, [this] {
        // Cleared first, because the save below may fail at once and scheduleRetry arms a new
        // timer only when this is 0.
        retryTimer_ = 0;
        if (state_ != State::Failing) return;
        ++retries_;
        save(latest_);
    });
}

void RecordSaver::cancelRetry() {
    if (retryTimer_ == 0) return;
    if (EventLoop* loop = Platform::current().loop) loop->cancel(retryTimer_);
    retryTimer_ = 0;
}

}  // namespace corvana
