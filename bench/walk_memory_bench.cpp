// Peak memory of the real binary, headless, over the walks through the three
// nine-line base games (tests/nineline/scripts/game_5x.txt) at three window
// sizes, with the pictures it rasterised. Prints figures; asserts nothing.
//
//   walk_memory_bench [BINARY]   (this build's corvana by default)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Run {
    int status = -1;
    double peakMb = 0;
    double seconds = 0;
};

// Runs one walk in a fresh folder (its shots and dumps land there).
Run walk(const std::string& binary, const std::string& script, int width, int height) {
    char pattern[] = "/tmp/corvana-walk-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string window = std::to_string(width) + "x" + std::to_string(height);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        if (!freopen("log.txt", "w", stderr)) _exit(127);
        execl(binary.c_str(), "corvana", "--headless", "--lang", "en", "--seed", "1", "--window",
              window.c_str(), "--data-dir", "data", "--time-service", "http://127.0.0.1:9/",
              "--script", script.c_str(), (char*)nullptr);
        _exit(127);
    }
    Run r;
    rusage usage{};
    wait4(pid, &r.status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = argc > 1 ? argv[1] : CORVANA_BINARY_DIR "/corvana";
    const std::string scripts = CORVANA_SOURCE_DIR "/tests/nineline/scripts/";
    const int sizes[][2] = {{1280, 720}, {1920, 1080}, {2560, 1440}};
    std::printf("%-10s %-12s %10s %8s %s\n", "walk", "window", "peak MB", "seconds", "");
    for (const auto& size : sizes) {
        double worst = 0;
        for (const char* game : {"game_52", "game_55", "game_58"}) {
            const Run r = walk(binary, scripts + game + ".txt", size[0], size[1]);
            worst = std::max(worst, r.peakMb);
            std::printf("%-10s %5dx%-6d %10.1f %8.1f %s\n", game, size[0], size[1], r.peakMb,
                        r.seconds, r.status == 0 ? "" : "(the walk failed)");
            std::fflush(stdout);
        }
        std::printf("%-10s %5dx%-6d %10.1f   goal <= 150 MB\n", "worst", size[0], size[1], worst);
    }
    return 0;
}
