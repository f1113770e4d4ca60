/*
 * Holds one process-wide Platform, built on first use; install() overwrites it in place, so
 * references from current() stay valid.
 */
#include "platform/Platform.h"

namespace corvana {
namespace {
Platform& slot() {
    static Platform platform;
    return platform;
}
}  // namespace

Platform& Platform::current() {
    return slot();
}
void Platform::install(const Platform& platform) {
    slot() = platform;
}

}  // namespace corvana
