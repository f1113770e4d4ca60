/*
 * Estimates a ratio from per-session pairs and puts confidence intervals around it. ratioEstimate
 * gets the value and its standard error from the sessions, then widens by studentQuantile, which
 * corrects a normal quantile for the small number of sessions.
 */
#include "Intervals.h"

#include <cmath>
#include <numbers>

namespace corvana::sim {
namespace {

// The standard normal quantile of p in (0, 1) (Acklam's rational approximation,
// relative error below 1.2e-9).
double normalQuantile(double p) {
    // a and b serve the central range of p, c and d the two tails.
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                   -2.759285104469687e+02, 1.383577518672690e+02,
                                   -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                   -1.556989798598866e+02, 6.680131188771972e+01,
                                   -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                   -2.400758277161838e+00, -2.549732539343734e+00,
                                   4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                   2.445134137142996e+00, 3.754408661907416e+00};
    const auto tail = [&](double q) {
        const double r = std::sqrt(-2 * std::log(q));
        return (((((c[0] * r + c[1]) * r + c[2]) * r + c[3]) * r + c[4]) * r + c[5]) /
               ((((d[0] * r + d[1]) * r + d[2]) * r + d[3]) * r + 1);
    };
    if (p < 0.02425) return tail(p);
    // The upper tail mirrors the lower: p = 0.995 gives -tail(0.005), about 2.576.
    if (p > 1 - 0.02425) return -tail(1 - p);
    const double q = p - 0.5;
    const double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

}  // namespace

// Needs at least one degree of freedom. A level of 0.95 gives p = 0.975, and so about 12.71 for
// one degree and 4.30 for two.
double studentQuantile(double level, int freedom) {
    const double p = (1 + level) / 2;
    if (freedom == 1) return std::tan(std::numbers::pi * (p - 0.5));
    if (freedom == 2) return (2 * p - 1) / std::sqrt(2 * p * (1 - p));
    const double z = normalQuantile(p);
    // As a double, since the fourth power below would overflow a 32-bit int from 216 on.
    const double v = freedom;
    const double z2 = z * z;
    const double g1 = (z2 + 1) * z / 4;
    const double g2 = ((5 * z2 + 16) * z2 + 3) * z / 96;
    const double g3 = (((3 * z2 + 19) * z2 + 17) * z2 - 15) * z / 384;
    const double g4 = ((((79 * z2 + 776) * z2 + 1482) * z2 - 1920) * z2 - 945) * z / 92160;
    return z + g1 / v + g2 / (v * v) + g3 / (v * v * v) + g4 / (v * v * v * v);
}

Estimate ratioEstimate(const std::vector<std::pair<double, double>>& sessions) {
    Estimate e;
    double numerator = 0, denominator = 0;
    for (const auto& [n, d] : sessions) {
        numerator += n;
        denominator += d;
    }
    if (denominator <= 0) return e;
    // Dividing the sums weights sessions by their denominators: (10, 10) and (0, 30) give 0.25,
    // not the 0.5 of averaged ratios.
    e.value = numerator / denominator;
    const auto k = static_cast<double>(sessions.size());
    // A single session keeps its value but has no spread, and k - 1 would be zero below.
    if (sessions.size() < 2) return e;
    double residuals = 0;
    for (const auto& [n, d] : sessions) residuals += (n - e.value * d) * (n - e.value * d);
    // In the same example the residuals are 7.5 and -7.5, their squares sum to 112.5, and sqrt(2 *
    // 112.5) / 40 = 0.375.
    const double standardError = std::sqrt(k / (k - 1) * residuals) / denominator;
    e.standardError = standardError;
    std::array<Interval, 3> intervals{};
    for (std::size_t i = 0; i < kConfidenceLevels.size(); ++i) {
        const double half =
            studentQuantile(kConfidenceLevels[i], static_cast<int>(sessions.size()) - 1) *
            standardError;
        // Entry i belongs to kConfidenceLevels[i]. The bounds are not clamped, so a wide interval
        // can reach below zero.
        intervals[i] = {e.value - half, e.value + half};
    }
    e.intervals = intervals;
    return e;
}

}  // namespace corvana::sim
