#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "account/BudgetLedger.h"
#include "account/CardsBonusProperties.h"
#include "account/GambleBonusProperties.h"
#include "account/GameRecord.h"

namespace corvana {

// The player's account. Built once from the stored terminal record (nine
// fields joined by "#"); every change that must survive a restart ends in
// onSave(), which hands a complete new record to the save function. Its money
// (credits, budget, denomination, percentage) is the BudgetLedger it is.
class Terminal : public BudgetLedger {
public:
    // How the account makes one game's record: the game's id and a maker that is
    // handed the account's save hook.
    struct RecordMaker {
        int gameId = 0;
        std::unique_ptr<GameRecord> (*make)(std::function<void()> saveHook) = nullptr;
    };

    // `games` lists the records to make, in the order the saves count them.
    Terminal(std::optional<std::string> stored, std::function<void(const std::string&)> save,
             std::span<const RecordMaker> games);
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    int currencyId = 0;
    int gameId = 0;
    int allinCounter = -1;
    // Block fields come from the network or the stored record; both are
    // cleaned and bounded as blocktext says (no "#": the record keeps its fields).
    std::string blockingURL, blockingMessage, blockingButton;
    // Copies the remote block into the account, cleaned. Does not save.
    void setBlocking(const std::string& url, const std::string& message, const std::string& button);

    // The record of game `id`; nullptr when the account has none.
    GameRecord* gameRecord(int id) const;
    // The record of game `id` as its own class; nullptr when there is none of that class.
    template <class Record>
    Record* gameRecord(int id) const {
        return dynamic_cast<Record*>(gameRecord(id));
    }

private:
    struct OwnedRecord {
        int gameId;
        std::unique_ptr<GameRecord> record;
    };
    // Declared before the side records: the games' records are made first, since
    // each draws its first round and the gamble record then draws its cards.
    std::vector<OwnedRecord> games_;

public:
    CardsBonusProperties cardsBonusProperties;
    GambleBonusProperties gambleBonusProperties;

    // Builds the record (unpaid wins counted as credited, in the text only)
    // and hands it to the save function.
    void onSave();
    // The record onSave() would hand over now.
    std::string record() const;

private:
    std::vector<OwnedRecord> makeRecords(std::span<const RecordMaker> games);

    std::function<void(const std::string&)> save_;
};

}  // namespace corvana
