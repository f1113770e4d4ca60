#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace corvana {

// The never-resetting counts of one source of rounds (a game, the card-pick bonus or
// the stand-alone gamble). Money is in chips as the pages show them.
struct MeterSet {
    std::int64_t rounds = 0;
    double totalBet = 0;
    // What the games' takes credited.
    double totalWon = 0;
    std::int64_t freeGames = 0;
    std::int64_t bonusRounds = 0;
    std::int64_t gambleWon = 0;
    std::int64_t gambleLost = 0;
    std::int64_t cardPickWins = 0;
    // What the card picks credited.
    double cardPickChips = 0;
    // What bonus notifications credited (counted under the terminal, not a game).
    double notificationChips = 0;
    // The stand-alone gamble's credits change, won steps less lost stakes.
    double gambleBonusNet = 0;
    double largestWin = 0;

    // totalWon / totalBet in percent; 0 before the first bet.
    double returnPercent() const { return totalBet > 0 ? 100 * totalWon / totalBet : 0; }
    // Every field of this set added to `total` (the largest win the larger one).
    void addTo(MeterSet& total) const;
    nlohmann::json toJson() const;
    // A set read back from toJson(); fields that are missing or not numbers read 0.
    static MeterSet fromJson(const nlohmann::json& value);
};

// The meters of every source, by its key ("52", "cards_bonus", "gamble_bonus",
// "terminal"), and their sum.
class LifetimeMeters {
public:
    MeterSet& of(const std::string& source) { return bySource_[source]; }
    const std::map<std::string, MeterSet>& bySource() const { return bySource_; }
    MeterSet total() const;

    // {"total": {...}, "sources": {"52": {...}, ...}}.
    nlohmann::json toJson() const;
    // Meters read back from toJson(); anything unreadable is left out.
    static LifetimeMeters fromJson(const nlohmann::json& value);

private:
    std::map<std::string, MeterSet> bySource_;
};

}  // namespace corvana
