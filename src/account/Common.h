#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Random.h"

namespace corvana {

// Tables and small helpers shared by the games and the side pages. All of it
// is class-level; there are no instances.
//
// Random numbers: every draw goes through one RandomSource, by default the
// platform's (Platform::current().random). A draw is either direct (a fresh
// number from the generator) or pooled (taken from the end of a pool of
// 100000 numbers drawn in one batch, refilled when it runs empty).
//
// The system runs on one thread, so the pool is the one pool every caller
// shares. The pool and the source override are kept per thread so that a tool
// can run independent sessions side by side, one per thread.
// Where a random number comes from: a fresh number from the generator, or the
// next one of the pre-drawn pool. Every draw of the games names its kind.
enum class Draw { Direct, Pooled };

class Common {
public:
    static constexpr std::array<int, 5> denominations{1, 2, 5, 10, 20};
    static constexpr std::array<std::string_view, 3> currenciesTitles{"CHP", "EUR", "RUR"};
    // Seconds between two free tickets: the entry hands this to the host, which sets
    // bonusInterval from it once at start.
    static constexpr int kCardsBonusInterval = 14400;
    static inline int bonusInterval = kCardsBonusInterval;

    static constexpr std::size_t poolCapacity = 100000;

    // The bet per line to open a game with, over a family's table of bet steps in rising
    // order: the largest step that leaves enough for twenty spins at `lines`, else the
    // smallest step; 1 for an empty table.
    static int initBet(std::span<const int> steps, double chips, int lines);
    // initBet over each family's table: the nine-line games' korvelBets (defined with
    // the table in games/nineline/NineLineTables.h) and the book games' brenlowBets
    // (games/book/BookTables.h).
    static int initKorvelBet(double chips, int lines);
    static int initBrenlowBet(double chips, int lines);

    // Uniform in [0, 1), drawn as `draw` says.
    static double rand(Draw draw) {
        if (draw == Draw::Direct) return directDraw();
        if (poolCount_ == 0) fillPool();
        return poolData_[--poolCount_];
    }
    // floor(rand(draw) * (max - min + 1)) + min: min..max, both included.
    static int randRange(int min, int max, Draw draw) { return rangeOf(rand(draw), min, max); }
    // The integer randRange makes of the uniform number u.
    static int rangeOf(double u, int min, int max) {
        return static_cast<int>(u * (static_cast<double>(max) - min + 1)) + min;
    }
    // The two kinds of draw as callables that give the next uniform number, so
    // that a hot loop chooses its kind and generator once.
    // The pooled numbers keep the pool's end in a register and write it back
    // when they go: the same numbers in the same order as rand(Draw::Pooled),
    // which must not be called while they live.
    class PooledNumbers {
    public:
        PooledNumbers() : data_(poolData_), count_(poolCount_) {}
        ~PooledNumbers() { poolCount_ = count_; }
        PooledNumbers(const PooledNumbers&) = delete;
        PooledNumbers& operator=(const PooledNumbers&) = delete;
        double operator()() {
            if (count_ == 0) {
                fillPool();
                data_ = poolData_;
                count_ = poolCount_;
            }
            return data_[--count_];
        }
        // Numbers left before the pool must be refilled.
        std::size_t left() const { return count_; }
        // A stretch of pooled numbers for a draw that takes a fixed count of them
        // (`reserve` at most) plus redraws: started with at least `reserve` left,
        // it gives them without the empty-pool test. A redraw is allowed only
        // while more than `reserve` are left, so the fixed count always fits; a
        // refused one makes the stretch fall short, and complete() then puts the
        // pool back where the stretch began, for the same draw with the checked
        // numbers: the pool is only read, so they give the same numbers in the
        // same order, refilling when it runs empty.
        class Stretch {
        public:
            Stretch(PooledNumbers& numbers, std::size_t reserve)
                : numbers_(numbers), start_(numbers.count_), reserve_(reserve) {}
            double operator()() { return numbers_.data_[--numbers_.count_]; }
            bool mayRedraw() {
                const bool fits = numbers_.count_ > reserve_;
                short_ |= !fits;
                return fits;
            }
            // Whether every number asked for was given; if not, the numbers are
            // back where the stretch began.
            bool complete() {
                if (short_) numbers_.count_ = start_;
                return !short_;
            }

        private:
            PooledNumbers& numbers_;
            std::size_t start_;
            std::size_t reserve_;
            bool short_ = false;
        };

    private:
        double* data_;
        std::size_t count_;
    };
    template <class Generator>
    struct DirectNumbers {
        Generator& generator;
        double operator()() { return generator.next(); }
    };
    // Calls f with the numbers of `draw`: PooledNumbers, or the direct draws
    // of this thread's generator. A Xoshiro256 is drawn from a local copy whose
    // state can stay in registers and is written back afterwards: the same
    // numbers, and the generator ends where the draws on it would have left it.
    template <class F>
    static void withNumbers(Draw draw, F&& f) {
        if (draw == Draw::Pooled) {
            PooledNumbers numbers;
            f(numbers);
        } else if (Xoshiro256* fast = fastSource_) {
            Xoshiro256 local = *fast;
            DirectNumbers<Xoshiro256> numbers{local};
            f(numbers);
            *fast = local;
        } else {
            DirectNumbers<RandomSource> numbers{randomSource()};
            f(numbers);
        }
    }
    // Fisher-Yates over n items, item i being at(i): for i from n - 1 down to
    // 0, j = the randRange(0, i) of the next number, then items i and j swap.
    // n numbers are taken, the last one for randRange(0, 0).
    template <class Numbers, class At>
    [[gnu::always_inline]] static void shuffleWith(int n, Numbers& next, At&& at) {
#pragma GCC unroll 4
        for (int i = n - 1; i >= 0; --i) {
            const int j = rangeOf(next(), 0, i);
            auto& a = at(i);
            auto& b = at(j);
            const auto kept = a;
            a = b;
            b = kept;
        }
    }

    // 1 when a direct draw is above 0.5, else -1; never 0. The values are ignored.
    static int randCompare() {
        return rand(Draw::Direct) > 0.5 ? 1 : -1;
    }
    template <class A, class B>
    static int randCompare(const A&, const B&) {
        return randCompare();
    }
    // 0..n-1 in a uniformly random order: Fisher-Yates over n direct draws,
    // randRange(0, i) for i from n - 1 down to 0, each swapping items i and j.
    // Empty for n of 0 or less.
    static std::vector<int> shuffleIndexes(int n);

    // Hours:minutes:seconds of a count-down; hours are not wrapped at 24. A
    // fraction stays in the seconds; negative or non-finite values show 0:00:00.
    static std::string secToString(double seconds);

    // A chip amount as the pages write it: up to fifteen significant digits, whole
    // numbers without a fraction ("1000", "1000.5").
    static std::string chipsText(double chips);

    // The balance as the lobby writes it: account units as tenths of a chip with two
    // decimals (7 is "0.70", 25 is "2.50", -7 is "-0.70").
    static std::string balanceText(int credits);
    // The pages that count in whole chips show floor(credits / denomination); what is
    // left over is smaller than a chip and no bet can use it. Its text is the lobby's
    // digits after a plus ("+0.70" for 7 units at denomination 10), so a whole-chip
    // display and that text read together as the lobby's balance; empty when nothing is
    // left over.
    static std::string leftOverText(int credits, int denomination);

    // A deep copy. The system's tables and states are value types (arrays,
    // vectors, structs of numbers and strings), whose copy shares nothing
    // with the source; this names the intent where the games copy a table
    // before changing it.
    template <class T>
    static T clone(const T& value) {
        return value;
    }

    // The generator draws on this thread go to; nullptr returns to the
    // platform's. Tools set their own generator here for a session.
    // A Xoshiro256 is called without the virtual dispatch; the numbers are
    // the same.
    static void useRandomSource(RandomSource* source) {
        sourceOverride_ = source;
        fastSource_ = dynamic_cast<Xoshiro256*>(source);
    }
    static RandomSource& randomSource();
    // The generator set with useRandomSource when it is a Xoshiro256, else
    // nullptr; lets a hot loop draw the same numbers without virtual calls.
    static Xoshiro256* directXoshiro() {
        return fastSource_;
    }
    // Empties this thread's pool; the next pooled draw fills it again.
    static void resetPool() {
        poolCount_ = 0;
    }
    // Numbers left in this thread's pool.
    static std::size_t poolSize() {
        return poolCount_;
    }

private:
    static double directDraw() {
        if (fastSource_) return fastSource_->next();
        return sourceOverride_ ? sourceOverride_->next() : randomSource().next();
    }
    static void fillPool();

    static inline thread_local RandomSource* sourceOverride_ = nullptr;
    static inline thread_local Xoshiro256* fastSource_ = nullptr;
    static inline thread_local double* poolData_ = nullptr;
    static inline thread_local std::size_t poolCount_ = 0;
};

}  // namespace corvana
