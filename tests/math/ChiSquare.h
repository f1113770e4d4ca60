#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

namespace corvana::test {

// Pearson's statistic of observed counts against one common expected count.
inline double chiSquareStatistic(const std::vector<long long>& observed, double expected) {
    double sum = 0;
    for (long long count : observed) {
        const double d = static_cast<double>(count) - expected;
        sum += d * d / expected;
    }
    return sum;
}

// The chance that a chi-square variable with `degrees` degrees of freedom
// reaches `statistic` or more: the regularised upper incomplete gamma
// Q(degrees / 2, statistic / 2), by its series below a + 1 and by its
// continued fraction above.
inline double chiSquareUpperTail(double statistic, double degrees) {
    const double a = degrees / 2;
    const double x = statistic / 2;
    if (x <= 0) return 1;
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1) {
        double term = 1 / a, sum = term;
        for (int n = 1; n < 100000 && std::fabs(term) > std::fabs(sum) * 1e-16; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1 - sum * std::exp(logPrefix);
    }
    // Lentz's method for the continued fraction of Q.
    const double tiny = 1e-300;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 100000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) < 1e-16) break;
    }
    return std::exp(logPrefix) * h;
}

// A count table's chi-square against its uniform expectation; for a family
// of tables, the worst one, its chance multiplied by the number of tables
// (so that the family as a whole keeps the bound).
struct Verdict {
    double statistic = 0;
    double degrees = 0;
    double pValue = 1;
};

inline std::ostream& operator<<(std::ostream& out, const Verdict& v) {
    return out << "chi-square " << v.statistic << " on " << v.degrees << " degrees, p " << v.pValue;
}

inline Verdict worstOf(const std::vector<std::vector<long long>>& tables) {
    Verdict worst;
    for (const std::vector<long long>& counts : tables) {
        long long total = 0;
        for (long long c : counts) total += c;
        const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
        const double statistic = chiSquareStatistic(counts, expected);
        const double degrees = static_cast<double>(counts.size()) - 1;
        const double p = std::min(
            1.0, chiSquareUpperTail(statistic, degrees) * static_cast<double>(tables.size()));
        if (p <= worst.pValue) worst = {statistic, degrees, p};
    }
    return worst;
}

// How unlikely a sound generator must make a table before a test calls it
// biased: loose enough that a fair one never trips it in practice.
inline constexpr double kBiasPValue = 1e-6;

}  // namespace corvana::test
