#pragma once

#include <string>
#include <vector>

namespace corvana {

// Finds the folder of the game's artwork and sounds. The folder named on the
// command line is the only one looked at when given; otherwise the one
// installed beside the executable (its real path, so a link to it works), then
// the build tree's, for a game run from its build folder.
class AssetFolder {
public:
    // Where a candidate folder comes from.
    enum class Source { CommandLine, Installed, BuildTree };
    // What a look at a folder found.
    enum class State { Usable, Missing, NotAFolder, Unreadable, NoArtwork };

    struct Candidate {
        std::string path;
        Source source = Source::Installed;
        State state = State::Missing;  // set once the folder has been looked at
    };

    // The folders to try, in order: `option` alone when it is not empty, else
    // `installedRelative` taken from the executable's folder (when the
    // executable is known), then `buildTree`.
    static std::vector<Candidate> candidates(const std::string& option,
                                             const std::string& executable,
                                             const std::string& installedRelative,
                                             const std::string& buildTree);
    // Looks at the candidates in order up to the first usable one.
    static AssetFolder find(std::vector<Candidate> candidates);
    // The candidates of this build for the --assets value `option`.
    static AssetFolder findForGame(const std::string& option);

    // Whether a folder holds artwork the game can read: an art folder with at
    // least one readable manifest.
    static State inspect(const std::string& path);
    // The real path of the running executable; empty when the system does not tell.
    static std::string executablePath();

    bool found() const { return !path_.empty(); }
    // The folder to load; empty when none was usable.
    const std::string& path() const { return path_; }
    // The folders looked at, with what each look found.
    const std::vector<Candidate>& tried() const { return tried_; }
    // For the player when nothing was found: every folder tried (control
    // characters escaped) and what it lacked.
    std::string failureMessage() const;

private:
    std::string path_;
    std::vector<Candidate> tried_;
};

}  // namespace corvana
