#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace corvana::test {
namespace {

// Game 48 at one line, START pressed every 2.5 s, the page dumped after each press.
constexpr int kSpins = 30;

std::string spinDump(int spin) {
    return "spin_" + std::to_string(100 + spin).substr(1) + ".json";
}

void writePlayScript(const std::string& file) {
    std::ofstream out(file);
    out << "wait 1000\ntap **/game_btn_48\nwait 800\nkey 2\nwait 200\n";
    for (int spin = 1; spin <= kSpins; ++spin)
        out << "key 7\nwait 2500\ndump " << spinDump(spin) << "\n";
}

// The real program in `folder` on its `data` folder, with no file allowed to grow past
// `fileLimit` bytes (0: no limit). SIGXFSZ is ignored, so a write past the limit fails
// with EFBIG as a write to a full disk fails, instead of ending the process. Returns the
// exit status (-1 when it did not exit) and the seconds it ran.
std::pair<int, double> runCorvana(const std::string& folder, const std::string& script,
                                  rlim_t fileLimit) {
    const std::string binary = CORVANA_BINARY_DIR "/corvana";
    const std::vector<std::string> args = {
        binary,  "--headless", "--lang",         "en",       "--seed", "45", "--time-service",
        "none:", "--data-dir", folder + "/data", "--script", script};
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(120);
        const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(121);
        if (fileLimit > 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileLimit, fileLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(122);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(123);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, seconds};
}

// A data folder that stops taking writes in the middle of play: the page pauses on the
// move it cannot store, nothing moves while the pause lasts, the quit keeps trying, then
// ends with status 1 and names what was not stored, and the next start shows the balance
// the paused page showed.
TEST(FullDiskRun, TheQuitSaysWhatWasNotStoredAndARestartShowsWhatThePauseShowed) {
    // The same play without a limit first: how large the dumps grow, so that the limit
    // lets every dump through and stops only the store's write-ahead log, which grows
    // with every move until it passes the limit.
    ScriptRun free, full;
    writePlayScript(free.dir.file("play.txt"));
    writePlayScript(full.dir.file("play.txt"));
    ASSERT_EQ(runCorvana(free.dir.path(), free.dir.file("play.txt"), 0).first, 0)
        << slurp(free.dir.file("out.txt"));
    std::uintmax_t largestDump = 0;
    for (int spin = 1; spin <= kSpins; ++spin)
        largestDump =
            std::max(largestDump, std::filesystem::file_size(free.dir.file(spinDump(spin))));
    const rlim_t limit = largestDump + 64 * 1024;

    const auto [status, seconds] = runCorvana(full.dir.path(), full.dir.file("play.txt"), limit);
    const std::string output = slurp(full.dir.file("out.txt"));
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("the last move could not be saved"), std::string::npos) << output;
    EXPECT_NE(output.find("not stored are "), std::string::npos) << output;
    EXPECT_NE(output.find(full.dir.file("data/properties.db")), std::string::npos)
        << "the message names the store\n"
        << output;

    const std::string page = "VesperinGame/";
    int pausedAt = 0;
    std::string pausedCredits;
    for (int spin = 1; spin <= kSpins; ++spin) {
        const json tree = full.dump(spinDump(spin));
        // The pause is on the stage only while it lasts.
        const json* pause = findNode(tree, "save_pause_mc");
        const bool paused = pause != nullptr && pause->value("shown", false);
        if (pausedAt == 0 && paused) {
            pausedAt = spin;
            pausedCredits = text(tree, page + "credits_txt");
        } else if (pausedAt != 0) {
            EXPECT_TRUE(paused) << "the pause lasts while nothing can be stored, spin " << spin;
            EXPECT_EQ(text(tree, page + "credits_txt"), pausedCredits)
                << "nothing is played during the pause, spin " << spin;
        }
    }
    std::cout << "[ figures  ] file limit " << limit << " bytes: paused at spin " << pausedAt
              << " showing " << pausedCredits << " credits; the run with its quit took " << seconds
              << " s\n";
    ASSERT_GT(pausedAt, 1) << "play went on before the folder filled up, and then paused";
    ASSERT_FALSE(pausedCredits.empty());

    // The next start, with room again, on the same folder.
    std::ofstream(full.dir.file("restart.txt"))
        << "wait 1000\ntap **/game_btn_48\nwait 800\ndump restart.json\n";
    ASSERT_EQ(runCorvana(full.dir.path(), full.dir.file("restart.txt"), 0).first, 0)
        << slurp(full.dir.file("out.txt"));
    const json restarted = full.dump("restart.json");
    EXPECT_EQ(text(restarted, page + "credits_txt"), pausedCredits)
        << "the restart shows the balance the paused page showed (spin " << pausedAt << ")";
    EXPECT_EQ(storedCredits(full), std::stoi(pausedCredits));
}

}  // namespace
}  // namespace corvana::test
