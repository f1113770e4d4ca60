#pragma once

#include <string>

namespace corvana {

// Keeps one terminal per data folder: an advisory lock on the file
// "corvana.lock" in the folder, held for as long as this object lives. The
// system drops the lock when the process ends in any way, so a killed
// terminal never leaves a stale one behind.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "corvana.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Outcome { Locked, HeldElsewhere, Failed };
    // Takes the lock of the folder without waiting. HeldElsewhere when
    // another terminal (or another lock object) holds it; Failed when the
    // lock file cannot be opened or locked, with the reason in `error`.
    Outcome acquire(const std::string& folder, std::string& error);
    // Takes the lock of the store file itself, at the path its links resolve to, so
    // that two folders holding links to one store cannot both write it. The file is
    // created (0600) when missing; a path that is not a regular file is Failed.
    Outcome acquireStore(const std::string& storePath, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    int storeFd_ = -1;
};

}  // namespace corvana
