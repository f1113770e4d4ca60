#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvana {

// Asynchronous access to one local SQLite database. Statements run one at a
// time, in the order issued, off the event loop; each completion is posted to
// the loop in that order. A failure gives the handler ok = false with the
// database's own message, never an exception.
class KeyValueDatabase {
public:
    virtual ~KeyValueDatabase() = default;

    using Done = std::function<void(bool ok, const std::string& error)>;
    using RowDone =
        std::function<void(bool ok, const std::string& error, std::optional<std::string> row)>;
    using Rows = std::vector<std::pair<std::string, std::string>>;
    using RowsDone = std::function<void(bool ok, const std::string& error, Rows rows)>;

    // Opens (creating when missing) the database file at path.
    virtual void open(const std::string& path, Done done) = 0;
    // Runs a statement without parameters (table creation).
    virtual void execute(const std::string& sql, Done done) = 0;
    // Selects the value for a key from `table` (columns name, value).
    virtual void selectValue(const std::string& table, const std::string& name, RowDone done) = 0;
    // The primary key of `table`: its column names joined by ",", none when
    // the table has no primary key (or does not exist).
    virtual void primaryKey(const std::string& table, RowDone done) = 0;
    // Inserts or replaces the row (name, value) in `table`.
    virtual void upsertValue(const std::string& table, const std::string& name,
                             const std::string& value, Done done) = 0;
    // The last `limit` (name, value) rows by name of `table` whose name starts with
    // `prefix`, in name order; rows with a NULL value are left out, and a value longer
    // than `maxValueBytes` comes back empty (so a huge row cannot exhaust the memory).
    struct RowBounds {
        std::size_t limit = 1000;
        std::size_t maxValueBytes = 1 << 20;
    };
    virtual void selectPrefixed(const std::string& table, const std::string& prefix,
                                RowBounds bounds, RowsDone done) = 0;
    // Deletes the rows of `table` whose name starts with `prefix` and sorts before
    // `name`.
    virtual void deletePrefixedBefore(const std::string& table, const std::string& prefix,
                                      const std::string& name, Done done) = 0;

    // One change of a batch: a row (name, value) inserted or replaced in `table`, or the
    // rows of `table` whose name starts with `name` and sorts before `value` deleted.
    struct Write {
        enum class Kind { Upsert, DeletePrefixedBefore };
        Kind kind = Kind::Upsert;
        std::string table;
        std::string name;
        std::string value;
    };
    // Runs the writes in one transaction: once `done` reports ok they have all reached
    // the disk together; on a failure none of them has.
    virtual void writeBatch(std::vector<Write> writes, Done done) = 0;
    // Blocks until every statement issued so far has run (normal quit).
    virtual void drain() = 0;
    // Statements issued and not yet completed (scripted runs wait for them).
    virtual int inFlight() const = 0;
};

}  // namespace corvana
