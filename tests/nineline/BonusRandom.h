#pragma once

// Draws the bonus tests steer: a generator that gives one number over and
// over, installed for Common's direct and pooled draws alike. A uniform u
// makes randRange(a, b) give a + floor(u (b - a + 1)) on every draw, so one u
// decides a loss test, a pool index and a ring field at once.

#include <cstddef>
#include <cstdint>

#include "account/Common.h"
#include "platform/Random.h"

namespace corvana::test {

class ConstantSource final : public RandomSource {
public:
    explicit ConstantSource(double u) : u_(u) {}
    double next() override { return u_; }

private:
    double u_;
};

// Installs a constant generator for its lifetime, with an empty pool.
class ConstantDraws {
public:
    explicit ConstantDraws(double u) : source_(u) {
        Common::useRandomSource(&source_);
        Common::resetPool();
    }
    ~ConstantDraws() {
        Common::useRandomSource(nullptr);
        Common::resetPool();
    }
    ConstantDraws(const ConstantDraws&) = delete;
    ConstantDraws& operator=(const ConstantDraws&) = delete;

private:
    ConstantSource source_;
};

// Pooled draws all give u; direct draws come from a seeded generator. For
// rounds whose animations draw filler symbols directly (a constant there
// would never find a symbol to avoid another), while the outcome, drawn
// from the pool, is steered.
class ConstantPool {
public:
    explicit ConstantPool(double u, std::uint64_t seed = 7) : source_(u, seed) {
        Common::useRandomSource(&source_);
        Common::resetPool();
    }
    ~ConstantPool() {
        Common::useRandomSource(nullptr);
        Common::resetPool();
    }
    ConstantPool(const ConstantPool&) = delete;
    ConstantPool& operator=(const ConstantPool&) = delete;

private:
    class Source final : public RandomSource {
    public:
        Source(double u, std::uint64_t seed) : u_(u), direct_(seed) {}
        double next() override { return direct_.next(); }
        void fill(double* out, std::size_t n) override {
            for (std::size_t i = 0; i < n; ++i) out[i] = u_;
        }

    private:
        double u_;
        Xoshiro256 direct_;
    };
    Source source_;
};

// u values with a known meaning for randRange(1, 100): r = floor(100 u) + 1.
inline constexpr double kR41 = 0.405;    // loses at 50 %, wins at 33 % and 38 %
inline constexpr double kR100 = 0.9999;  // always wins; the last pool entry (50, or 250)
inline constexpr double kR1 = 0.0;       // always loses

}  // namespace corvana::test
