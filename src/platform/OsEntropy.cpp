/*
 * Fills a buffer with random bytes from the kernel, or says why it could not.
 */
#include "platform/OsEntropy.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace corvana {

std::optional<std::string> readOsEntropy(std::span<std::uint8_t> out) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        // One call may return fewer bytes than asked, so the next asks for the remainder.
        const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0) {
            // A signal interrupted the call before it gave any bytes.
            if (errno == EINTR) continue;
            return std::string("getrandom failed: ") + std::strerror(errno);
        }
        if (got == 0) return std::string("getrandom returned no bytes");
        filled += static_cast<std::size_t>(got);
    }
    return std::nullopt;
}

}  // namespace corvana
