#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games/core/SlideIn.h"
#include "platform/DisplayObject.h"
#include "platform/ScopedListener.h"

namespace corvana {

class InputInterface;
class IntervalsHolder;

// A game's info pages, in one of two forms. Sliding classes: each showing creates the next
// page of `infoPagesClass` in the layer and slides it up into place over the one before,
// which stays beneath it in its final place; input is blocked under the pages' blocking name
// while a page slides (the book games). Frames of one element: the one class of
// `infoPagesClass` is made in the layer and its frames are the pages, paged forwards and
// backwards in place (the nine-line games). Going on from the last page, or back from the
// first, closes them.
class InfoPages {
public:
    enum class Form { SlidingClasses, FramesOfOne };
    // What a showing does with the sounds already playing.
    enum class OtherSounds { Removed, Playing };
    // An element of a page that sends a control index through the input when clicked.
    struct Button {
        std::string name{};
        int index = 0;
    };
    struct Config {
        // The page classes in the order they show (one for FramesOfOne).
        std::vector<std::string> infoPagesClass{};
        // The instance names of the page elements, in the same order.
        std::vector<std::string> instanceNames{};
        // The slide's interval, its steps and their time.
        std::string timerName{};
        int infoPageAnimationTotalFrames = 12;
        int stepMs = 20;
        // The blocking name held while a page slides and the sound a showing plays.
        std::string block{};
        std::string sound{};
        Form form = Form::SlidingClasses;
        OtherSounds otherSounds = OtherSounds::Removed;
        std::vector<Button> buttons{};
    };
    struct Hooks {
        // Fills page `page` (the first is 1) before it shows.
        std::function<void(int page, DisplayObject& element)> fill{};
        // The pages open: before the first one fills.
        std::function<void()> opening{};
        // A page starts sliding in.
        std::function<void()> sliding{};
        // The pages wait for the player: after each slide; for frames of one element once
        // they have opened (paging keeps the status).
        std::function<void()> shown{};
        // The pages have closed.
        std::function<void()> closed{};
    };

    InfoPages(InputInterface& input, IntervalsHolder& timers, Config config, Hooks hooks);
    InfoPages(const InfoPages&) = delete;
    InfoPages& operator=(const InfoPages&) = delete;

    // Opens the pages in `layer` with the first page.
    void openInfoPages(DisplayObject& layer);
    // The next page, or closing them after the last.
    void nextInfoPage();
    // The page before, or closing them from the first (frames of one element).
    void previousInfoPage();
    void closeInfoPages();

    // The page shown (the first is 1); 0 while closed.
    int infoPageNum() const { return infoPageNum_; }
    // The number of pages: the classes, or the one element's frames (0 while closed).
    int infoPageCount() const;
    // The element of the page shown last, null while closed.
    DisplayObject* pageElement() const { return pages_.empty() ? nullptr : pages_.back().get(); }

private:
    void slideNextPage();
    void showFrame(int page);
    DisplayPtr makePage(std::size_t index) const;
    void attachButtons(DisplayObject& page);
    void playSound() const;

    InputInterface& input_;
    Config config_;
    Hooks hooks_;
    SlideIn slide_;
    DisplayObject* layer_ = nullptr;
    std::vector<DisplayPtr> pages_;
    std::vector<ScopedListener> buttons_;
    int infoPageNum_ = 0;
};

}  // namespace corvana
