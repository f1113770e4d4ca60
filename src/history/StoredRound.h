#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvana {

// A paying line as a round stores it (the spin's lines and a book free game's): its number
// (0: the bonus symbol anywhere), symbol, run length, the win paid, and the reel entries it
// runs through (3 x reel + row), so the recall screen can ring them. `expanded`: a line of
// game 48's expanded symbol in a free game.
struct StoredLine {
    int line = 0;
    int symbol = 0;
    int length = 0;
    double win = 0;
    std::vector<int> positions;
    bool expanded = false;
};

// A pick of a nine-line bonus: its name ("rope", "frame", "side", "jump"), the item picked
// and the multiplier it gave.
struct BonusPick {
    std::string step;
    int pick = 0;
    int multiplier = 0;
};

// A bonus spin of game 55: the bonus reels' stops, the light's target, the reels matching
// it and the win in total bets.
struct BonusSpin {
    std::vector<int> stops;
    int target = 0;
    int matches = 0;
    int totalBets = 0;
};

// A free game of a book game: its number of how many, the expanding symbol (-1: none), the
// multiplier of its wins, its reels and lines.
struct FreeGameStep {
    int number = 0;
    int of = 0;
    int expanding = -1;
    int multiplier = 1;
    std::vector<int> reels;
    std::vector<StoredLine> lineWins;
};

// A step of a round's bonus with the round's win after it; a free game counts on the meters.
struct StoredBonusStep {
    std::variant<BonusPick, BonusSpin, FreeGameStep> what;
    int win = 0;
    bool freeGame = false;
};

// A nine-line dealer gamble step: the card position chosen, the dealer's card and the card
// that showed there.
struct DealerPick {
    int choice = 0;
    int dealer = 0;
    int card = 0;
};

// A book game's colour guess ("red" | "black") and the card value that showed.
struct ColourGuess {
    std::string choice;
    int card = 0;
};

// A gamble step of a game round, with the win before and after it.
struct StoredGambleStep {
    using Choice = std::variant<DealerPick, ColourGuess>;
    Choice what;
    double before = 0;
    double after = 0;
};

// A step of the stand-alone gamble: the choice ("red", "spades"), the suit shown
// ("diamonds", ..., "none"), the amount before and after.
struct GambleBonusStep {
    std::string choice;
    std::string card;
    double before = 0;
    double after = 0;
    bool won = false;
};

// A round of a game: its bet, the balance around it, the spin's reels and lines, the bonus
// and the gamble as far as they went, and the chips the take credited once it is complete.
struct GameRoundPart {
    int game = 0;
    int lines = 0;
    int betPerLine = 0;
    double totalBet = 0;
    double creditsBefore = 0;
    // Missing in rounds written before the balance after the bet was kept.
    std::optional<double> creditsAfterBet;
    // Chips credited or paid beside the round while it was open (a card pick, ...).
    std::optional<double> creditedMeanwhile;
    std::vector<int> reels;
    std::vector<StoredLine> lineWins;
    std::optional<std::string> bonusName;
    std::vector<StoredBonusStep> bonus;
    std::vector<StoredGambleStep> gamble;
    std::optional<double> taken;
    // The win that waited was counted taken when the account was restored.
    bool takenAtRestore = false;
};

// A card pick, whole: the ticket ("free", "bronze", "silver", "gold"), the card, its value
// and the ticket's multiplier, and the chips credited.
struct CardPickPart {
    std::string ticket;
    int card = 0;
    int value = 0;
    int multiplier = 0;
    double win = 0;
};

// The stand-alone gamble: where it was opened from, the stake, its steps and what was
// collected once it is complete.
struct GambleBonusPart {
    int origin = 0;
    double stake = 0;
    std::vector<GambleBonusStep> steps;
    std::optional<double> collected;
};

// One round of the terminal's log, as it is kept in memory and stored (one JSON object per
// row of the history table). Written and read only through toJson and fromJson.
struct StoredRound {
    enum class State { Open, Complete };
    enum class Clock { Synchronised, Device };

    std::int64_t seq = 0;
    std::string source;
    std::int64_t time = 0;
    Clock clock = Clock::Device;
    State state = State::Open;
    // Still open when the application stopped.
    bool interrupted = false;
    std::variant<GameRoundPart, CardPickPart, GambleBonusPart> part;

    bool isOpen() const { return state == State::Open; }
    GameRoundPart* game() { return std::get_if<GameRoundPart>(&part); }
    const GameRoundPart* game() const { return std::get_if<GameRoundPart>(&part); }
    GambleBonusPart* gambleBonus() { return std::get_if<GambleBonusPart>(&part); }

    // The stored form.
    nlohmann::json toJson() const;
    // A stored row read back; none when it is not of the shape written (an unreadable row).
    // `seqFromName` stands in for a row stored without its number.
    static std::optional<StoredRound> fromJson(const nlohmann::json& row, std::int64_t seqFromName);
};

}  // namespace corvana
