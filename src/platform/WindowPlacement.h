#pragma once

#include <optional>
#include <string>

namespace corvana {

// Where the terminal's window stands, how large it is when it is a window,
// and whether it fills the screen.
struct WindowPlacement {
    struct Position {
        int x = 0, y = 0;
        bool operator==(const Position&) const = default;
    };
    int width = 1280;
    int height = 720;
    std::optional<Position> position;  // none: centred on the screen
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The window's placement remembered between runs, in a small settings file
// of the data folder. A file that cannot be used (not a file, too large,
// damaged, sizes out of bounds) is said in the debug output and the window
// opens as it would on a first run.
class WindowMemory {
public:
    // The sizes remembered: a landscape window no smaller than the window's
    // own minimum and no larger than 8K.
    static constexpr int kMinWidth = 480, kMinHeight = 270;
    static constexpr int kMaxWidth = 7680, kMaxHeight = 4320;
    // Positions beyond this lie outside any screen X or Windows can address.
    static constexpr int kMaxCoordinate = 32767;

    explicit WindowMemory(std::string settingsFile) : file_(std::move(settingsFile)) {}
    static std::string settingsFileIn(const std::string& dataDirectory);

    // The placement remembered; nothing on a first run or from an unusable file.
    std::optional<WindowPlacement> recall() const;
    // Remembers the placement; a failing write is a debug line.
    void remember(const WindowPlacement& placement) const;

private:
    std::string file_;
};

}  // namespace corvana
