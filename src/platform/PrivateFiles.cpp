/*
 * Makes folders and files that only their owner can open, and swaps in new file contents whole.
 * The modes are given at creation and then set again on the result, since the umask can only take
 * bits away from the first. Each failure returns false with a sentence built from errno in
 * `error`; on success `error` is left as it was. The functions share no state.
 */
#include "platform/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace corvana::privatefiles {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

std::string reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

}  // namespace

bool createFolder(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    const fs::path parent = fs::path(folder).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // EEXIST is let through because the name may have appeared since the check above; the next
    // check tells a folder from a file.
    if (mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST) {
        error = reason("cannot create the folder", folder, errno);
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = "cannot create the folder " + folder + ": a file of that name is in the way";
        return false;
    }
    // mkdir's mode passes through the umask, which could take the owner's
    // bits too; the folder gets exactly 0700.
    if (chmod(folder.c_str(), kFolderMode) != 0) {
        error = reason("cannot make private the folder", folder, errno);
        return false;
    }
    return true;
}

bool createFile(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        error = reason("cannot create", path, errno);
        return false;
    }
    const bool privateMode = fchmod(fd, kFileMode) == 0;
    // Saved now because close() may overwrite errno.
    const int modeError = errno;
    close(fd);
    if (!privateMode) {
        error = reason("cannot make private", path, modeError);
        return false;
    }
    return true;
}

bool replaceFile(const std::string& path, const std::string& text, std::string& error) {
    // Lies in the target's own folder, as rename() cannot move a file across file systems.
    const std::string temporary = path + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        error = reason("cannot write", temporary, errno);
        return false;
    }
    // A temporary left by an earlier run keeps its old mode through O_CREAT.
    int failure = fchmod(fd, kFileMode) == 0 ? 0 : errno;
    // write() may take only part of the text: if 4096 of 10000 bytes go out, the next call starts
    // at 4096. A failed fchmod skips the loop, so no text lands in a file with the wrong mode.
    for (std::size_t done = 0; failure == 0 && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            failure = EIO;
        else if (errno != EINTR)
            failure = errno;
    }
    // close() can report a late write error; an earlier failure keeps precedence.
    if (close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        error = reason("cannot write", temporary, failure);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = reason("cannot replace", path, errno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

unsigned othersAccess(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return 0;
    // Mode 0750, for example, gives 050.
    return static_cast<unsigned>(status.st_mode & 077);
}

}  // namespace corvana::privatefiles
