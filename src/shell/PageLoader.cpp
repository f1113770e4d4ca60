#include "shell/PageLoader.h"

#include <utility>

#include "platform/DebugLog.h"
#include "platform/EventLoop.h"
#include "platform/Platform.h"
#include "shell/GameClient.h"
#include "shell/SoundManager.h"
#include "timesync/SyncTimer.h"

namespace corvana {

PageLoader::PageLoader(GameClient& host) : host_(host) {}

PageLoader::~PageLoader() {
    // Pages go before the services they may still touch on destruction.
    current_.reset();
    retired_.clear();
}

void PageLoader::loadPage(PagePtr page) {
    if (!page) return;
    if (unloading_) {
        debug::line("PageLoader: a page was loaded while the old one was unloading; ignored");
        return;
    }
    unloadPage();  // never two pages in the frame
    current_ = std::move(page);
    host_.pageFrame().addChild(current_->viewPtr());
}

void PageLoader::unloadPage() {
    if (!current_ || unloading_) return;
    unloading_ = true;
    current_->view().removeFromParent();
    host_.intervalsHolder().clearAll();
    host_.inputInterface().disableCtrlBtns();
    host_.inputInterface().clearCtrlBlocking();
    // Pending one-shot handlers run (with no event) so nothing waits forever;
    // the page still exists while they run.
    SoundManager::removeAllSounds();
    host_.showCredits = [] {};
    host_.showCurrency = [] {};
    host_.showDenomination = [] {};
    host_.updateCardsBonus = [] {};
    if (SyncTimer::exists()) SyncTimer::sharedInstance().onTick = [] {};
    // Whatever those handlers started belongs to the page that is going away
    // and must not outlive it.
    host_.intervalsHolder().clearAll();
    SoundManager::discardAllSounds();
    retire(std::move(current_));
    unloading_ = false;
}

void PageLoader::retire(PagePtr page) {
    // The unload may run inside one of the page's own handlers, so the page
    // is destroyed once the current event has returned.
    retired_.push_back(std::move(page));
    EventLoop* loop = Platform::current().loop;
    if (!loop) {
        retired_.clear();
        return;
    }
    loop->post(life_.guard([this] {
        auto pages = std::exchange(retired_, {});
        pages.clear();
    }));
}

}  // namespace corvana
