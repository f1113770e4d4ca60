/*
 * Runs one callback inside a try block: an empty function is skipped, and whatever it throws ends
 * as one debug line tagged with `what`.
 */
#include "platform/EventLoop.h"

#include <exception>
#include <string>

#include "platform/DebugLog.h"

namespace corvana {

void EventLoop::invokeGuarded(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        debug::line(std::string("EventLoop->") + what + ": uncaught exception: " + e.what());
    } catch (...) {
        debug::line(std::string("EventLoop->") + what + ": uncaught exception of unknown type");
    }
}

}  // namespace corvana
