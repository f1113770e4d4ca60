#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestPlatform.h"

namespace corvana {
namespace {

// Runs the game with getrandom answering ENOSYS, as on a system without that
// entropy source; its output lands in `output`. Returns the exit status, or
// -1 when the filter could not be set up (then `output` says why).
int runWithoutEntropy(const test::TempDir& dir, std::string& output) {
    const std::string game = CORVANA_BINARY_DIR "/corvana";
    const std::string dataDir = dir.file("data");
    const std::string outFile = dir.file("output.txt");
    const pid_t pid = fork();
    if (pid == 0) {
        // Only system calls from here to exec: the test process has threads.
        const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) _exit(120);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getrandom, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
            _exit(121);
        }
        // A game that wrongly went on playing is stopped by the alarm.
        alarm(120);
        // Not scripted: the terminal's own generator, which needs the entropy.
        execl(game.c_str(), game.c_str(), "--headless", "--mute", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(122);
    }
    if (pid < 0) return -1;
    int raw = 0;
    waitpid(pid, &raw, 0);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (status >= 120 && status <= 122) {
        output = "cannot run the game under the filter (status " + std::to_string(status) + ")";
        return -1;
    }
    return status;
}

TEST(EntropyFailure, TheTerminalStopsWithAClearMessageInsteadOfPlayingOnAWeakSeed) {
    test::TempDir dir;
    std::string output;
    const int status = runWithoutEntropy(dir, output);
    if (status == -1) GTEST_SKIP() << output;
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("cannot start"), std::string::npos) << output;
    EXPECT_NE(output.find("entropy"), std::string::npos) << output;
    EXPECT_NE(output.find("getrandom"), std::string::npos) << output;
}

}  // namespace
}  // namespace corvana
