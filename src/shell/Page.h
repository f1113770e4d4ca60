#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/DisplayObject.h"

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
    const DisplayPtr& viewPtr() const { return view_; }
    GameClient& host() const { return host_; }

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
