/*
 * Shows a game's info pages and tracks the current one in infoPageNum_, where 0 means closed. Both
 * forms share the opening, paging and closing calls, but differ in what pages_ holds: the sliding
 * form adds an element for each page shown, while the frame form keeps a single element and moves
 * it between frames. Page buttons do not page directly; they send an index through the input, and
 * whoever handles it calls back into this class.
 */
#include "games/core/InfoPages.h"

#include <utility>

#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"
#include "shell/InputInterface.h"
#include "shell/SoundManager.h"

namespace corvana {

InfoPages::InfoPages(InputInterface& input, IntervalsHolder& timers, Config config, Hooks hooks)
    : input_(input),
      config_(std::move(config)),
      hooks_(std::move(hooks)),
      slide_(timers, config_.timerName, config_.infoPageAnimationTotalFrames, config_.stepMs) {}

void InfoPages::openInfoPages(DisplayObject& layer) {
    // Expects the pages to be closed: the sliding form goes on from infoPageNum_, which
    // closeInfoPages puts back to 0.
    layer_ = &layer;
    if (config_.form == Form::SlidingClasses) {
        if (hooks_.opening) hooks_.opening();
        slideNextPage();
        return;
    }
    DisplayPtr page = makePage(0);
    layer.addChild(page);
    attachButtons(*page);
    pages_.push_back(page);
    // The element already exists here, so pageElement is set during this hook; in the sliding form
    // it is still null.
    if (hooks_.opening) hooks_.opening();
    showFrame(1);
    if (hooks_.shown) hooks_.shown();
}

void InfoPages::nextInfoPage() {
    if (infoPageNum_ >= infoPageCount()) {
        closeInfoPages();
        return;
    }
    if (config_.form == Form::SlidingClasses)
        slideNextPage();
    else
        showFrame(infoPageNum_ + 1);
}

void InfoPages::previousInfoPage() {
    // In the sliding form a page after the first has no way back, so the call does nothing there.
    if (infoPageNum_ <= 1)
        closeInfoPages();
    else if (config_.form == Form::FramesOfOne)
        showFrame(infoPageNum_ - 1);
}

void InfoPages::closeInfoPages() {
    // The click listeners go before the page elements they are attached to.
    buttons_.clear();
    infoPageNum_ = 0;
    for (DisplayPtr& page : pages_) page->removeFromParent();
    pages_.clear();
    if (hooks_.closed) hooks_.closed();
}

int InfoPages::infoPageCount() const {
    if (config_.form == Form::SlidingClasses)
        return static_cast<int>(config_.infoPagesClass.size());
    return pages_.empty() ? 0 : pages_.front()->totalFrames();
}

DisplayPtr InfoPages::makePage(std::size_t index) const {
    return Platform::current().assets->create(config_.infoPagesClass[index],
                                              config_.instanceNames[index]);
}

void InfoPages::attachButtons(DisplayObject& page) {
    for (const Button& b : config_.buttons) {
        DisplayObject& button = artElement(page, b.name);
        button.setHandCursor(true);
        // A copy of the index, so the click handler does not refer to the loop's button.
        const int sent = b.index;
        buttons_.emplace_back(button, PointerEventType::Click,
                              [this, sent](const PointerEvent&) { input_.ctrlInput(sent); });
    }
}

void InfoPages::playSound() const {
    if (config_.otherSounds == OtherSounds::Removed) SoundManager::removeAllSounds();
    SoundManager::initSimpleSound(config_.sound);
}

void InfoPages::slideNextPage() {
    // The number of pages already shown is also the index of the next class. With k = 2, pages_[1]
    // returns as the background, class 2 is created, and it is filled as page 3.
    const int k = infoPageNum_;
    if (hooks_.sliding) hooks_.sliding();
    input_.setCtrlBlocking(config_.block, true);
    playSound();
    // Clears every earlier page from the layer; only the one just before goes back in, ahead of
    // the new page so that it lies beneath. The others stay in pages_ until closing.
    for (DisplayPtr& page : pages_) page->removeFromParent();
    if (k > 0) {
        pages_[k - 1]->setY(0);
        layer_->addChild(pages_[k - 1]);
    }
    DisplayPtr page = makePage(static_cast<std::size_t>(k));
    if (hooks_.fill) hooks_.fill(k + 1, *page);
    layer_->addChild(page);
    attachButtons(*page);
    pages_.push_back(page);
    ++infoPageNum_;
    const double height = page->boxHeight();
    DisplayObject* raw = page.get();
    slide_.start(
        height, [raw](double offset) { raw->setY(-offset); },
        [this] {
            // The hook runs while input is still blocked, so the page can set its waiting status
            // before an index gets through.
            if (hooks_.shown) hooks_.shown();
            input_.setCtrlBlocking(config_.block, false);
        });
}

void InfoPages::showFrame(int page) {
    if (pages_.empty()) return;
    // A page out of range falls back to the first: with 4 frames, both 0 and 5 show page 1.
    if (page < 1 || page > infoPageCount()) page = 1;
    infoPageNum_ = page;
    DisplayObject& element = *pages_.front();
    // The frame is switched before filling, so the hook receives the element already on the page
    // it has to fill.
    element.gotoAndStop(page);
    if (hooks_.fill) hooks_.fill(page, element);
    playSound();
}

}  // namespace corvana
