#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/DisplayObject.h"
#include "properties/PropertiesHolder.h"
#include "shell/KeyFocus.h"

namespace corvana {

class GameClient;

// A page of the host: the lobby, a game, or a side page. It is built with the
// host as its only argument, creates its view from its artwork class and, in
// its constructor, installs its handlers in the host's slots, the input
// listener and the clock's tick slot. The page loader places view() in the
// host's page frame and removes it on unload; the page object is destroyed
// after the unload.
class Page {
public:
    explicit Page(GameClient& host) : host_(host) {}
    virtual ~Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    DisplayObject& view() const { return *view_; }
    // Whether the page is waiting for the player: nothing animates, counts up or plays a
    // bonus. Only then may the host draw the recall screen over it.
    virtual bool waitsForPlayer() const { return true; }
    // Pages whose host buttons are off (the lobby, the side pages) answer the keyboard
    // themselves: the arrows move a focus over their touch targets (false: nothing moved),
    // Return touches the focused target, Escape and 0 touch the way back. None: the keys
    // stand for the host's control buttons.
    virtual bool moveFocus(KeyFocus::Move) { return false; }
    virtual DisplayObject* focusedTarget() { return nullptr; }
    virtual DisplayObject* backTarget() { return nullptr; }
    // The page's own element that sends control index `index` in its present state, for
    // the digit keys (digit 5 is a touch on it); none: the key stands for its button.
    virtual DisplayObject* indexTarget(int /*index*/) { return nullptr; }
    // The round log source this page's rounds are kept under ("52"); empty: every source.
    virtual std::string historySource() const { return {}; }
    const DisplayPtr& viewPtr() const { return view_; }
    GameClient& host() const { return host_; }
    // Shows a drawn outcome only once it is stored: `then` runs when every write the
    // move asked for (its bet, budget share, result and round log rows) is on the disk,
    // at once when nothing waits. While the store cannot write, `then` waits and the
    // page keeps showing what is stored; a page gone by then does nothing.
    void afterStored(std::function<void()> then) const {
        PropertiesHolder::instance().whenStored(whileAlive(std::move(then)));
    }

protected:
    // A handler for a shared slot (the host's slots, the input listener, the
    // clock's tick), which may keep it after the page has gone: from then on
    // it does nothing.
    std::function<void()> whileAlive(std::function<void()> fn) const {
        return [alive = std::weak_ptr<const bool>(alive_), fn = std::move(fn)] {
            if (!alive.expired()) fn();
        };
    }
    std::function<void(int)> whileAlive(std::function<void(int)> fn) const {
        return [alive = std::weak_ptr<const bool>(alive_), fn = std::move(fn)](int value) {
            if (!alive.expired()) fn(value);
        };
    }

    GameClient& host_;
    DisplayPtr view_ = std::make_shared<DisplayObject>("page");

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

using PagePtr = std::unique_ptr<Page>;

}  // namespace corvana
