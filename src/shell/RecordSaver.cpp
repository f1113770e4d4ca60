/*
 * Saves the terminal record through the shared PropertiesHolder and tracks whether the store has
 * managed to write it. A failure event moves the state to Failing and arms a one-shot timer; the
 * timer asks for another write, and a further failure event arms it again. The whenStored callback
 * ends this cycle and returns the state to Stored. Separately, finishBeforeExit blocks the calling
 * thread at quit until nothing is unsaved or its attempts run out.
 */
#include "shell/RecordSaver.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "history/RoundLog.h"
#include "platform/DebugLog.h"
#include "platform/Platform.h"
#include "shell/CorvanaSM.h"

namespace corvana {

namespace {

constexpr const char* kKey = CorvanaSM::TERMINAL_DATA_KEY;

}  // namespace

RecordSaver::RecordSaver(std::function<void(State)> onChange) : onChange_(std::move(onChange)) {
    // No check of which name failed: any failure event from the store counts, so a history row
    // that cannot be written also leads to Failing.
    failureListener_ = PropertiesHolder::instance().addEventListener(
        PropertiesEvent::FAILURE, [this](PropertiesEvent& event) { failedOnce(event.data.error); });
}

RecordSaver::~RecordSaver() {
    // The timer's handler holds a bare this, so it must be cancelled before the object goes.
    cancelRetry();
    PropertiesHolder::instance().removeEventListener(failureListener_);
}

void RecordSaver::save(const std::string& record) {
    PropertiesHolder::instance().setValue(kKey, record);
}

// Checks once at the start and once after each retry: 10 attempts at 500 ms mean up to 11 checks
// and 5 seconds of sleeping, besides the writes themselves.
std::optional<std::string> RecordSaver::finishBeforeExit(KeyValueDatabase& database,
                                                         const std::function<void()>& runPending,
                                                         int attempts, int pauseMs) {
    PropertiesHolder& store = PropertiesHolder::instance();
    store.flush();
    for (int attempt = 0;; ++attempt) {
        // Drain first, then deliver the results, then look: unsavedNames is read only after
        // runPending has passed on what the writes returned.
        database.drain();
        if (runPending) runPending();
        if (store.unsavedNames().empty()) return std::nullopt;
        if (attempt >= attempts) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        store.retryUnsaved();
    }
    std::vector<std::string> what;
    int rounds = 0;
    bool meters = false;
    for (const std::string& name : store.unsavedNames()) {
        // The account goes to the front whatever the order of the names, since it matters most to
        // the player; rounds are only counted, to be named as one item.
        if (name == kKey)
            what.insert(what.begin(), "the account (balance, budget and tickets)");
        else if (name.rfind(RoundLog::kRoundPrefix, 0) == 0)
            ++rounds;
        else if (name == RoundLog::kMetersRow)
            meters = true;
        else
            what.push_back("\"" + name + "\"");
    }
    if (rounds > 0)
        what.push_back(std::to_string(rounds) + (rounds == 1 ? " round" : " rounds") +
                       " of the history");
    if (meters) what.push_back("the lifetime meters");
    std::string message = "the last move could not be saved";
    if (!store.lastWriteError().empty()) message += " (" + store.lastWriteError() + ")";
    message += ": not stored are ";
    // Three items read "a, b and c", two read "a and b".
    for (std::size_t i = 0; i < what.size(); ++i)
        message += (i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + what[i];
    message += ". The next start shows what was stored before it; the store is " + store.path();
    return message;
}

void RecordSaver::storedAgain() {
    // Also makes a late or repeated call harmless: no second report and no log line.
    if (state_ == State::Stored) return;
    cancelRetry();
    // Logged before the reset below, which would turn the count into 0.
    debug::line("RecordSaver: the account is saved again after " + std::to_string(retries_) +
                " attempts");
    state_ = State::Stored;
    retries_ = 0;
    if (onChange_) onChange_(state_);
}

void RecordSaver::failedOnce(const std::string& error) {
    // Further failures only re-arm the timer; the change is reported and whenStored registered
    // once per failing period.
    if (state_ == State::Failing) {
        if (retryTimer_ == 0) scheduleRetry();
        return;
    }
    debug::line("RecordSaver: the account cannot be saved (" + error + "); play stops and the " +
                "store writes it again every " + std::to_string(kRetryMs) + " ms");
    // Set before whenStored is called, because storedAgain does nothing while the state is Stored.
    state_ = State::Failing;
    scheduleRetry();
    // Once nothing asked for waits any more, what the player sees is stored.
    PropertiesHolder::instance().whenStored(life_.guard([this] { storedAgain(); }));
    if (onChange_) onChange_(state_);
}

void RecordSaver::scheduleRetry() {
    EventLoop* loop = Platform::current().loop;
    // At most one timer is pending; without an event loop no retry is scheduled.
    if (!loop || retryTimer_ != 0) return;
    retryTimer_ = loop->setTimeout(kRetryMs, [this] {
        // Cleared before the retry, so that the failure it may cause finds no timer and can arm
        // the next one.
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
