// The real binary, headless: time from launch to the first frame, frames
// drawn while the terminal sits idle for ten seconds, and the peak memory of
// the process. Prints figures; asserts nothing.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Result {
    long long firstFrameMs = -1;
    std::vector<long long> frameTimes;  // ms since launch of every frame drawn
    long maxRssKb = 0;
};

// Launches the game headless in a fresh data folder, lets it run for
// `seconds`, then asks it to quit (SIGTERM becomes a clean quit).
Result runFor(double seconds) {
    char pattern[] = "/tmp/corvana-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string log = dir + "/log.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("CORVANA_TRACE_FRAMES", "1", 1);
        if (!freopen(log.c_str(), "w", stderr)) _exit(127);
        const std::string data = dir + "/data";
        execl(CORVANA_BINARY_DIR "/corvana", "corvana", "--headless", "--data-dir", data.c_str(),
              (char*)nullptr);
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Result r;
    r.maxRssKb = usage.ru_maxrss;
    std::ifstream in(log);
    std::string line;
    const std::regex first("first frame after ([0-9]+) ms");
    const std::regex frame("frame [0-9]+ drawn at ([0-9]+) ms");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, first)) r.firstFrameMs = std::stoll(m[1]);
        if (std::regex_search(line, m, frame)) r.frameTimes.push_back(std::stoll(m[1]));
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return r;
}

}  // namespace

int main() {
    std::vector<long long> firsts;
    for (int i = 0; i < 5; ++i) firsts.push_back(runFor(1.5).firstFrameMs);
    std::sort(firsts.begin(), firsts.end());
    std::printf("start to first frame: median %lld ms (runs:", firsts[firsts.size() / 2]);
    for (long long f : firsts) std::printf(" %lld", f);
    std::printf(")  goal <= 300 ms\n");

    // Start-up settles within two seconds; then ten idle seconds.
    const Result idle = runFor(12.5);
    const long long from = 2500, to = 12500;
    const auto inIdle = std::count_if(idle.frameTimes.begin(), idle.frameTimes.end(),
                                      [&](long long t) { return t >= from && t < to; });
    std::printf(
        "frames drawn in 10 idle seconds: %lld (all frames of the run: %zu)  goal: none after the "
        "first\n",
        static_cast<long long>(inIdle), idle.frameTimes.size());
    std::printf("peak memory of the running binary: %.1f MB  goal <= 150 MB\n",
                idle.maxRssKb / 1024.0);
    return 0;
}
