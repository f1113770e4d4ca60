/*
 * Translates SDL events into pointer calls on the stage and key names for the key map, and tells
 * the caller whether an event was consumed. Pointer changes are passed on first and the mouse
 * cases then call updateCursor(), since what lies under the pointer may have changed. finger_
 * carries the state of a touch from its down event to its up event.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/KeyMap.h"
#include "platform/Stage.h"

namespace corvana {

SdlInput::SdlInput(SDL_Window* window, Stage& stage, KeyMap& keys)
    : window_(window), stage_(stage), keys_(keys) {
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

SdlInput::~SdlInput() {
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
}

void SdlInput::updateCursor() {
    const bool want = stage_.handCursorWanted();
    // SDL is called just when the wish changes; handShown_ starts false, which matches the arrow.
    if (want == handShown_) return;
    handShown_ = want;
    if (SDL_Cursor* c = want ? hand_ : arrow_) SDL_SetCursor(c);
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            stage_.pointerDown(e.button.x, e.button.y);
            updateCursor();
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            stage_.pointerUp(e.button.x, e.button.y);
            updateCursor();
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            stage_.pointerMove(e.motion.x, e.motion.y);
            updateCursor();
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is x
            // = 400.
            const double x = e.tfinger.x * w;
            const double y = e.tfinger.y * h;
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second finger is consumed without effect, and its later motion and up events
                // fail the id test below.
                if (finger_ != -1) return true;
                finger_ = id;
                stage_.pointerDown(x, y);
            } else if (id == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    stage_.pointerMove(x, y);
                } else {
                    finger_ = -1;
                    stage_.pointerUp(x, y);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
            // Held keys repeat their down event; the repeats are consumed so that keyDown() sees
            // one press.
            if (e.key.repeat) return true;
            return keys_.keyDown(SDL_GetKeyName(e.key.keysym.sym));
        case SDL_KEYUP:
            return keys_.keyUp(SDL_GetKeyName(e.key.keysym.sym));
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                stage_.pointerLeftWindow();
                updateCursor();
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The key-up of a key still held goes to another window once focus is lost, so it
                // would stay pressed here.
                keys_.releaseAll();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace corvana
