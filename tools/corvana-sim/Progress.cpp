/*
 * Draws the progress line over itself by starting each update with a carriage return and ending it
 * with an erase to the end of the line, so nothing of a longer line stays behind.
 */
#include "Progress.h"

#include <unistd.h>

#include <cmath>
#include <string>

namespace corvana::sim {
namespace {

// 1:02:03 or 2:03.
std::string clock(double seconds) {
    // Rounded to whole seconds before the split, so 59.6 becomes 60 and shows as 1:00, not 0:60.
    const long long s = std::llround(seconds);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

}  // namespace

void ProgressLine::show(std::int64_t done, double seconds, bool finished) {
    if (finished) {
        std::fputs("\r\x1b[K", out_);
        std::fflush(out_);
        return;
    }
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    // A rate of zero, as before the first spin, allows no estimate and prints "-".
    const double left = rate > 0 ? static_cast<double>(total_ - done) / rate : 0;
    std::fprintf(out_, "\r%lld of %lld spins (%.1f %%)  %.2f M/s  elapsed %s  ETA %s\x1b[K",
                 static_cast<long long>(done), static_cast<long long>(total_),
                 total_ > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total_) : 0.0,
                 rate / 1e6, clock(seconds).c_str(), rate > 0 ? clock(left).c_str() : "-");
    std::fflush(out_);
}

bool errorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace corvana::sim
