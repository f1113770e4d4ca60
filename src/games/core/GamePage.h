#pragma once

#include <span>
#include <string_view>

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

protected:
    // Opens the round of a spin in the round log once its bet is placed: the lines, the
    // bet per line, the balance before the bet (in chips) and the reels drawn.
    static void logSpin(int gameId, int lines, int betPerLine, double creditsBefore,
                        std::span<const int, 15> reels);

    Terminal& terminal() const;
    InputInterface& input() const;
    IntervalsHolder& timers() const;
};

}  // namespace corvana
