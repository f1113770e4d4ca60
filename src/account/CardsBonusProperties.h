#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace corvana {

// Ticket stocks and the free-ticket time of the card-pick bonus. Stored as
// the third field of the terminal record ("bronze,silver,gold,time").
class CardsBonusProperties {
public:
    // Reads the sub-record; anything but four well-formed parts gives the
    // defaults 0,0,0,-1.
    CardsBonusProperties(const std::string& subRecord, std::function<void()> saveHook);

    int bronzeTicketsCount = 0;
    int silverTicketsCount = 0;
    int goldTicketsCount = 0;

    std::int64_t lastFreeTicketTime() const { return lastFreeTicketTime_; }
    // Stores the value and saves, every time (also when it is unchanged).
    void setLastFreeTicketTime(std::int64_t seconds);

    std::string toString() const;

private:
    std::function<void()> saveHook_;
    std::int64_t lastFreeTicketTime_ = -1;
};

}  // namespace corvana
