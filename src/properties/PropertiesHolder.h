#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyValueDatabase.h"
#include "platform/LifeToken.h"
#include "properties/PropertiesEvent.h"

namespace corvana {

// Named text values in the table `properties` of "properties.db" in the
// device's private data directory. Requests return at once; each one later
// gives one event on the loop: READ_RESULT or WRITE_RESULT when it ran, or
// FAILURE (with a debug line holding the database's message) when it could
// not. Statements run one at a time in the order issued.
//
// The database is opened by the first request. Requests made while it is
// being opened are queued behind the opening in the order issued (none is
// dropped), so a quit drains them with the rest.
//
// Writes asked for in one turn of the loop (the account's record, the round
// log's rows and its meters, all made by one move of the game) go to the disk
// as one transaction at the end of that turn: after a crash at any instant
// either all of them are stored or none. A batch that fails is kept and
// written again, ahead of anything newer, with the next request or
// retryUnsaved(); whenStored() lets a page show a drawn result only once it is
// on the disk.
class PropertiesHolder {
public:
    // The store's file in the device's private data directory.
    static constexpr const char* kFileName = "properties.db";
    static PropertiesHolder& instance();
    // Drops the shared store so the next instance() opens afresh, on the
    // platform installed then. Tests only; results still in flight for the
    // old store are discarded.
    static void resetInstance();

    using ListenerId = std::uint64_t;
    using Listener = std::function<void(PropertiesEvent&)>;
    // Listeners of one kind are called in the order they were added. A
    // listener may remove itself (or any other) from inside its handler.
    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);
    bool hasEventListener(const std::string& type) const;
    std::size_t listenerCount(const std::string& type) const;

    void getValue(const std::string& name);
    void setValue(const std::string& name, const std::string& value);
    // A row of another table of the same database (the round log), written in the
    // batch of its turn. It gives no result event; a failure gives a FAILURE with its name.
    void setRow(const std::string& table, const std::string& name, const std::string& value);
    // Deletes the rows of `table` whose name starts with `prefix` and sorts before `name`.
    void deleteRowsBefore(const std::string& table, const std::string& prefix,
                          const std::string& name);

    // Runs `then` once every write asked for so far is on the disk: at once when none
    // waits, never while a failed write waits to be written again.
    void whenStored(std::function<void()> then);
    // Writes the batch of this turn now instead of at its end.
    void flush();
    // Writes the failed writes again now.
    void retryUnsaved();
    // The names of the rows asked for and not (yet) stored: failed, in flight or not
    // yet issued.
    std::vector<std::string> unsavedNames() const;
    // The database's message for the latest write that failed; empty before any.
    const std::string& lastWriteError() const { return lastWriteError_; }

    // Initialised: the connection is open and the table exists.
    bool isInitialised() const { return state_ == State::Ready; }
    const std::string& path() const { return path_; }

    ~PropertiesHolder();
    PropertiesHolder(const PropertiesHolder&) = delete;
    PropertiesHolder& operator=(const PropertiesHolder&) = delete;

private:
    PropertiesHolder();
    enum class State { None, Opening, Ready, Failed };

    void init();
    // Opening, creating or checking the table failed: the store stays failed.
    void initFailed(const std::string& error);
    // A store that failed to open answers every request with a failure notice.
    bool refuseWhenFailed(const char* what, const std::string& name);
    void failed(const std::string& what, const std::string& name, const std::string& error);
    void dispatch(PropertiesEvent event);
    // A write for the batch of this turn; `reported`: it gives a WRITE_RESULT.
    void queueWrite(KeyValueDatabase::Write write, bool reported);
    // The rows a batch wrote and the (name, value) of each setValue it carried.
    struct Batch {
        std::uint64_t number = 0;
        std::vector<KeyValueDatabase::Write> writes;
        std::vector<std::pair<std::string, std::string>> results;
    };
    void batchDone(const Batch& batch, bool ok, const std::string& error);
    void runWaitersWhenIdle();
    template <class Fn>
    auto guarded(Fn fn);

    // The writes of this turn, those that failed, the names with a write in flight and
    // the batch that wrote each one last, and the pages waiting for the disk.
    struct Pending {
        KeyValueDatabase::Write write;
        bool reported = false;
    };
    std::vector<Pending> open_;
    std::vector<KeyValueDatabase::Write> held_;
    using RowKey = std::pair<std::string, std::string>;  // table, name
    static RowKey keyOf(const KeyValueDatabase::Write& write) { return {write.table, write.name}; }
    std::map<RowKey, std::uint64_t> lastBatchOf_;
    std::uint64_t batches_ = 0;
    int batchesInFlight_ = 0;
    bool flushPosted_ = false;
    std::string lastWriteError_;
    std::vector<std::function<void()>> waiters_;

    State state_ = State::None;
    std::string path_;
    std::string initError_;
    std::map<ListenerId, std::pair<std::string, Listener>> listeners_;
    ListenerId nextListener_ = 1;
    // Results for a store dropped by resetInstance() find this expired.
    LifeToken life_;
};

}  // namespace corvana
