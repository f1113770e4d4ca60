#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "platform/ManualEventLoop.h"

namespace corvana::test {

// Checks that the clock's next attempt comes exactly `delay` ms from now:
// none a millisecond before, one at that moment. `attempts` counts them.
inline void expectNextAttemptAfter(ManualEventLoop& loop,
                                   const std::function<std::size_t()>& attempts, TimeMs delay) {
    const std::size_t before = attempts();
    loop.advance(delay - 1);
    EXPECT_EQ(attempts(), before) << "attempt came before " << delay << " ms";
    loop.advance(1);
    EXPECT_EQ(attempts(), before + 1) << "no attempt at " << delay << " ms";
}

}  // namespace corvana::test
