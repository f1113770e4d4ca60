#pragma once

#include "platform/WindowPlacement.h"

struct SDL_Window;
union SDL_Event;

namespace corvana {

// The window's two modes, a window and the whole screen, and the place it
// had as a window, so that leaving the whole screen puts it back as it was.
//
// The whole screen is the window without its frame, moved and sized to the
// display it is on: on a bare X server (a kiosk, no window manager) nothing
// would act on SDL's fullscreen request, which asks the window manager, and
// SDL would report the screen's size while the window kept its own. Where a
// window manager frames the window, it is asked for the whole screen.
class SdlWindowMode {
public:
    enum class Mode { Windowed, Fullscreen };

    explicit SdlWindowMode(SDL_Window* window);

    // Gives the window the placement's size and position (as a window) and
    // its mode.
    void place(const WindowPlacement& placement);
    void setMode(Mode mode);
    void toggle() { setMode(mode_ == Mode::Windowed ? Mode::Fullscreen : Mode::Windowed); }
    Mode mode() const { return mode_; }

    // Follows the moves and sizes the window really takes while it is a window.
    void windowEvent(const SDL_Event& event);
    // The window as it is to be remembered.
    WindowPlacement placement() const;

private:
    SDL_Window* window_;
    Mode mode_ = Mode::Windowed;
    WindowPlacement windowed_;      // its size and place as a window
    bool framedByManager_ = false;  // the whole screen was asked of the window manager
    bool settlePlace_ = false;      // the first move reported is checked against the place asked
};

}  // namespace corvana
