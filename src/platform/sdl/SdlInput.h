#pragma once

#include <cstdint>

union SDL_Event;
struct SDL_Cursor;
struct SDL_Window;

namespace corvana {

class KeyMap;
class Stage;

// Turns SDL's mouse, touch and key events into the stage's pointer input
// and the key map's presses. One finger (or the left mouse button) is the
// pointer; further fingers are ignored while it is down. The mouse events
// SDL makes up from touches are dropped, so a touch counts once.
class SdlInput {
public:
    SdlInput(SDL_Window* window, Stage& stage, KeyMap& keys);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Returns true when the event was input it handled.
    bool handle(const SDL_Event& event);

private:
    void updateCursor();

    SDL_Window* window_;
    Stage& stage_;
    KeyMap& keys_;
    std::int64_t finger_ = -1;  // the finger that is the pointer, -1 none
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool handShown_ = false;
};

}  // namespace corvana
