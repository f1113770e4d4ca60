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
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace corvana
