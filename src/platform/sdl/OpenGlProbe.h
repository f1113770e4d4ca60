#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace corvana {

// Finds out which OpenGL the machine offers without loading it into this
// process: a child process opens an OpenGL context with SDL and reports its
// renderer string. Loading a software OpenGL (llvmpipe) keeps 60 MB and more
// resident for good, even when the application then draws without it.
//
// start() must run before SDL is initialised in this process (the child is a
// fork of it); the child runs while the caller goes on.
class OpenGlProbe {
public:
    OpenGlProbe() = default;
    ~OpenGlProbe();  // a child still running is stopped and reaped
    OpenGlProbe(const OpenGlProbe&) = delete;
    OpenGlProbe& operator=(const OpenGlProbe&) = delete;

    // Starts the child; false (and nothing runs) when it cannot be started
    // or SDL's video is already initialised here.
    bool start();
    // The child's OpenGL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)"),
    // waiting up to timeoutMs for it; none when there is no OpenGL, the child
    // failed, or it did not answer in time (it is stopped then). Later calls
    // return the first answer.
    std::optional<std::string> renderer(int timeoutMs);

private:
    void reap(bool stop);

    pid_t child_ = -1;
    int pipe_ = -1;
    bool answered_ = false;
    std::optional<std::string> answer_;
};

}  // namespace corvana
