#pragma once

// What a round cut off by a restart looks like once the account has been restored: closed,
// marked, and its waiting win counted as taken at the restore.

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>

namespace corvana::test {

inline void expectTakenAtRestore(const nlohmann::json& round, std::int64_t seq, double waiting) {
    EXPECT_EQ(round["seq"], seq);
    EXPECT_EQ(round["state"], "complete");
    EXPECT_TRUE(round.value("interrupted", false));
    EXPECT_TRUE(round.value("taken_at_restore", false));
    EXPECT_EQ(round.value("taken", -1.0), waiting);
}

}  // namespace corvana::test
