#include "account/Common.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/DebugLog.h"
#include "platform/OsEntropy.h"
#include "platform/Platform.h"

namespace corvana {
namespace {

// The pool's storage, one per thread; allocated on the first pooled draw.
thread_local std::unique_ptr<double[]> poolStorage;

std::string number(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string twoDigits(double value) {
    return (value < 10 ? "0" : "") + number(value);
}

}  // namespace

int Common::initBet(std::span<const int> steps, double chips, int lines) {
    if (steps.empty()) return 1;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (static_cast<double>(*it) * lines * 20 <= chips) return *it;
    }
    return steps.front();
}

std::string Common::chipsText(double chips) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", chips);
    return text;
}

std::string Common::balanceText(int credits) {
    // A negative balance keeps its sign in front instead of inside the digits.
    if (credits < 0)
        return "-" + balanceText(static_cast<int>(
                         std::min<std::int64_t>(-std::int64_t{credits}, INT32_MAX)));
    if (credits < 10) return "0." + std::to_string(credits) + "0";
    std::string digits = std::to_string(credits);
    digits.insert(digits.size() - 1, ".");
    return digits + "0";
}

std::string Common::leftOverText(int credits, int denomination) {
    if (denomination <= 0) return "";
    // floor(credits / denomination) is shown, so the rest lies in 0 .. denomination - 1,
    // for a negative balance too.
    const std::int64_t whole =
        static_cast<std::int64_t>(std::floor(static_cast<double>(credits) / denomination));
    const std::int64_t rest = std::int64_t{credits} - whole * denomination;
    if (rest <= 0) return "";
    return "+" + balanceText(static_cast<int>(rest));
}

RandomSource& Common::randomSource() {
    if (sourceOverride_) return *sourceOverride_;
    if (RandomSource* platform = Platform::current().random) return *platform;
    // Only code outside the terminal (which always installs its generator)
    // gets here; its draws still should not repeat from run to run.
    static thread_local std::unique_ptr<Xoshiro256> fallback;
    if (!fallback) {
        std::array<std::uint8_t, 8> seed{};
        std::uint64_t value = 0;
        if (auto failure = readOsEntropy(seed)) {
            debug::line("Common->randomSource: no generator installed and no entropy (" + *failure +
                        "): draws are the same every run");
        } else {
            debug::line(
                "Common->randomSource: no generator installed, using one seeded from the system");
            for (std::uint8_t byte : seed) value = value << 8 | byte;
        }
        fallback = std::make_unique<Xoshiro256>(value);
    }
    return *fallback;
}

void Common::fillPool() {
    if (!poolStorage) {
        poolStorage = std::make_unique<double[]>(poolCapacity);
        poolData_ = poolStorage.get();
    }
    randomSource().fill(poolData_, poolCapacity);
    poolCount_ = poolCapacity;
}

std::vector<int> Common::shuffleIndexes(int n) {
    std::vector<int> items;
    if (n <= 0) return items;
    items.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) items.push_back(i);
    // Fisher-Yates from the back: position i takes one of the i + 1 items not
    // yet placed, each equally likely, so every order has chance 1 / n!. The
    // last step draws from 0..0 too, which keeps the count of draws at n.
    withNumbers(Draw::Direct, [&](auto& next) {
        shuffleWith(n, next, [&](int i) -> int& { return items[static_cast<std::size_t>(i)]; });
    });
    return items;
}

std::string Common::secToString(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const double hours = std::floor(seconds / 3600);
    const double rest = std::fmod(seconds, 3600);
    const double minutes = std::floor(rest / 60);
    const double secs = std::fmod(rest, 60);
    return number(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

}  // namespace corvana
