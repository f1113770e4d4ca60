#pragma once

// A database in front of a real one whose writes can be made to fail, as on a
// full disk: a failing write still runs in its turn (so results keep their
// order) and reports SQLite's own "database or disk is full".

#include <string>

#include "platform/KeyValueDatabase.h"

namespace corvana::test {

class FaultyDatabase : public KeyValueDatabase {
public:
    explicit FaultyDatabase(KeyValueDatabase& inner) : inner_(inner) {}

    enum class Writes { Pass, Fail };
    Writes writes = Writes::Pass;
    int upserts = 0;       // writes asked for
    int failedWrites = 0;  // of which failed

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
        ++upserts;
        if (writes == Writes::Pass) return inner_.upsertValue(table, name, value, std::move(done));
        ++failedWrites;
        inner_.execute("SELECT 1", [done = std::move(done)](bool, const std::string&) {
            done(false, "database or disk is full");
        });
    }
    void selectPrefixed(const std::string& table, const std::string& prefix,
                        RowsDone done) override {
        inner_.selectPrefixed(table, prefix, std::move(done));
    }
    void deletePrefixedBefore(const std::string& table, const std::string& prefix,
                              const std::string& name, Done done) override {
        inner_.deletePrefixedBefore(table, prefix, name, std::move(done));
    }
    void drain() override { inner_.drain(); }
    int inFlight() const override { return inner_.inFlight(); }

private:
    KeyValueDatabase& inner_;
};

}  // namespace corvana::test
