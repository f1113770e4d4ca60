#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games/core/SlideIn.h"
#include "platform/DisplayObject.h"

namespace corvana {

class InputInterface;
class IntervalsHolder;

// A game's info pages that slide in over each other: each showing creates the next page of
// `infoPagesClass` in the layer and slides it up into place over the one before, which stays
// beneath it in its final place; the showing after the last closes them all. While a page
// slides, input is blocked under the pages' blocking name.
class InfoPages {
public:
    struct Config {
        // The page classes in the order they show.
        std::vector<std::string> infoPagesClass;
        // The instance names of the pages, in the same order.
        std::vector<std::string> instanceNames;
        // The slide's interval, its steps and their time.
        std::string timerName;
        int infoPageAnimationTotalFrames = 12;
        int stepMs = 20;
        // The blocking name held while a page slides and the sound a showing plays.
        std::string block;
        std::string sound;
    };
    struct Hooks {
        // Fills page `page` (counted from 0) before it shows.
        std::function<void(int page, DisplayObject& element)> fill;
        // A page starts sliding in; it has slid into place; the pages have closed.
        std::function<void()> sliding;
        std::function<void()> shown;
        std::function<void()> closed;
    };

    InfoPages(InputInterface& input, IntervalsHolder& timers, Config config, Hooks hooks);
    InfoPages(const InfoPages&) = delete;
    InfoPages& operator=(const InfoPages&) = delete;

    // Shows the next page in `layer`.
    void showInfoPage(DisplayObject& layer);
    // The next page, or closing them after the last.
    void nextInfoPage(DisplayObject& layer);
    // The pages shown so far (0 while closed).
    int infoPageNum() const { return infoPageNum_; }

private:
    InputInterface& input_;
    Config config_;
    Hooks hooks_;
    SlideIn slide_;
    std::vector<DisplayPtr> pages_;
    int infoPageNum_ = 0;
};

}  // namespace corvana
