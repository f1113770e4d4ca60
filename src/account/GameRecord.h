#pragma once

#include <functional>
#include <utility>

namespace corvana {

// What the account needs of every game record: the round's win in chips
// (`paid`, saving when it changes) and whether it has been moved into the
// balance (`isTaken`). The games' own records add their fields.
class GameRecord {
public:
    explicit GameRecord(std::function<void()> saveHook) : saveHook_(std::move(saveHook)) {}
    virtual ~GameRecord() = default;

    int paid() const { return paid_; }
    // Stores a different value and then saves; the current value does nothing.
    void setPaid(int value) {
        if (value == paid_) return;
        paid_ = value;
        save();
    }
    // The round's new win. Saves in every case: the stored credits must count
    // the new unpaid win even when it equals the one left from the last round.
    void setSpinPaid(int value) {
        if (value == paid_) {
            save();
        } else {
            setPaid(value);
        }
    }
    bool isTaken = true;
    // A win not yet moved into the balance; every save counts it as credited.
    bool isUnpaid() const { return paid_ > 0 && !isTaken; }

protected:
    void save() const {
        if (saveHook_) saveHook_();
    }

private:
    std::function<void()> saveHook_;
    int paid_ = 0;
};

}  // namespace corvana
