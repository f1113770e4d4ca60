/*
 * Each request is wrapped, with copies of its arguments, in a job that one worker thread takes
 * from a queue, runs against the SQLite connection and answers by posting a completion to the
 * event loop. Statements with bound texts go through runStatement(), which takes them from the
 * cache in prepared(); scripts and transaction control use sqlite3_exec. mutex_ guards the queue
 * and the two flags, while db_ and statements_ are touched only on the worker and so need no lock.
 * Until open() has succeeded, jobs that need the connection answer with an error. integrityCheck()
 * stands apart, with a connection of its own.
 */
#include "platform/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/DebugLog.h"
#include "platform/EventLoop.h"
#include "platform/PrivateFiles.h"

namespace corvana {

namespace {

// Table names come from code, but they cannot be bound: accept plain
// identifiers only and quote them.
bool plainIdentifier(const std::string& name) {
    if (name.empty()) return false;
    // A quote can't pass this test, so a name can't end the quoted identifier it is pasted into.
    // The cast matters because isalnum is undefined for negative char values.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// The store holds the player's account. SQLite makes a new file as the umask
// allows, and its log and shared-memory files with the database's mode, so
// the file is made 0600 before SQLite opens it. A store already there keeps
// its mode; one that other users can open is reported. A file that cannot be
// made is left to SQLite, whose open then fails with its own message.
// A text column of the current row; empty for NULL.
std::string columnText(sqlite3_stmt* row, int column) {
    // The text is fetched before its size: this call may convert the value to UTF-8, and the byte
    // count must be that of the converted text. Passing the count also keeps any NUL bytes inside
    // the value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return std::string(text ? text : "",
                       static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

void keepPrivate(const std::string& path) {
    // An empty path and ":memory:" name no lasting file in SQLite, and "file:" starts a URI, so
    // creating a file under such a name would be wrong.
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
    if (std::string ignored; !privatefiles::createFile(path, ignored)) return;
    if (const unsigned others = privatefiles::othersAccess(path); others != 0) {
        // Only the nine permission bits are kept, so four octal digits and the terminator fit the
        // buffer: a file readable by all prints as 0644.
        const auto mode = std::filesystem::status(path).permissions() & std::filesystem::perms::all;
        char octal[8];
        std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
        debug::line(std::string("SqliteDatabase->open: other users can open the store ") + path +
                    " (mode " + octal + "); chmod 600 it to keep the account private");
    }
}

}  // namespace

// The thread starts inside this initialiser and uses the mutex, queue and flags at once. worker_
// must therefore stay the last member declared, so that the others are already built.
SqliteDatabase::SqliteDatabase(EventLoop& loop) : loop_(loop), worker_([this] { run(); }) {}

SqliteDatabase::~SqliteDatabase() {
    {
        // The flag is set under the mutex so that the worker can't test its wait condition, miss
        // the change and then sleep through the notification. The lock is released before join()
        // because the worker needs it to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SqliteDatabase::enqueue(Job job) {
    // Counted before the worker can see the job; otherwise a quick completion could lower the
    // counter first and show it below zero.
    inFlight_->fetch_add(1);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SqliteDatabase::complete(std::function<void()> fn) {
    // Captures the shared counter and not `this`, so it can still run after the database object is
    // destroyed. The count drops before fn(), so a callback that reads inFlight() no longer finds
    // its own request in it. Each job must reach complete() exactly once on every path, or the
    // count never returns to zero.
    loop_.post([counter = inFlight_, fn = std::move(fn)] {
        counter->fetch_sub(1);
        fn();
    });
}

void SqliteDatabase::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // The wait also ends for stopping_, but with jobs left the loop goes on, so shutdown runs
        // the whole queue first.
        if (jobs_.empty()) break;  // stopping and nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // The job runs unlocked, so other threads can enqueue while a slow statement is working.
        // running_ tells drain() that a job already taken off the queue is not finished yet.
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    lock.unlock();
    // Closed here and not in the destructor, so the connection and its statements stay on the
    // worker to the end.
    closeConnection();
}

// Returns when the queue is empty and no job runs; the completions have then been posted but may
// not have run on the loop. Calling it from inside a job would block forever, since running_ stays
// true until that job returns.
void SqliteDatabase::drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

std::string SqliteDatabase::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : "the database is not open";
}

void SqliteDatabase::closeConnection() {
    // Statements go first: sqlite3_close_v2 keeps a connection alive behind the scenes while any
    // statement on it is not finalized.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The cache is keyed by the full SQL text, so each table name makes its own entry. The statement
// returned stays owned by the cache; callers reset it but must not finalize it.
sqlite3_stmt* SqliteDatabase::prepared(const std::string& sql, std::string& error) {
    if (!db_) {
        error = lastError();
        return nullptr;
    }
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        sqlite3_reset(found->second);
        // A reset keeps the old bindings, so they are cleared separately.
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        error = lastError();
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

void SqliteDatabase::open(const std::string& path, Done done) {
    enqueue([this, path, done = std::move(done)] {
        // A second open() replaces the first connection. Cached statements belong to the old one
        // and must go with it, and if the new open fails the database stays closed.
        closeConnection();
        keepPrivate(path);
        sqlite3* db = nullptr;
        const int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // The message lives inside the handle, so it is copied before the close. SQLite
            // usually gives a handle even on failure, and that must be closed too.
            std::string error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            return complete([done, error] { done(false, error); });
        }
        db_ = db;
        // A lock held by another connection is waited for up to 2000 ms before a statement fails
        // as busy.
        sqlite3_busy_timeout(db_, 2000);
        // WAL keeps a reader from blocking the writer; FULL syncs the log on
        // every commit, so a finished write survives power loss as well.
        char* message = nullptr;
        if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                         &message) != SQLITE_OK) {
            std::string error = message ? message : lastError();
            sqlite3_free(message);
            closeConnection();
            return complete([done, error] { done(false, error); });
        }
        complete([done] { done(true, {}); });
    });
}

// `sql` may hold several statements separated by semicolons. They run in order up to the first
// failure, and rows they return are discarded.
void SqliteDatabase::execute(const std::string& sql, Done done) {
    enqueue([this, sql, done = std::move(done)] {
        if (!db_) return complete([done, error = lastError()] { done(false, error); });
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string error = message ? message : lastError();
            sqlite3_free(message);
            return complete([done, error] { done(false, error); });
        }
        complete([done] { done(true, {}); });
    });
}

bool SqliteDatabase::runStatement(const std::string& sql,
                                  std::initializer_list<std::string_view> texts,
                                  const std::function<void(sqlite3_stmt*)>& onRow,
                                  std::string& error) {
    sqlite3_stmt* statement = prepared(sql, error);
    if (!statement) return false;
    int index = 1;
    // SQLITE_TRANSIENT makes SQLite copy each text, so the views need to live only for this call.
    for (std::string_view text : texts)
        sqlite3_bind_text(statement, index++, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        if (onRow) onRow(statement);
    // The message is read before the reset, while it still belongs to the failed step.
    if (rc != SQLITE_DONE) error = lastError();
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

// Success with no value means either no such row or a NULL in it; an empty text comes back as a
// value. The table name is checked inside the job, so a refusal also arrives through the loop and
// in order.
void SqliteDatabase::selectValue(const std::string& table, const std::string& name, RowDone done) {
    enqueue([this, table, name, done = std::move(done)] {
        if (!plainIdentifier(table))
            return complete(
                [done, table] { done(false, "not a table name: " + table, std::nullopt); });
        std::string error;
        std::optional<std::string> value;
        const bool ok = runStatement(
            "SELECT name, value FROM \"" + table + "\" WHERE name = ?1 LIMIT 1", {name},
            [&](sqlite3_stmt* row) {
                if (sqlite3_column_type(row, 1) != SQLITE_NULL) value = columnText(row, 1);
            },
            error);
        if (!ok) return complete([done, error] { done(false, error, std::nullopt); });
        complete([done, value = std::move(value)] { done(true, {}, value); });
    });
}

void SqliteDatabase::primaryKey(const std::string& table, RowDone done) {
    enqueue([this, table, done = std::move(done)] {
        std::string error;
        std::optional<std::string> columns;
        // `pk` is a column's place in the key counted from 1, and 0 outside it. A key on (a, b)
        // gives "a,b"; a table with no declared key, or no table at all, gives success without a
        // value. The name is bound here as an ordinary argument, so it needs no identifier check.
        const bool ok = runStatement(
            "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk", {table},
            [&](sqlite3_stmt* row) {
                columns = columns ? *columns + "," : std::string();
                *columns += columnText(row, 0);
            },
            error);
        if (!ok) return complete([done, error] { done(false, error, std::nullopt); });
        complete([done, columns = std::move(columns)] { done(true, {}, columns); });
    });
}

void SqliteDatabase::upsertValue(const std::string& table, const std::string& name,
                                 const std::string& value, Done done) {
    enqueue([this, write = Write{Write::Kind::Upsert, table, name, value}, done = std::move(done)] {
        std::string error;
        if (!runWrite(write, error)) return complete([done, error] { done(false, error); });
        complete([done] { done(true, {}); });
    });
}

bool SqliteDatabase::runWrite(const Write& write, std::string& error) {
    if (!plainIdentifier(write.table)) {
        error = "not a table name: " + write.table;
        return false;
    }
    // REPLACE finds the old row through a unique key on `name`; without one it would add a second
    // row. For a delete, write.name holds the prefix and write.value the exclusive upper bound:
    // prefix "r:" with bound "r:05" removes "r:04" and keeps "r:05". Names compare as text, so
    // "r:10" sorts before "r:9" unless numbers are padded.
    const std::string sql =
        write.kind == Write::Kind::Upsert
            ? "INSERT OR REPLACE INTO \"" + write.table + "\" (name, value) VALUES (?1, ?2)"
            : "DELETE FROM \"" + write.table +
                  "\" WHERE substr(name, 1, length(?1)) = ?1 AND name < ?2";
    return runStatement(sql, {write.name, write.value}, nullptr, error);
}

void SqliteDatabase::writeBatch(std::vector<Write> writes, Done done) {
    enqueue([this, writes = std::move(writes), done = std::move(done)] {
        std::string error;
        const auto run = [&](const char* sql) {
            char* message = nullptr;
            if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
            error = message ? message : lastError();
            sqlite3_free(message);
            return false;
        };
        if (!db_) return complete([done, error = lastError()] { done(false, error); });
        // IMMEDIATE takes the write lock at the start, so a busy database fails here, before any
        // row is written.
        if (!run("BEGIN IMMEDIATE")) return complete([done, error] { done(false, error); });
        bool ok = true;
        for (const Write& write : writes)
            if (!(ok = runWrite(write, error))) break;
        if (ok) ok = run("COMMIT");
        // SQLite rolls back by itself after some errors; autocommit is then on again and no
        // ROLLBACK is due. The first error is the one reported, as the rollback's own result is
        // ignored.
        if (!ok) {
            // Nothing of the batch stays, also when the commit itself failed.
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return complete([done, error] { done(false, error); });
        }
        complete([done] { done(true, {}); });
    });
}

void SqliteDatabase::selectPrefixed(const std::string& table, const std::string& prefix,
                                    RowBounds bounds, RowsDone done) {
    enqueue([this, table, prefix, bounds, done = std::move(done)] {
        if (!plainIdentifier(table))
            return complete([done, table] { done(false, "not a table name: " + table, {}); });
        std::string error;
        // substr() rather than LIKE: the prefix is matched as it is, with no wildcards.
        // Newest first with a limit, so only the rows kept are ever read; a value beyond
        // the bound comes back empty.
        Rows rows;
        // The numbers are bound as text, and SQLite sorts any integer below any text, so without
        // the CAST on ?3 the size test would always pass. The cast to BLOB makes length() count
        // bytes, not characters.
        const bool ok = runStatement(
            "SELECT name, CASE WHEN length(CAST(value AS BLOB)) <= CAST(?3 AS INTEGER) THEN value "
            "ELSE '' END FROM \"" +
                table +
                "\" WHERE substr(name, 1, length(?1)) = ?1 AND value IS NOT NULL "
                "ORDER BY name DESC LIMIT CAST(?2 AS INTEGER)",
            {prefix, std::to_string(bounds.limit), std::to_string(bounds.maxValueBytes)},
            [&](sqlite3_stmt* row) { rows.emplace_back(columnText(row, 0), columnText(row, 1)); },
            error);
        if (!ok) return complete([done, error] { done(false, error, {}); });
        // The query kept the highest names in descending order; callers get them ascending. With
        // r1 to r5 and a limit of 2, r5 and r4 are read and r4, r5 delivered.
        std::reverse(rows.begin(), rows.end());
        complete([done, rows = std::move(rows)]() mutable { done(true, {}, std::move(rows)); });
    });
}

void SqliteDatabase::deletePrefixedBefore(const std::string& table, const std::string& prefix,
                                          const std::string& name, Done done) {
    // The prefix travels in the write's name field and the bound in its value field, as runWrite()
    // expects for this kind.
    enqueue([this, write = Write{Write::Kind::DeletePrefixedBefore, table, prefix, name},
             done = std::move(done)] {
        std::string error;
        if (!runWrite(write, error)) return complete([done, error] { done(false, error); });
        complete([done] { done(true, {}); });
    });
}

std::string SqliteDatabase::integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a missing file is an error and not a new, empty
    // database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close_v2(db);
        return error;
    }
    std::string result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        // A damaged file can give several rows, which are joined with line breaks.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (!result.empty()) result += "\n";
            result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    } else {
        result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return result;
}

}  // namespace corvana
