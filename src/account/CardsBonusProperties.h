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

    // The clock's time as the stored seconds: whole, from 0 to INT64_MAX.
    static std::int64_t clockSeconds(double now);

    // What the free ticket shows at the clock time `now` (0: not synchronised).
    static constexpr std::int64_t kFreeTicketOffline = -1;
    static constexpr std::int64_t kFreeTicketReady = 0;
    // The free ticket at clock time `now`: kFreeTicketOffline, kFreeTicketReady or
    // the seconds still to wait. The first synchronised second of a fresh record
    // (a stored time of 0 or less) and a clock reading earlier than the stored
    // time store `now` (which saves) and so start the wait afresh.
    std::int64_t updateFreeTicket(double now, int intervalSeconds);

    std::string toString() const;

private:
    std::function<void()> saveHook_;
    std::int64_t lastFreeTicketTime_ = -1;
};

}  // namespace corvana
