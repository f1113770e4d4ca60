#include "games/core/InfoPages.h"

#include <utility>

#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/InputInterface.h"
#include "shell/SoundManager.h"

namespace corvana {

InfoPages::InfoPages(InputInterface& input, IntervalsHolder& timers, Config config, Hooks hooks)
    : input_(input),
      config_(std::move(config)),
      hooks_(std::move(hooks)),
      slide_(timers, config_.timerName, config_.infoPageAnimationTotalFrames, config_.stepMs) {}

void InfoPages::showInfoPage(DisplayObject& layer) {
    const int k = infoPageNum_;
    if (hooks_.sliding) hooks_.sliding();
    input_.setCtrlBlocking(config_.block, true);
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound(config_.sound);
    for (DisplayPtr& page : pages_) page->removeFromParent();
    if (k > 0) {
        pages_[k - 1]->setY(0);
        layer.addChild(pages_[k - 1]);
    }
    const auto index = static_cast<std::size_t>(k);
    DisplayPtr page = Platform::current().assets->create(config_.infoPagesClass[index],
                                                         config_.instanceNames[index]);
    if (hooks_.fill) hooks_.fill(k, *page);
    layer.addChild(page);
    pages_.push_back(page);
    ++infoPageNum_;
    const double height = page->boxHeight();
    DisplayObject* raw = page.get();
    slide_.start(
        height, [raw](double offset) { raw->setY(-offset); },
        [this] {
            if (hooks_.shown) hooks_.shown();
            input_.setCtrlBlocking(config_.block, false);
        });
}

void InfoPages::nextInfoPage(DisplayObject& layer) {
    if (infoPageNum_ < static_cast<int>(config_.infoPagesClass.size())) {
        showInfoPage(layer);
        return;
    }
    infoPageNum_ = 0;
    for (DisplayPtr& page : pages_) page->removeFromParent();
    pages_.clear();
    if (hooks_.closed) hooks_.closed();
}

}  // namespace corvana
