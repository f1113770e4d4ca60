#pragma once

#include <string>

struct SDL_Window;

namespace corvana {

struct ArtLibrary;

// The application's icon, drawn from the artwork class "AppIcon": written as
// square PNG files for the desktop's menus, and set on the game's window.
class SdlIcon {
public:
    // The artwork class whose first picture is the icon.
    static constexpr const char* kClassName = "AppIcon";
    // Pixels across of the picture given to the window.
    static constexpr int kWindowIconSize = 128;

    // The icon's SVG document in the library; empty when the artwork lacks it.
    static std::string document(const ArtLibrary& library);
    // Draws the document at size x size pixels into a PNG file. Returns an
    // empty text on success, else the error.
    static std::string writePng(const std::string& svg, int size, const std::string& file);
    // Draws the document at kWindowIconSize and gives it to the window as its
    // icon. Returns an empty text on success, else the error.
    static std::string setOnWindow(SDL_Window* window, const std::string& svg);
};

}  // namespace corvana
