#pragma once

#include <memory>
#include <vector>

#include "platform/LifeToken.h"
#include "shell/Page.h"

namespace corvana {

class GameClient;

// Holds the one current page and, when it goes, resets everything a page may
// have installed in the shared services (timers, mask, blocks, sounds, the
// host's slots, the clock's tick).
class PageLoader {
public:
    explicit PageLoader(GameClient& host);
    ~PageLoader();
    PageLoader(const PageLoader&) = delete;
    PageLoader& operator=(const PageLoader&) = delete;

    // Makes the page current and puts its view on top of the page frame.
    void loadPage(PagePtr page);
    // Removes the current page and resets the shared services; no page, no-op.
    void unloadPage();
    // The current page, or none (the host places a game page by it).
    Page* current_mc() const { return current_.get(); }

private:
    void retire(PagePtr page);

    GameClient& host_;
    PagePtr current_;
    bool unloading_ = false;
    // Unloaded pages wait here until the event that unloaded them returns.
    std::vector<PagePtr> retired_;
    LifeToken life_;
};

}  // namespace corvana
