/*
 * Passes debug lines to a replaceable sink, or to standard error while none is set, with one mutex
 * guarding both the sink and the output.
 */
#include "platform/DebugLog.h"

#include <cstdio>
#include <mutex>

namespace corvana::debug {
namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
Sink& currentSink() {
    static Sink sink;
    return sink;
}
}  // namespace

void line(std::string_view text) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        // Runs with the mutex held, so a sink must not call line or setSink itself.
        currentSink()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

Sink setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    Sink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

}  // namespace corvana::debug
