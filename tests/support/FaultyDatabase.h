#pragma once

// A database in front of a real one whose writes can be made to fail, as on a
// full disk: a failing write still runs in its turn (so results keep their
// order) and reports SQLite's own "database or disk is full". It can also stand
// for a process killed at a write: from the cut on, no write reaches the file
// and none is ever answered, as if the program had stopped there.

#include <string>
#include <utility>
#include <vector>

#include "platform/KeyValueDatabase.h"

namespace corvana::test {

class FaultyDatabase : public KeyValueDatabase {
public:
    explicit FaultyDatabase(KeyValueDatabase& inner) : inner_(inner) {}

    enum class Writes { Pass, Fail };
    Writes writes = Writes::Pass;
    int upserts = 0;       // writes asked for (a batch counts once)
    int failedWrites = 0;  // of which failed
    // The write (counted from 1) at which the program is killed; 0: never.
    int killAtWrite = 0;
    bool killed() const { return killAtWrite > 0 && upserts >= killAtWrite; }

    void open(const std::string& path, Done done) override { inner_.open(path, std::move(done)); }
    void execute(const std::string& sql, Done done) override {
        inner_.execute(sql, std::move(done));
    }
    void selectValue(const std::string& table, const std::string& name, RowDone done) override {
        inner_.selectValue(table, name, std::move(done));
    }
    void primaryKey(const std::string& table, RowDone done) override {
        inner_.primaryKey(table, std::move(done));
    }
    void upsertValue(const std::string& table, const std::string& name, const std::string& value,
                     Done done) override {
        writeBatch({Write{Write::Kind::Upsert, table, name, value}}, std::move(done));
    }
    void writeBatch(std::vector<Write> batch, Done done) override {
        if (killed()) return;
        ++upserts;
        if (killed()) return;  // killed while this write was on its way to the disk
        if (writes == Writes::Pass) return inner_.writeBatch(std::move(batch), std::move(done));
        ++failedWrites;
        inner_.execute("SELECT 1", [done = std::move(done)](bool, const std::string&) {
            done(false, "database or disk is full");
        });
    }
    void selectPrefixed(const std::string& table, const std::string& prefix, RowBounds bounds,
                        RowsDone done) override {
        inner_.selectPrefixed(table, prefix, bounds, std::move(done));
    }
    void deletePrefixedBefore(const std::string& table, const std::string& prefix,
                              const std::string& name, Done done) override {
        writeBatch({Write{Write::Kind::DeletePrefixedBefore, table, prefix, name}},
                   std::move(done));
    }
    void drain() override { inner_.drain(); }
    int inFlight() const override { return inner_.inFlight(); }

private:
    KeyValueDatabase& inner_;
};

}  // namespace corvana::test
