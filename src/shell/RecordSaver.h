#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/EventLoop.h"
#include "platform/LifeToken.h"
#include "properties/PropertiesHolder.h"

namespace corvana {

class KeyValueDatabase;

// The save path of the terminal record: writes each record under
// "cvn_terminal_data" and follows what the store makes of it. The first
// failed write (of the record, or of the round log's rows that go with it)
// turns it to Failing; from then on the store writes what failed again every
// kRetryMs until all of it is on the disk, which turns it back to Stored. Each
// change is reported, so the host can stop play while what the player sees is
// not what is stored.
class RecordSaver {
public:
    enum class State { Stored, Failing };
    static constexpr TimeMs kRetryMs = 3000;

    explicit RecordSaver(std::function<void(State)> onChange);
    ~RecordSaver();
    RecordSaver(const RecordSaver&) = delete;
    RecordSaver& operator=(const RecordSaver&) = delete;

    // A quit with writes that have not reached the disk: they are written again,
    // `attempts` times `pauseMs` apart, with `runPending` delivering the store's
    // results. None when everything is stored; else a message for the player
    // naming what is not saved.
    static std::optional<std::string> finishBeforeExit(KeyValueDatabase& database,
                                                       const std::function<void()>& runPending,
                                                       int attempts, int pauseMs);
    static constexpr int kExitAttempts = 10;
    static constexpr int kExitPauseMs = 500;

    // Hands the record to the store and returns at once.
    void save(const std::string& record);
    State state() const { return state_; }
    // Writes of the record attempted again since the first failure.
    int retries() const { return retries_; }

private:
    void storedAgain();
    void failedOnce(const std::string& error);
    void scheduleRetry();
    void cancelRetry();

    std::function<void(State)> onChange_;
    State state_ = State::Stored;
    int retries_ = 0;
    TimerId retryTimer_ = 0;
    PropertiesHolder::ListenerId failureListener_ = 0;
    LifeToken life_;
};

}  // namespace corvana
