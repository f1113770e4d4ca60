#pragma once

#include <cstddef>
#include <string>

namespace corvana {

// A small settings file of its own in the data folder (the sound, the
// window), apart from the terminal record. It is read only when it is a
// regular file within a bound in bytes, and written beside and renamed
// over (a 0600 file, see PrivateFiles), so a crash never leaves half a file.
class SettingsFile {
public:
    static constexpr std::size_t kMaxBytes = 4096;  // settings are a line or two

    enum class Found { Missing, Text, Unusable };
    struct Contents {
        Found found = Found::Missing;
        std::string text;  // with Text
        std::string why;   // with Unusable: "is not a file ...", "is larger than ..."
    };

    explicit SettingsFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    Contents read() const;
    // An empty text on success, else why it failed.
    std::string write(const std::string& text) const;

private:
    std::string path_;
};

}  // namespace corvana
