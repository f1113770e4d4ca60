#pragma once

#include <array>
#include <string>

#include "platform/DisplayObject.h"

namespace corvana {

// The nine play lines and nine win lines over the reels of a nine-line game (the
// family's line artwork: states 1..9 win lines, 10..18 play lines) and the line
// number markers num_1_mc .. num_9_mc (state 1 lit, their last state dark).
class NineLinePaylines {
public:
    static constexpr int lineCount = 9;

    // `layer` is lines_layer_mc, `markers` lines_nums_mc; `lineClass` the line artwork.
    NineLinePaylines(DisplayObject& layer, DisplayObject& markers, const std::string& lineClass);

    // Win lines hidden; play line l and marker l shown / lit for l <= lines.
    void showPlayLines(int lines);
    // Every play and win line hidden, every marker dark.
    void hideAll();
    // Win line l (1..9) visible; the others stay as they are.
    void showWinLine(int line);

    bool playLineVisible(int line) const;
    bool winLineVisible(int line) const;
    bool markerLit(int line) const;

private:
    void setMarker(int line, bool lit);

    std::array<DisplayPtr, lineCount> playLines_{};
    std::array<DisplayPtr, lineCount> winLines_{};
    std::array<DisplayObject*, lineCount> markers_{};
};

}  // namespace corvana
