#include "account/CardsBonusProperties.h"

#include <limits>

#include "account/RecordFormat.h"

namespace corvana {

namespace {

// A stock of 0 or more that fits an int.
std::optional<int> stock(const std::string& part) {
    auto value = record::parseInteger(part);
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

CardsBonusProperties::CardsBonusProperties(const std::string& subRecord,
                                           std::function<void()> saveHook)
    : saveHook_(std::move(saveHook)) {
    const auto parts = record::split(subRecord, ',');
    if (parts.size() != 4) return;
    auto bronze = stock(parts[0]);
    auto silver = stock(parts[1]);
    auto gold = stock(parts[2]);
    auto time = record::parseInteger(parts[3]);
    if (!bronze || !silver || !gold || !time || *time < -1) return;
    bronzeTicketsCount = *bronze;
    silverTicketsCount = *silver;
    goldTicketsCount = *gold;
    lastFreeTicketTime_ = *time;
}

void CardsBonusProperties::setLastFreeTicketTime(std::int64_t seconds) {
    lastFreeTicketTime_ = seconds;
    if (saveHook_) saveHook_();
}

std::string CardsBonusProperties::toString() const {
    return std::to_string(bronzeTicketsCount) + "," + std::to_string(silverTicketsCount) + "," +
           std::to_string(goldTicketsCount) + "," + std::to_string(lastFreeTicketTime_);
}

}  // namespace corvana
