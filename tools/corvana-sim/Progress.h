#pragma once

#include <cstdint>
#include <cstdio>

namespace corvana::sim {

// A one-line progress display of a run on standard error: spins done of all,
// spins per second, elapsed time and the time still to go, rewritten in place
// and erased when the run ends.
class ProgressLine {
public:
    ProgressLine(std::int64_t total, std::FILE* out) : total_(total), out_(out) {}

    void show(std::int64_t done, double seconds, bool finished);

private:
    std::int64_t total_;
    std::FILE* out_;
};

// Whether standard error is a terminal, where progress shows by default.
bool errorIsTerminal();

}  // namespace corvana::sim
