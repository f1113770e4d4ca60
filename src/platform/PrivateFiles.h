#pragma once

#include <string>

// Files and folders only their owner can open: the player's account, settings
// and schedules live in them. The modes are set explicitly, whatever the
// process's umask.
namespace corvana::privatefiles {

// Creates `folder` readable by its owner alone (0700), with any missing
// parents (made as the umask allows); a folder already there is left as it is.
bool createFolder(const std::string& folder, std::string& error);

// Creates `path` empty with mode 0600 when no file is there yet; an existing
// file is left as it is.
bool createFile(const std::string& path, std::string& error);

// Writes `text` into a 0600 file beside `path` and renames it over `path`,
// so a crash leaves the old file or the new one, never half a file.
bool replaceFile(const std::string& path, const std::string& text, std::string& error);

// The permission bits of `path` that let others than its owner in (group and
// world, e.g. 044 for a file of mode 0644); 0 for a private or absent file.
unsigned othersAccess(const std::string& path);

}  // namespace corvana::privatefiles
