/*
 * Adds up the lifetime counters of each source of rounds and converts them to and from JSON. One
 * list of stored names drives both directions, so a set written out is found again under the same
 * keys. Input of the wrong kind reads as zero or as no entry. The total is summed from the sources
 * on request; it is written for readers of the JSON, and reading back rebuilds only the sources.
 */
#include "history/LifetimeMeters.h"

#include <algorithm>
#include <cmath>

namespace corvana {

namespace {

using nlohmann::json;

// The fields of a set, by their stored names: counts and chip amounts.
template <class Set, class Fn>
void eachField(Set& set, Fn fn) {
    // These names are the keys of the stored JSON: after renaming one, sets stored earlier read 0
    // for that field.
    fn("rounds", set.rounds);
    fn("total_bet", set.totalBet);
    fn("total_won", set.totalWon);
    fn("free_games", set.freeGames);
    fn("bonus_rounds", set.bonusRounds);
    fn("gamble_won", set.gambleWon);
    fn("gamble_lost", set.gambleLost);
    fn("card_pick_wins", set.cardPickWins);
    fn("card_pick_chips", set.cardPickChips);
    fn("notification_chips", set.notificationChips);
    fn("gamble_bonus_net", set.gambleBonusNet);
    fn("largest_win", set.largestWin);
}

// The number passes through double, so a count is exact up to 2^53 and a fraction read into an
// integer field is cut, 2.7 giving 2.
template <class T>
T numberOr0(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number()) return T{};
    const double value = found->get<double>();
    return std::isfinite(value) ? static_cast<T>(value) : T{};
}

}  // namespace

// This list is kept by hand beside eachField; a new field has to be added to both.
void MeterSet::addTo(MeterSet& total) const {
    total.rounds += rounds;
    total.totalBet += totalBet;
    total.totalWon += totalWon;
    total.freeGames += freeGames;
    total.bonusRounds += bonusRounds;
    total.gambleWon += gambleWon;
    total.gambleLost += gambleLost;
    total.cardPickWins += cardPickWins;
    total.cardPickChips += cardPickChips;
    total.notificationChips += notificationChips;
    total.gambleBonusNet += gambleBonusNet;
    total.largestWin = std::max(total.largestWin, largestWin);
}

json MeterSet::toJson() const {
    json out = json::object();
    eachField(*this, [&out](const char* name, const auto& field) { out[name] = field; });
    // Two decimals are kept: 95.4567 becomes 9545.67, rounds to 9546 and is written as 95.46. It
    // is derived, so fromJson does not read it.
    out["return_percent"] = std::round(returnPercent() * 100) / 100;
    return out;
}

MeterSet MeterSet::fromJson(const json& value) {
    MeterSet set;
    if (!value.is_object()) return set;
    eachField(set, [&value](const char* name, auto& field) {
        // The decay strips the reference from the field's type, leaving std::int64_t or double to
        // convert to.
        field = numberOr0<std::decay_t<decltype(field)>>(value, name);
    });
    return set;
}

MeterSet LifetimeMeters::total() const {
    MeterSet sum;
    for (const auto& [source, set] : bySource_) set.addTo(sum);
    return sum;
}

json LifetimeMeters::toJson() const {
    json sources = json::object();
    for (const auto& [source, set] : bySource_) sources[source] = set.toJson();
    return json{{"total", total().toJson()}, {"sources", sources}};
}

LifetimeMeters LifetimeMeters::fromJson(const json& value) {
    LifetimeMeters meters;
    if (!value.is_object()) return meters;
    const auto sources = value.find("sources");
    if (sources == value.end() || !sources->is_object()) return meters;
    for (const auto& [source, set] : sources->items())
        if (set.is_object()) meters.bySource_[source] = MeterSet::fromJson(set);
    return meters;
}

}  // namespace corvana
