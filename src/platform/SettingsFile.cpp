#include "platform/SettingsFile.h"

#include <filesystem>
#include <fstream>

#include "platform/PrivateFiles.h"

namespace corvana {

SettingsFile::Contents SettingsFile::read() const {
    std::error_code error;
    const auto status = std::filesystem::status(path_, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    const auto unusable = [](std::string why) {
        return Contents{Found::Unusable, {}, std::move(why)};
    };
    if (status.type() != std::filesystem::file_type::regular) return unusable("is not a file");
    std::ifstream in(path_, std::ios::binary);
    if (!in) return unusable("cannot be read");
    // One byte past the bound tells a file that is too large.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return unusable("cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes)
        return unusable("is larger than " + std::to_string(kMaxBytes) + " bytes");
    return {Found::Text, std::move(text), {}};
}

std::string SettingsFile::write(const std::string& text) const {
    std::string why;
    return privatefiles::replaceFile(path_, text, why) ? std::string() : why;
}

}  // namespace corvana
