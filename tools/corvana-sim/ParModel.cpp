#include "ParModel.h"

#include <cmath>
#include <numeric>

#include "games/book/BookMath.h"

namespace corvana::sim {

ReelModel reelModel(const std::vector<int>& weights) {
    const int n = static_cast<int>(weights.size());
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    auto drawn = [&](int x, int y, int z) {
        const double wx = weights[x], wy = weights[y], wz = weights[z];
        return wx / total * wy / (total - wx) * wz / (total - wx - wy);
    };
    ReelModel m;
    m.presence.assign(static_cast<std::size_t>(n), 0.0);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int c = 0; c < n; ++c) {
                if (a == b || a == c || b == c) continue;
                if (weights[a] == 0 || weights[b] == 0 || weights[c] == 0) continue;
                // The three symbols in any draw order, each order put on the reel
                // in this order with chance 1/6.
                const double p = (drawn(a, b, c) + drawn(a, c, b) + drawn(b, a, c) +
                                  drawn(b, c, a) + drawn(c, a, b) + drawn(c, b, a)) /
                                 6;
                m.columns.push_back({a, b, c});
                m.chance.push_back(p);
                m.presence[a] += p;
                m.presence[b] += p;
                m.presence[c] += p;
            }
    return m;
}

// The chance of 0 to 5 reels showing a symbol that each reel shows with chance q.
std::array<double, 6> reelCounts(double q) {
    std::array<double, 6> p{};
    for (int k = 0; k <= kReels; ++k) {
        double binomial = 1;
        for (int i = 0; i < k; ++i) binomial = binomial * (kReels - i) / (i + 1);
        p[k] = binomial * std::pow(q, k) * std::pow(1 - q, kReels - k);
    }
    return p;
}

// The expected pay of a symbol that pays pays[k - 1] when it shows on k reels.
double countedPay(const ReelModel& m, int symbol, const std::array<int, 5>& pays) {
    const auto counts = reelCounts(m.presence[symbol]);
    double sum = 0;
    for (int k = 1; k <= kReels; ++k) sum += counts[k] * pays[k - 1];
    return sum;
}

// The expected win of one line in bets per line: the five positions of a
// line lie on five reels, which are drawn independently.
double lineReturn(const ReelModel& m, int symbols, const std::function<int(const Line&)>& win) {
    double sum = 0;
    eachLine(m, symbols, [&](const Line& t, double p) { sum += p * win(t); });
    return sum;
}

// The usable weights of a book game's pool with `freeGames` awarded.
std::vector<int> bookWeights(const BookMath& math, int freeGames) {
    std::vector<int> w(math.distributionArray().begin(),
                       math.distributionArray().begin() + math.symbolCount());
    w[math.bonusSlotIndex()] -=
        static_cast<int>(math.slotsDistribution().size()) - math.usablePoolSize(freeGames);
    return w;
}

}  // namespace corvana::sim
