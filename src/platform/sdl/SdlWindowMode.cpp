#include "platform/sdl/SdlWindowMode.h"

#include <SDL.h>

namespace corvana {

SdlWindowMode::SdlWindowMode(SDL_Window* window) : window_(window) {
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void SdlWindowMode::place(const WindowPlacement& placement) {
    if (mode_ == Mode::Fullscreen) setMode(Mode::Windowed);
    SDL_SetWindowSize(window_, placement.width, placement.height);
    if (placement.position)
        SDL_SetWindowPosition(window_, placement.position->x, placement.position->y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    windowed_.position = placement.position;
    // A window manager frames the window only once it is shown, and puts
    // the frame where the window was asked to be: the first move it reports
    // is answered by asking for the place again, its frame now known.
    settlePlace_ = placement.position.has_value();
    setMode(placement.fullscreen ? Mode::Fullscreen : Mode::Windowed);
}

void SdlWindowMode::setMode(Mode mode) {
    if (mode == mode_) return;
    if (mode == Mode::Fullscreen) {
        SDL_Rect screen{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) != 0) return;
        if (!windowed_.position) {
            WindowPlacement::Position at;
            SDL_GetWindowPosition(window_, &at.x, &at.y);
            windowed_.position = at;
        }
        mode_ = mode;
        // A window manager that frames the window is asked for the whole
        // screen (it places frameless windows by their old frame, leaving
        // the title bar's height off the screen); without one the window
        // covers the display itself.
        int top = 0, left = 0, bottom = 0, right = 0;
        framedByManager_ = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                           (top > 0 || left > 0);
        if (framedByManager_) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        return;
    }
    mode_ = mode;
    if (framedByManager_)
        SDL_SetWindowFullscreen(window_, 0);
    else
        SDL_SetWindowBordered(window_, SDL_TRUE);
    framedByManager_ = false;
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    if (windowed_.position)
        SDL_SetWindowPosition(window_, windowed_.position->x, windowed_.position->y);
    else
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlWindowMode::windowEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || mode_ != Mode::Windowed) return;
    if (event.window.event == SDL_WINDOWEVENT_MOVED && settlePlace_ && windowed_.position) {
        settlePlace_ = false;
        const WindowPlacement::Position wanted = *windowed_.position;
        if (event.window.data1 != wanted.x || event.window.data2 != wanted.y)
            SDL_SetWindowPosition(window_, wanted.x, wanted.y);
        return;
    }
    if (event.window.event == SDL_WINDOWEVENT_MOVED)
        windowed_.position = WindowPlacement::Position{event.window.data1, event.window.data2};
    else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        windowed_.width = event.window.data1, windowed_.height = event.window.data2;
}

WindowPlacement SdlWindowMode::placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = mode_ == Mode::Fullscreen;
    return p;
}

}  // namespace corvana
