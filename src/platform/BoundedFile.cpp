/*
 * Reads a file whole under a size limit and parses JSON text under a depth limit. The reader opens
 * the path once and makes its checks on the open descriptor, so what is checked is what is read.
 * Once the file is open, each failure sets a result and falls through to the single close. The
 * parser counts brackets in a plain loop before the JSON library sees the text.
 */
#include "platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvana::boundedfile {

Read readRegular(const std::string& path, std::size_t maxBytes, std::string& text,
                 std::string& error) {
    text.clear();
    // Non-blocking, so a FIFO under the name cannot hold the open; the kind of file is
    // then read from the descriptor itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Missing leaves `error` untouched; other open failures, such as a denied permission, are
        // Refused with the system's reason.
        if (errno == ENOENT) return Read::Missing;
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return Read::Refused;
    }
    struct stat status {};
    Read result = Read::Done;
    if (::fstat(fd, &status) != 0) {
        error = std::string("cannot be examined: ") + std::strerror(errno);
        result = Read::Refused;
    } else if (!S_ISREG(status.st_mode)) {
        error = "is not a file (a folder, FIFO or device stands there)";
        result = Read::Refused;
    } else if (static_cast<std::size_t>(status.st_size) > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        result = Read::Refused;
    } else {
        char buffer[8192];
        while (true) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // A signal can interrupt a read before any data arrives; the read is simply repeated.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error = std::string("cannot be read: ") + std::strerror(errno);
                result = Read::Refused;
                break;
            }
            if (got == 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
            // A file that grows while it is read is bounded too.
            if (text.size() > maxBytes) {
                error = "is larger than " + std::to_string(maxBytes) + " bytes";
                result = Read::Refused;
                break;
            }
        }
    }
    ::close(fd);
    // A read that fails midway has already appended chunks, so they are dropped and the caller
    // never gets part of a file.
    if (result != Read::Done) text.clear();
    return result;
}

bool nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, [[1],[2]] passes, as the closers step back down, while [[[ fails at
            // its third bracket.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

nlohmann::json parse(std::string_view text, int maxDepth) {
    // Too deep a text gives the same discarded value as malformed JSON, so callers need one check
    // for both.
    if (!nestingWithin(text, maxDepth)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace corvana::boundedfile
