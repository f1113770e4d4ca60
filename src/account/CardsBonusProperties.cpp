#include "account/CardsBonusProperties.h"

#include <cmath>
#include <cstdint>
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

std::int64_t CardsBonusProperties::clockSeconds(double now) {
    // A service may send a time beyond the stored range; it is kept at the bound.
    constexpr double kBeyond = 9223372036854775807.0;  // 2^63: no int64 reaches it
    if (now >= kBeyond) return INT64_MAX;
    // A time before the epoch (or not a number) is stored as 0, "no time yet":
    // a stored time below -1 would make the whole ticket sub-record unreadable.
    if (!(now > 0)) return 0;
    return static_cast<std::int64_t>(now);
}

std::int64_t CardsBonusProperties::updateFreeTicket(double now, int intervalSeconds) {
    double last = static_cast<double>(lastFreeTicketTime_);
    if (now > 0 && (last <= 0 || now < last)) {
        setLastFreeTicketTime(clockSeconds(now));
        last = now;
    }
    if (!(now > 0) || last >= now) return kFreeTicketOffline;
    const double wait = last + intervalSeconds - now;
    if (wait <= 0) return kFreeTicketReady;
    // The clock counts whole seconds; a fraction would only come from a stored
    // time beyond the 53 bits a double holds exactly, and is rounded up.
    return static_cast<std::int64_t>(std::ceil(wait));
}

std::string CardsBonusProperties::toString() const {
    return std::to_string(bronzeTicketsCount) + "," + std::to_string(silverTicketsCount) + "," +
           std::to_string(goldTicketsCount) + "," + std::to_string(lastFreeTicketTime_);
}

}  // namespace corvana
