#include "platform/native/DataFolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvana {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);  // closing the file releases the lock
}

DataFolderLock::Outcome DataFolderLock::acquire(const std::string& folder, std::string& error) {
    if (fd_ >= 0) return Outcome::Locked;
    const std::string path = folder + "/" + kFileName;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    // An open-file-description lock: it belongs to this open file alone, so
    // no other descriptor of the process can drop it by closing the file,
    // and a second lock object in the same process is refused like a second
    // process.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int reason = errno;
        close(fd);
        if (reason == EAGAIN || reason == EACCES) return Outcome::HeldElsewhere;
        error = "cannot lock " + path + ": " + std::strerror(reason);
        return Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Locked;
}

}  // namespace corvana
