#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "account/Common.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace corvana::test {

// Installs a platform whose only service is a seeded generator, with an
// empty pool; puts the previous platform back afterwards.
class SeededPlatform : public ::testing::Test {
protected:
    static constexpr std::uint64_t kSeed = 20240611;

    void SetUp() override {
        saved_ = Platform::current();
        Platform platform = saved_;
        platform.random = &random_;
        Platform::install(platform);
        Common::useRandomSource(nullptr);
        Common::resetPool();
    }
    void TearDown() override {
        Common::useRandomSource(nullptr);
        Common::resetPool();
        Platform::install(saved_);
    }

    Xoshiro256 random_{kSeed};

private:
    Platform saved_;
};

// Hands out the given numbers in order, then repeats the last one.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    double next() override {
        const double v = values_.at(next_ < values_.size() ? next_ : values_.size() - 1);
        ++next_;
        return v;
    }
    std::size_t used() const { return next_; }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

}  // namespace corvana::test
