/*
 * Asks a forked child for the OpenGL renderer string and reads the answer from a pipe. start()
 * forks and returns at once; renderer() later collects the text until the pipe ends or the time is
 * up, then reaps the child. The end of the pipe marks a complete answer, so both sides must close
 * the ends they do not use.
 */
#include "platform/sdl/OpenGlProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace corvana {
namespace {

// In the child: opens an OpenGL context on a hidden window and writes the
// renderer string to fd. Nothing of the parent's state is touched.
[[noreturn]] void probeInChild(int fd) {
    std::string text;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window =
            SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (context) {
            using GetString = const unsigned char* (*)(unsigned int);
            constexpr unsigned int kGlRenderer = 0x1F01;
            const auto getString =
                reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
            if (name) text = reinterpret_cast<const char*>(name);
        }
    }
    // An empty answer means no OpenGL. The child leaves without cleaning up:
    // its connection and context go with it.
    const char* at = text.c_str();
    std::size_t left = text.size();
    // write() may take only part of the text, so the loop goes on from where it stopped.
    while (left > 0) {
        const ssize_t n = write(fd, at, left);
        if (n <= 0) break;
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    // _exit() skips the exit handlers and stdio buffers inherited from the parent, which would
    // otherwise run or be flushed a second time.
    _exit(text.empty() ? 1 : 0);
}

}  // namespace

OpenGlProbe::~OpenGlProbe() {
    reap(true);
}

bool OpenGlProbe::start() {
    // Repeating the call while the child runs reports true; once renderer() has been called no new
    // child is started.
    if (child_ > 0 || answered_) return child_ > 0;
    // A fork of an initialised SDL would share its display connection.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        probeInChild(fds[1]);
    }
    // While the parent held this write end, read() could not report the end of the pipe and
    // renderer() would wait out its full timeout.
    close(fds[1]);
    child_ = pid;
    pipe_ = fds[0];
    return true;
}

std::optional<std::string> OpenGlProbe::renderer(int timeoutMs) {
    if (answered_) return answer_;
    // Set before the result is known, so a failure or timeout is final too.
    answered_ = true;
    if (pipe_ < 0) return answer_;
    std::string text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool ended = false;
    while (!ended) {
        // Worked out again on each round against a fixed deadline, so signals and partial reads do
        // not lengthen the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) break;
        pollfd p{pipe_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        const ssize_t n = read(pipe_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Only a read of zero bytes counts as a finished answer. If more data arrives once over
        // 4096 bytes are held, the answer is given up.
        if (n <= 0 || text.size() > 4096) {
            ended = n == 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // After the end of the pipe the child is left to exit by itself; in the other cases it is
    // killed, so that waitpid() does not wait on a child that hangs.
    reap(!ended);
    if (ended && !text.empty()) answer_ = text;
    return answer_;
}

void OpenGlProbe::reap(bool stop) {
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
    if (child_ <= 0) return;
    if (stop) kill(child_, SIGKILL);
    int status = 0;
    // Retried after a signal, or the ended child would stay behind as a zombie.
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
}

}  // namespace corvana
