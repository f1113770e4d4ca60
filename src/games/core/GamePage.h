#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/StoredRound.h"
#include "shell/Page.h"

namespace corvana {

class DisplayObject;
class InputInterface;
class IntervalsHolder;
class Terminal;

// A game's page: a page of the host with short ways to the services every game round
// uses and to the named elements of its artwork.
class GamePage : public Page {
public:
    using Page::Page;

    // The element at `path` in the page's artwork (an empty stand-in when it lacks one).
    DisplayObject& element(std::string_view path);
    // Shows the balance in whole chips, floor(credits / denomination), in `field`, with the
    // part of a chip it leaves out beside it.
    void showCreditsIn(DisplayObject& field) const;

    // Closes the win check of a base spin in the round log: its line wins, then the bonus it
    // opens (`bonus` names it; empty for none) or, with neither, the round won nothing.
    static void logSpinWin(int gameId, std::vector<StoredLine> lines, const std::string& bonus);

protected:
    // Opens the round of a spin in the round log once its bet is placed: the lines, the
    // bet per line, the balance before the bet (in chips) and the reels drawn.
    static void logSpin(int gameId, int lines, int betPerLine, double creditsBefore,
                        std::span<const int, 15> reels);
    // Places the bet of a spin of `lines` at `betPerLine` and returns the balance before it
    // in chips, as the spin's round in the log wants it.
    double placeSpinBet(int lines, int betPerLine);

    Terminal& terminal() const;
    InputInterface& input() const;
    IntervalsHolder& timers() const;
};

}  // namespace corvana
