/*
 * Turns key presses into pointer events on display elements or into plain commands. keyDown looks
 * for a command first, then for an element, and records what it pressed. keyUp and releaseAll work
 * from that record, so they reach the element that got the Press even if the resolver would now
 * give another. Names go through normal() before every lookup, since the maps hold lower-case
 * keys.
 */
#include "platform/KeyMap.h"

#include <cctype>

namespace corvana {

std::string KeyMap::normal(std::string_view keyName) {
    std::string out(keyName);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void KeyMap::bind(std::string_view keyName, Resolver element) {
    bindings_[normal(keyName)] = std::move(element);
}

void KeyMap::bindAction(std::string_view keyName, std::function<void()> action) {
    actions_[normal(keyName)] = std::move(action);
}

void KeyMap::clear() {
    bindings_.clear();
    actions_.clear();
    heldActions_.clear();
    held_.clear();
}

bool KeyMap::isBound(std::string_view keyName) const {
    const std::string key = normal(keyName);
    return bindings_.find(key) != bindings_.end() || actions_.find(key) != actions_.end();
}

bool KeyMap::isHeld(std::string_view keyName) const {
    return held_.find(normal(keyName)) != held_.end();
}

void KeyMap::send(DisplayObject& element, PointerEventType type) {
    // The element's centre, as if a finger were on it.
    const Rect r = element.localBounds();
    PointerEvent ev;
    ev.type = type;
    element.localToGlobal(r.x + r.width / 2, r.y + r.height / 2, ev.stageX, ev.stageY);
    DisplayObject::dispatch(&element, ev);
}

bool KeyMap::keyDown(std::string_view keyName) {
    const std::string key = normal(keyName);
    if (const auto action = actions_.find(key); action != actions_.end()) {
        if (!heldActions_.insert(key).second) return true;
        if (action->second) action->second();
        return true;
    }
    const auto found = bindings_.find(key);
    if (found == bindings_.end()) return false;
    if (held_.count(key)) return true;
    DisplayObject* element = found->second ? found->second() : nullptr;
    // Nothing is recorded here, so the matching keyUp sends no events, while a repeated keyDown
    // asks the resolver again.
    if (element == nullptr || !element->shownOnStage() || !element->mouseEnabled()) return true;
    // The shared pointer is stored before Press goes out: the element outlives handlers that drop
    // it, and a nested keyDown finds the key already held.
    DisplayPtr keep = element->shared();
    held_[key] = keep;
    send(*element, PointerEventType::Press);
    return true;
}

bool KeyMap::keyUp(std::string_view keyName) {
    const std::string key = normal(keyName);
    if (actions_.count(key)) {
        heldActions_.erase(key);
        return true;
    }
    if (!bindings_.count(key)) return false;
    const auto held = held_.find(key);
    if (held == held_.end()) return true;
    // The entry goes before any handler runs, so a handler that presses the key again starts a new
    // press.
    DisplayPtr element = std::move(held->second);
    held_.erase(held);
    // An element taken off the screen while held gets no release or click.
    if (element && element->isOnStage()) {
        send(*element, PointerEventType::Release);
        if (element->isOnStage()) send(*element, PointerEventType::Click);
    }
    return true;
}

void KeyMap::releaseAll() {
    // Like a finger sliding off: the element hears it was left, not clicked.
    auto held = std::move(held_);
    // The map is emptied before any event goes out, so handlers may press keys or call clear()
    // without disturbing the loop.
    held_.clear();
    heldActions_.clear();
    for (auto& [key, element] : held) {
        if (!element || !element->isOnStage()) continue;
        const Rect r = element->localBounds();
        PointerEvent ev;
        element->localToGlobal(r.x + r.width / 2, r.y + r.height / 2, ev.stageX, ev.stageY);
        ev.target = element.get();
        ev.type = PointerEventType::RollOut;
        element->deliver(ev);
        ev.type = PointerEventType::Leave;
        element->deliver(ev);
    }
}

}  // namespace corvana
