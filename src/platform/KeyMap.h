#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/DisplayObject.h"

namespace corvana {

// Keys that stand for on-screen elements: a key held down is the element
// held down. Going down delivers Press to the element (and its ancestors);
// going up delivers Release and then Click. A key that is already down does
// nothing more (no auto-repeat). Key names are compared without regard to
// case ("space" is "Space").
class KeyMap {
public:
    // Finds the element a key stands for at the moment it is pressed; it may
    // give nullptr (no such element now).
    using Resolver = std::function<DisplayObject*()>;

    void bind(std::string_view keyName, Resolver element);
    // A key that stands for a command rather than an element: it runs when the key goes
    // down, once per press (a held key does not repeat it).
    void bindAction(std::string_view keyName, std::function<void()> action);
    void clear();
    bool isBound(std::string_view keyName) const;

    // Both return whether the key is bound at all.
    bool keyDown(std::string_view keyName);
    bool keyUp(std::string_view keyName);
    // Lets go of every key held (the window lost the keyboard): each held
    // element gets RollOut and Leave, as when a finger slides off it.
    void releaseAll();
    bool isHeld(std::string_view keyName) const;

private:
    static std::string normal(std::string_view keyName);
    static void send(DisplayObject& element, PointerEventType type);

    std::map<std::string, Resolver, std::less<>> bindings_;
    std::map<std::string, std::function<void()>, std::less<>> actions_;
    std::set<std::string, std::less<>> heldActions_;
    std::map<std::string, DisplayPtr, std::less<>> held_;
};

}  // namespace corvana
