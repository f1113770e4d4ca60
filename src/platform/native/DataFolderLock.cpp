#include "platform/native/DataFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvana {

namespace {

// Where the store's lock lies: one byte far beyond any offset SQLite locks or writes,
// so the database's own locks on the file never meet it.
constexpr off_t kStoreLockOffset = off_t{1} << 62;

// An open-file-description lock of `length` bytes from `start` (0: to the end): it
// belongs to this open file alone, so no other descriptor of the process can drop it
// by closing the file, and a second lock object in the same process is refused like a
// second process.
bool lockRange(int fd, off_t start, off_t length, int& reason) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    reason = errno;
    return false;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    // Closing the files releases the locks.
    if (storeFd_ >= 0) close(storeFd_);
    if (fd_ >= 0) close(fd_);
}

DataFolderLock::Outcome DataFolderLock::acquireStore(const std::string& storePath,
                                                     std::string& error) {
    if (storeFd_ >= 0) return Outcome::Locked;
    // Non-blocking: a FIFO under the name must not hold the start.
    const int fd =
        open(storePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        error = "cannot open the store " + storePath + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        error = "the store " + storePath + " is not a regular file";
        return Outcome::Failed;
    }
    int reason = 0;
    if (!lockRange(fd, kStoreLockOffset, 1, reason)) {
        close(fd);
        if (reason == EAGAIN || reason == EACCES) return Outcome::HeldElsewhere;
        error = "cannot lock the store " + storePath + ": " + std::strerror(reason);
        return Outcome::Failed;
    }
    storeFd_ = fd;
    return Outcome::Locked;
}

DataFolderLock::Outcome DataFolderLock::acquire(const std::string& folder, std::string& error) {
    if (fd_ >= 0) return Outcome::Locked;
    const std::string path = folder + "/" + kFileName;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    int reason = 0;
    if (!lockRange(fd, 0, 0, reason)) {
        close(fd);
        if (reason == EAGAIN || reason == EACCES) return Outcome::HeldElsewhere;
        error = "cannot lock " + path + ": " + std::strerror(reason);
        return Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Locked;
}

}  // namespace corvana
