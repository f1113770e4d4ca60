// The records of the side games: the free ticket of the card-pick bonus by
// the clock, and the stand-alone gamble's history of suits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "account/CardsBonusProperties.h"
#include "account/GambleBonusProperties.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// In these rows updateFreeTicket() answers the seconds left, 0 when the ticket is ready, and -1
// when no wait can be told. With a clock of 0 or below it changes nothing; with a stored time of
// -1, 0 or one ahead of the clock it stores the current time, which starts the wait afresh and
// saves once.
TEST(CardsBonusProperties, TheFreeTicketFollowsTheClockAndTheStoredTime) {
    constexpr double kNow = 1'700'000'000;
    constexpr std::int64_t kLast = 1'700'000'000 - 1000;
    struct Case {
        const char* label;
        double now;
        std::int64_t last;
        std::int64_t wait;
        // Differs from last only in the rows that expect a save.
        std::int64_t stored;
        int saves;
    };
    // The interval is 14400 seconds: a time stored 1000 seconds ago leaves 13400, one from 14399
    // ago leaves 1, and one from 14400 ago gives 0.
    for (const Case& c : {
             Case{"not synchronised", 0, kLast, -1, kLast, 0},
             Case{"not synchronised, fresh record", 0, -1, -1, -1, 0},
             Case{"first synchronised second", kNow, -1, -1, 1'700'000'000, 1},
             Case{"a pick made offline stored 0", kNow, 0, -1, 1'700'000'000, 1},
             Case{"clock earlier than the stored time", kNow, 1'700'000'500, -1, 1'700'000'000, 1},
             Case{"counting down", kNow, kLast, 14400 - 1000, kLast, 0},
             Case{"one second to go", kNow, 1'700'000'000 - 14399, 1, 1'700'000'000 - 14399, 0},
             Case{"ready at the interval", kNow, 1'700'000'000 - 14400, 0, 1'700'000'000 - 14400,
                  0},
             Case{"ready long after", kNow, 5, 0, 5, 0},
             Case{"a clock before the epoch", -50, kLast, -1, kLast, 0},
         }) {
        int saves = 0;
        // The stored time enters as the fourth part of the record text, behind three ticket counts
        // of 0.
        CardsBonusProperties tickets("0,0,0," + std::to_string(c.last), [&saves] { ++saves; });
        EXPECT_EQ(tickets.updateFreeTicket(c.now, 14400), c.wait) << c.label;
        EXPECT_EQ(tickets.lastFreeTicketTime(), c.stored) << c.label;
        EXPECT_EQ(saves, c.saves) << c.label;
    }
}

TEST(CardsBonusProperties, TheClockIsStoredAsWholeSecondsTheRecordCanReadBack) {
    EXPECT_EQ(CardsBonusProperties::clockSeconds(1'700'000'000), 1'700'000'000);
    // Clamped, because converting a double beyond the 64-bit range to an integer is undefined in
    // C++.
    EXPECT_EQ(CardsBonusProperties::clockSeconds(1e300), INT64_MAX);
    // A time below -1 would make the whole ticket sub-record unreadable.
    EXPECT_EQ(CardsBonusProperties::clockSeconds(-5), 0);
    EXPECT_EQ(CardsBonusProperties::clockSeconds(std::nan("")), 0);
    // Goes through text and back: the time -1 is replaced by the clamped 0, and the counts 2, 3
    // and 4 must survive the second reading.
    CardsBonusProperties tickets("2,3,4,-1", {});
    tickets.setLastFreeTicketTime(CardsBonusProperties::clockSeconds(-5));
    const CardsBonusProperties read(tickets.toString(), {});
    EXPECT_EQ(read.toString(), "2,3,4,0");
}

class GambleHistory : public test::PlatformFixture {};

TEST_F(GambleHistory, TheNewestSuitComesFirstAndTheOldestGoes) {
    GambleBonusProperties history;
    history.gambleIcons = {0, 1, 2, 3};
    // The newest suit goes in front and the last place falls off, so {0, 1, 2, 3} becomes {2, 0,
    // 1, 2}; a suit already in the row may repeat.
    history.addCard(2);
    EXPECT_EQ(history.gambleIcons, (std::array<int, 4>{2, 0, 1, 2}));
    history.addCard(3);
    EXPECT_EQ(history.gambleIcons, (std::array<int, 4>{3, 2, 0, 1}));
    // -1 and 4 lie just outside the accepted 0..3.
    for (int notASuit : {-1, 4, 99}) history.addCard(notASuit);
    EXPECT_EQ(history.gambleIcons, (std::array<int, 4>{3, 2, 0, 1})) << "only suits are kept";
    EXPECT_TRUE(debugContains("is not a suit"));
}

}  // namespace
}  // namespace corvana
