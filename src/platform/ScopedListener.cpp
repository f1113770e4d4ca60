/*
 * Removes a pointer listener from its element on reset(), and lets a move hand that duty over.
 */
#include "platform/ScopedListener.h"

#include <utility>

namespace corvana {

ScopedListener::ScopedListener(DisplayObject& target, PointerEventType type,
                               std::function<void(const PointerEvent&)> fn)
    : shared_(target.weak_from_this()), id_(target.on(type, std::move(fn))) {
    // An element not owned by a shared_ptr cannot be watched, so it must outlive this
    // registration.
    if (shared_.expired()) unshared_ = &target;
}

ScopedListener& ScopedListener::operator=(ScopedListener&& other) noexcept {
    if (this == &other) return *this;
    // Drops the listener held so far, which would otherwise stay registered.
    reset();
    shared_ = std::move(other.shared_);
    unshared_ = std::exchange(other.unshared_, nullptr);
    id_ = std::exchange(other.id_, 0);
    return *this;
}

void ScopedListener::reset() {
    // An id of 0 means nothing is held, so repeated calls do nothing.
    if (id_ == 0) return;
    // The element may be gone already; then so is the listener.
    if (unshared_)
        unshared_->off(id_);
    else if (const DisplayPtr element = shared_.lock())
        element->off(id_);
    id_ = 0;
    shared_.reset();
    unshared_ = nullptr;
}

}  // namespace corvana
