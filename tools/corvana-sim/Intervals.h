#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace corvana::sim {

// The two-sided confidence levels every interval is given at.
inline constexpr std::array<double, 3> kConfidenceLevels{0.90, 0.95, 0.99};

struct Interval {
    double low = 0;
    double high = 0;
};

// A figure with its intervals at kConfidenceLevels. The intervals come from the
// spread between independent sessions (batch means), since the budget ties the
// spins of one session together; none with fewer than two sessions.
struct Estimate {
    double value = 0;
    double standardError = 0;  // between sessions; 0 with fewer than two
    std::optional<std::array<Interval, 3>> intervals;
};

// The quantile of Student's t distribution with `freedom` degrees below which
// (1 + level) / 2 of it lies: exact for one and two degrees, Hill's expansion
// around the normal quantile above (within 1 % from three degrees on).
double studentQuantile(double level, int freedom);

// The ratio sum(numerators) / sum(denominators) of per-session pairs, with the
// intervals of the ratio estimator: its variance from the sessions' residuals
// n_i - R d_i, which holds for sessions of unequal length too.
Estimate ratioEstimate(const std::vector<std::pair<double, double>>& sessions);

}  // namespace corvana::sim
