#pragma once

#include <string>
#include <vector>

#include "history/LifetimeMeters.h"
#include "history/StoredRound.h"

namespace corvana {

class GameRegistry;
struct RecallWords;

// The recall screen's texts: a stored round, or a set of meters, written out in one
// language with the games' own titles and symbol names. Pure: it reads only what it is
// given, so it is tested without a display.
class RoundText {
public:
    // What one page of the recall screen says.
    struct Page {
        std::string title;
        std::string summary;
        std::string details;
        std::string meters;
    };

    // `language` is one of Localization's ids.
    RoundText(const GameRegistry& games, int language);

    Page round(const StoredRound& round) const;
    // The meters of `source` ("" for every game); `nothingPlayed` adds that no round is kept.
    Page meters(const MeterSet& set, const std::string& source, bool nothingPlayed) const;
    // The source's name as players know it: "ALL GAMES", the game's title, or "GAME 61".
    std::string sourceTitle(const std::string& source) const;
    // A symbol of a game by name ("Bananas"), or "symbol 3" where the game gives none.
    std::string symbolName(int game, int symbol) const;

    // The reel places that paid in a round's spin: the run of each paying line and every
    // place of a scatter win (line 0), each place once. Lines stored with all five places
    // of the line ring their run from the leftmost reel.
    static std::vector<int> paidPlaces(const GameRoundPart& round);

private:
    std::string lineText(int game, const StoredLine& line) const;
    std::string freeGameText(int game, const FreeGameStep& step, int win) const;
    std::string bonusStepText(int game, const StoredBonusStep& step) const;
    std::string gambleStepText(const StoredGambleStep& step) const;

    const GameRegistry& games_;
    int language_;
    const RecallWords& words_;
};

}  // namespace corvana
