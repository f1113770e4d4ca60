#include "account/Common.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/DebugLog.h"
#include "platform/Platform.h"

namespace corvana {
namespace {

// The pool's storage, one per thread; allocated on the first pooled draw.
thread_local std::unique_ptr<double[]> poolStorage;

template <std::size_t N>
int initBet(const std::array<int, N>& steps, double chips, int lines) {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (static_cast<double>(*it) * lines * 20 <= chips) return *it;
    }
    return steps.front();
}

std::string number(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string twoDigits(double value) {
    return (value < 10 ? "0" : "") + number(value);
}

// Sorts by a comparison that answers -1 (a first) or 1 (b first). Every
// merge step takes exactly one element, so the result is a permutation of
// the input however the comparison answers.
template <class Compare>
void mergeSort(std::vector<int>& items, std::vector<int>& scratch, std::size_t from, std::size_t to,
               Compare compare) {
    if (to - from < 2) return;
    const std::size_t middle = from + (to - from) / 2;
    mergeSort(items, scratch, from, middle, compare);
    mergeSort(items, scratch, middle, to, compare);
    std::size_t left = from, right = middle, out = from;
    while (left < middle && right < to) {
        scratch[out++] = compare(items[left], items[right]) > 0 ? items[right++] : items[left++];
    }
    while (left < middle) scratch[out++] = items[left++];
    while (right < to) scratch[out++] = items[right++];
    for (std::size_t i = from; i < to; ++i) items[i] = scratch[i];
}

}  // namespace

int Common::initKorvelBet(double chips, int lines) {
    return initBet(korvelBets, chips, lines);
}

int Common::initBrenlowBet(double chips, int lines) {
    return initBet(brenlowBets, chips, lines);
}

RandomSource& Common::randomSource() {
    if (sourceOverride_) return *sourceOverride_;
    if (RandomSource* platform = Platform::current().random) return *platform;
    // Without an installed generator the draws still have to be unpredictable.
    static thread_local std::unique_ptr<Xoshiro256> fallback;
    if (!fallback) {
        debug::line(
            "Common->randomSource: no generator installed, using one seeded from the system");
        fallback = std::make_unique<Xoshiro256>(osEntropySeed());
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
    std::vector<int> scratch(items.size());
    mergeSort(items, scratch, 0, items.size(), [](int a, int b) { return randCompare(a, b); });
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
