#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/KeyValueDatabase.h"

struct sqlite3;
struct sqlite3_stmt;

namespace corvana {

class EventLoop;

// KeyValueDatabase over one SQLite connection owned by a worker thread.
// Statements run there one at a time in the order issued, with bound
// parameters; each completion is posted to the loop in the same order. The
// journal is WAL with synchronous=FULL: once a write is reported done it has
// reached the disk and survives a crash or power loss.
class SqliteDatabase : public KeyValueDatabase {
public:
    explicit SqliteDatabase(EventLoop& loop);
    // Runs what is still queued, then closes the connection.
    ~SqliteDatabase() override;

    void open(const std::string& path, Done done) override;
    void execute(const std::string& sql, Done done) override;
    void selectValue(const std::string& table, const std::string& name, RowDone done) override;
    void primaryKey(const std::string& table, RowDone done) override;
    void upsertValue(const std::string& table, const std::string& name, const std::string& value,
                     Done done) override;
    void selectPrefixed(const std::string& table, const std::string& prefix, RowBounds bounds,
                        RowsDone done) override;
    void deletePrefixedBefore(const std::string& table, const std::string& prefix,
                              const std::string& name, Done done) override;
    void writeBatch(std::vector<Write> writes, Done done) override;
    void drain() override;
    int inFlight() const override { return inFlight_->load(); }

    // Runs PRAGMA integrity_check on a file, synchronously, on the calling
    // thread: "ok" for a sound file, else SQLite's findings or its error.
    static std::string integrityCheck(const std::string& path);

private:
    using Job = std::function<void()>;
    void enqueue(Job job);
    void run();
    // Completion of a job: counted in flight until it ran on the loop.
    void complete(std::function<void()> fn);
    sqlite3_stmt* prepared(const std::string& sql, std::string& error);
    // Every statement's one path: prepares `sql` (kept for the next call), binds `texts`
    // to ?1, ?2, ..., steps it to the end calling `onRow` with each row, and resets it.
    // False with `error` set when it cannot be prepared or a step fails.
    bool runStatement(const std::string& sql, std::initializer_list<std::string_view> texts,
                      const std::function<void(sqlite3_stmt*)>& onRow, std::string& error);
    std::string lastError() const;
    // Runs one write of a batch on the worker; false with `error` set when it failed.
    bool runWrite(const Write& write, std::string& error);
    void closeConnection();

    EventLoop& loop_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool running_ = false;  // a job is being run by the worker
    bool stopping_ = false;
    // Shared with the posted completions, which may outlive this object.
    std::shared_ptr<std::atomic<int>> inFlight_ = std::make_shared<std::atomic<int>>(0);
    // Worker-thread state.
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::thread worker_;
};

}  // namespace corvana
