#pragma once

// The exact model of a result the par sheet builds on: the chance of every
// reel a pool of symbols gives and of every line across five reels.

#include <array>
#include <functional>
#include <vector>

namespace corvana {
class BookMath;
}

namespace corvana::sim {

constexpr int kReels = 5;
using Line = std::array<int, 5>;
using Rows = std::array<std::array<int, 5>, 9>;

// The chance of every reel (top, middle, bottom) a pool with these weights
// gives: three different symbols drawn one after the other from the pool
// (a symbol drawn before is drawn again), then an order drawn uniformly.
struct ReelModel {
    std::vector<std::array<int, 3>> columns;
    std::vector<double> chance;
    // The chance that a symbol shows on the reel; a symbol shows at most once.
    std::vector<double> presence;
    // The chance of a symbol in one position of the reel.
    double cell(int s) const { return presence[s] / 3; }
};

ReelModel reelModel(const std::vector<int>& weights);

// The chance of 0 to 5 reels showing a symbol that each reel shows with chance q.
std::array<double, 6> reelCounts(double q);

// The expected pay of a symbol that pays pays[k - 1] when it shows on k reels.
double countedPay(const ReelModel& m, int symbol, const std::array<int, 5>& pays);

// Calls f(line, chance) for every line of symbols with a chance above 0.
template <class F>
void eachLine(const ReelModel& m, int symbols, F&& f) {
    Line t{};
    for (t[0] = 0; t[0] < symbols; ++t[0])
        for (t[1] = 0; t[1] < symbols; ++t[1])
            for (t[2] = 0; t[2] < symbols; ++t[2])
                for (t[3] = 0; t[3] < symbols; ++t[3])
                    for (t[4] = 0; t[4] < symbols; ++t[4]) {
                        const double p = m.cell(t[0]) * m.cell(t[1]) * m.cell(t[2]) * m.cell(t[3]) *
                                         m.cell(t[4]);
                        if (p > 0) f(t, p);
                    }
}

// The expected win of one line in bets per line: the five positions of a
// line lie on five reels, which are drawn independently.
double lineReturn(const ReelModel& m, int symbols, const std::function<int(const Line&)>& win);

// The usable weights of a book game's pool with `freeGames` awarded.
std::vector<int> bookWeights(const BookMath& math, int freeGames);

}  // namespace corvana::sim
