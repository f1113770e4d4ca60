#pragma once

#include <string>
#include <vector>

#include "platform/DisplayObject.h"

namespace corvana {

// The lines and the bet a round plays, as its page shows them: the bet texts (bet per line,
// lines, total bet) and, for each pay line, the elements over the reels that show it played,
// winning or with its bet beside it. The family gives the table of its texts and of its
// per-line elements; the page calls the operations below as its round goes.
class BetLinesDisplay {
public:
    // What a bet text field shows.
    enum class Figure { BetPerLine, Lines, TotalBet };
    struct BetText {
        std::string field{};  // the text field's path in the page
        Figure figure = Figure::BetPerLine;
    };

    // What a set of per-line elements shows.
    enum class Shows {
        PlayLines,        // the played lines, while the lines show
        WinLines,         // a winning line during the win presentation
        PlayAndWinLines,  // both, its inner element telling which
        LineBets,         // the bet per line beside each played line, always
    };
    // How the elements of a set come to be and how a line's element is put off.
    enum class Kind {
        Kept,     // made for every line with the display, hidden while off
        Made,     // made when its line shows, removed when it goes
        Artwork,  // the layer's own elements: state 1 when on, their last state when off
    };
    enum class Pointer { Hits, PassesThrough };
    struct LineElements {
        Shows shows = Shows::PlayLines;
        Kind kind = Kind::Kept;
        // The layer's path in the page.
        std::string layer{};
        // The class each line's element is made from (Kept, Made).
        std::string artClass{};
        // Line l's element is named `name` + l + `suffix` ("num_" 3 "_mc").
        std::string name{};
        std::string suffix{};
        // A made element of line l shows state `firstState` + l - 1.
        int firstState = 1;
        Pointer pointer = Pointer::Hits;
        // The inner element whose state tells a played line (1) from a win (run length + 1).
        std::string inner{};
        // LineBets: the text fields of a line's element that show the bet per line.
        std::vector<std::string> betTexts{};
    };
    struct Config {
        std::vector<BetText> texts{};
        std::vector<LineElements> lines{};
        int lineCount = 9;
    };

    // Makes the kept elements in their layers of `page` (line by line, set by set) and finds
    // the artwork's own.
    BetLinesDisplay(DisplayObject& page, Config config);
    BetLinesDisplay(const BetLinesDisplay&) = delete;
    BetLinesDisplay& operator=(const BetLinesDisplay&) = delete;

    // The bet texts, and the bet labels of lines 1 to `lines` (those above removed).
    void showBets(int lines, int betPerLine);
    // The win lines off, the play lines 1 to `lines` on and the others off.
    void showPlayLines(int lines);
    // Every play and win line off; the bet labels stay.
    void hideLines();
    // Line `line`'s win element on (1 to the line count; others do nothing), its inner
    // element showing `runLength` + 1; the other lines stay as they are.
    void showWinLine(int line, int runLength = 0);
    void hideWinLine(int line);

    // Whether set `set` (by its place in the table) shows line `line`.
    bool shown(std::size_t set, int line) const;

private:
    struct Set {
        LineElements table;
        DisplayObject* layer = nullptr;
        std::vector<DisplayPtr> made;         // Kept and Made, by line - 1
        std::vector<DisplayObject*> artwork;  // Artwork, by line - 1
    };

    static bool showsPlay(const Set& set);
    static bool showsWin(const Set& set);
    DisplayObject& on(Set& set, int line);
    void off(Set& set, int line);
    void setInner(const Set& set, DisplayObject& element, int state);

    DisplayObject& page_;
    Config config_;
    std::vector<Set> sets_;
};

}  // namespace corvana
