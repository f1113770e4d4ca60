#pragma once

#include <memory>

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
    GameClient& host_;
    DisplayPtr view_ = std::make_shared<DisplayObject>("page");
};

using PagePtr = std::unique_ptr<Page>;

}  // namespace corvana
