#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "history/StoredRound.h"
#include "platform/DisplayObject.h"
#include "shell/RoundText.h"

namespace corvana {

class GameRegistry;

// The recall screen the host draws over the current page: the last rounds of one source
// (every source when none is given) newest first, one per page, with the reels drawn
// small from the game's own symbols and the paying runs ringed, the bonus and gamble
// steps listed; after them a page of the lifetime meters. It only shows what the round
// log holds; it changes nothing.
class HistoryOverlay {
public:
    // The rounds shown at most.
    static constexpr std::size_t kShownRounds = 10;

    // Shows the overlay on top of `layer` (the host's screen); `close` is called by a touch
    // on the shade outside the panel or on the close button.
    HistoryOverlay(DisplayObject& layer, const GameRegistry& games, std::string source,
                   const std::function<void()>& close);
    ~HistoryOverlay();
    HistoryOverlay(const HistoryOverlay&) = delete;
    HistoryOverlay& operator=(const HistoryOverlay&) = delete;

    // The pages: one per round shown, then the meters.
    int pageCount() const { return static_cast<int>(rounds_.size()) + 1; }
    int pageIndex() const { return page_; }
    bool showsMeters() const { return page_ == pageCount() - 1; }
    // Pages on (to the next older round, then the meters) or back; both wrap around.
    void next();
    void previous();

    DisplayObject& view() const { return *view_; }
    // The elements the keys stand for while the overlay is open.
    DisplayObject* previousButton() const { return view_->find("prev_btn"); }
    DisplayObject* nextButton() const { return view_->find("next_btn"); }
    DisplayObject* closeButton() const { return view_->find("close_btn"); }

private:
    void show(int page);
    void showRound(const StoredRound& round);
    void showMeters();
    // The page's title and text fields.
    void setTexts(const RoundText::Page& page);
    void clearReels();
    void drawReels(const GameRoundPart& round);
    void listen(const char* name, const std::function<void()>& fn);

    const GameRegistry& games_;
    std::string source_;
    std::vector<StoredRound> rounds_;  // newest first (copies: the log may trim)
    int page_ = 0;
    DisplayPtr view_;
    std::vector<std::pair<DisplayObject*, ListenerId>> listeners_;
};

}  // namespace corvana
