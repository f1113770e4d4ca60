#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "account/CardsBonusProperties.h"
#include "account/GambleBonusProperties.h"
#include "games/book/TirvaneProperties.h"
#include "games/book/VesperinProperties.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/QuillonProperties.h"
#include "games/nineline/SorvettaProperties.h"

namespace corvana {

// The player's account. Built once from the stored terminal record (nine
// fields joined by "#"); every change that must survive a restart ends in
// onSave(), which hands a complete new record to the save function.
class Terminal {
public:
    Terminal(std::optional<std::string> record, std::function<void(const std::string&)> save);
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    std::int32_t credits() const { return credits_; }
    // Drops a fraction toward zero and saturates at the 32-bit bounds; saves
    // only when the balance changes.
    void setCredits(double value);

    double maxWin = 20000;
    int denomination = 10;
    int currencyId = 0;
    double percentage = 95;
    int gameId = 0;
    int allinCounter = -1;
    // Block fields come from the network; setBlocking() keeps "#" out of them.
    std::string blockingURL, blockingMessage, blockingButton;
    // Copies the remote block into the account with every "#" removed, so the
    // stored record can never shift its fields. Does not save.
    void setBlocking(const std::string& url, const std::string& message, const std::string& button);

    KalimboProperties kalimboProperties;
    SorvettaProperties sorvettaProperties;
    QuillonProperties quillonProperties;
    TirvaneProperties tirvaneProperties;
    VesperinProperties vesperinProperties;
    CardsBonusProperties cardsBonusProperties;
    GambleBonusProperties gambleBonusProperties;

    // Builds the record (unpaid wins counted as credited, in the text only)
    // and hands it to the save function.
    void onSave();
    // The record onSave() would hand over now.
    std::string record() const;

private:
    std::function<void(const std::string&)> save_;
    std::int32_t credits_ = 10000;
};

// Number forms of the terminal record, shared with its sub-records.
namespace record {
// Optional leading white space, optional sign, at least one digit; the rest
// is ignored. Values beyond 64 bits saturate.
std::optional<std::int64_t> parseInteger(const std::string& text);
// The same start with a decimal number that may have a fraction and exponent.
std::optional<double> parseReal(const std::string& text);
// The shortest decimal form that reads back as the same double.
std::string formatReal(double value);
// Clamps to the 32-bit signed range.
std::int32_t saturate32(double value);
std::vector<std::string> split(const std::string& text, char separator);
}  // namespace record

}  // namespace corvana
