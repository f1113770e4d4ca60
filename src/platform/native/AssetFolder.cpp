/*
 * Chooses the folder the game loads its artwork from. candidates() lists the places in order of
 * preference, and find() inspects them one by one until one is usable, recording each with its
 * state. When none is, failureMessage() turns that record into text for the user. The checks use
 * the error-code forms of the filesystem calls, so an unreadable folder becomes a state and not an
 * exception.
 */
#include "platform/native/AssetFolder.h"

#include <filesystem>
#include <fstream>

#include "platform/TextEscape.h"

namespace corvana {
namespace {

namespace fs = std::filesystem;

const char* describe(AssetFolder::State state) {
    switch (state) {
        case AssetFolder::State::Usable:
            return "usable";
        case AssetFolder::State::Missing:
            return "no such folder";
        case AssetFolder::State::NotAFolder:
            return "not a folder";
        case AssetFolder::State::Unreadable:
            return "cannot be read";
        case AssetFolder::State::NoArtwork:
            return "holds no art folder with manifests";
    }
    return "";
}

const char* describe(AssetFolder::Source source) {
    switch (source) {
        case AssetFolder::Source::CommandLine:
            return "given with --assets";
        case AssetFolder::Source::Installed:
            return "installed beside the game";
        case AssetFolder::Source::BuildTree:
            return "of the build tree";
    }
    return "";
}

}  // namespace

std::vector<AssetFolder::Candidate> AssetFolder::candidates(const std::string& option,
                                                            const std::string& executable,
                                                            const std::string& installedRelative,
                                                            const std::string& buildTree) {
    // A folder given by option stands alone, so a mistyped one is reported and not silently
    // replaced by another.
    if (!option.empty()) return {{option, Source::CommandLine}};
    std::vector<Candidate> out;
    if (!executable.empty()) {
        // With /opt/game/bin/run and ../share this gives /opt/game/share; normalising works on the
        // text alone and does not touch the disk.
        const fs::path installed = fs::path(executable).parent_path() / installedRelative;
        out.push_back({installed.lexically_normal().string(), Source::Installed});
    }
    if (!buildTree.empty()) out.push_back({buildTree, Source::BuildTree});
    return out;
}

AssetFolder AssetFolder::find(std::vector<Candidate> candidates) {
    AssetFolder result;
    for (Candidate& c : candidates) {
        c.state = inspect(c.path);
        // Recorded after the state is set; candidates behind the first usable one are neither
        // inspected nor listed.
        result.tried_.push_back(c);
        if (c.state == State::Usable) {
            result.path_ = c.path;
            break;
        }
    }
    return result;
}

AssetFolder AssetFolder::findForGame(const std::string& option) {
    return find(
        candidates(option, executablePath(), CORVANA_INSTALLED_ASSET_DIR, CORVANA_ASSET_DIR));
}

AssetFolder::State AssetFolder::inspect(const std::string& path) {
    std::error_code ec;
    const fs::path root(path);
    const fs::file_status status = fs::status(root, ec);
    // A status that could not be read also counts as not existing, so the error code has to tell a
    // missing folder from one that is out of reach.
    if (!fs::exists(status))
        return ec && ec != std::errc::no_such_file_or_directory ? State::Unreadable
                                                                : State::Missing;
    if (!fs::is_directory(status)) return State::NotAFolder;
    // Opened only to learn whether the folder can be listed.
    fs::directory_iterator top(root, ec);
    if (ec) return State::Unreadable;
    const fs::path art = root / "art";
    if (!fs::is_directory(art, ec)) return State::NoArtwork;
    // The first manifest settles it: a folder whose files cannot be opened
    // would only give an empty screen.
    fs::recursive_directory_iterator it(art, ec);
    if (ec) return State::Unreadable;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return State::Unreadable;
        // The type is checked too, so a folder named like a manifest is passed over.
        if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
        return std::ifstream(it->path()).is_open() ? State::Usable : State::Unreadable;
    }
    // A failed step turns the iterator into the end iterator and leaves the loop, so the error has
    // to be looked at once more here.
    return ec ? State::Unreadable : State::NoArtwork;
}

std::string AssetFolder::executablePath() {
    std::error_code ec;
    // Linux links this path to the running program. If it cannot be resolved, the empty result
    // makes candidates() leave out the installed folder.
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

// Gives one line per folder tried, such as "/x (given with --assets): no such folder".
std::string AssetFolder::failureMessage() const {
    std::string text = "no artwork in the folders tried:";
    // A path from the command line may hold anything; the terminal shows it inert.
    for (const Candidate& c : tried_)
        text += "\n  " + escapeControlCharacters(c.path) + " (" + describe(c.source) +
                "): " + describe(c.state);
    if (tried_.empty()) text += " no folder (give one with --assets DIR)";
    return text;
}

}  // namespace corvana
