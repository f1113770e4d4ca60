#pragma once

#include <functional>
#include <memory>

#include "platform/DisplayObject.h"

namespace corvana {

// A pointer listener on a display element that is taken off the element when this goes
// (or on reset()), if the element still exists. An element not held by a shared pointer
// must outlive the listener.
class ScopedListener {
public:
    ScopedListener() = default;
    ScopedListener(DisplayObject& target, PointerEventType type,
                   std::function<void(const PointerEvent&)> fn);
    ~ScopedListener() { reset(); }
    ScopedListener(ScopedListener&& other) noexcept { *this = std::move(other); }
    ScopedListener& operator=(ScopedListener&& other) noexcept;
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

    // Takes the listener off now; nothing once it is off.
    void reset();
    bool active() const { return id_ != 0; }

private:
    std::weak_ptr<DisplayObject> shared_;
    DisplayObject* unshared_ = nullptr;
    ListenerId id_ = 0;
};

}  // namespace corvana
