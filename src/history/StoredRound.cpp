/*
 * Turns a `StoredRound` into the JSON object of its row and reads such a row back. `toJson` writes
 * the fields common to all rounds, then lets the held part add its own to the same object, with a
 * `kind` that names the part. `fromJson` goes the other way: the shape is checked first, then
 * `kind` picks the reader of the part, and the common fields follow. Once the shape has passed, a
 * field that is missing or of an unexpected kind takes a fallback, so writer and reader must agree
 * on names, kinds and fallbacks. Nothing here keeps state.
 */
#include "history/StoredRound.h"

#include <algorithm>
#include <cmath>

namespace corvana {

namespace {

using nlohmann::json;

// The stored names of a round's fields, each written and read here only.
namespace field {
// These texts are the format of the rows already stored. After a rename the old rows still pass
// `wellFormed`, since a missing field is allowed, but the value reads as its fallback: a renamed
// `total_bet` would give old rounds a total bet of 0.
constexpr const char* seq = "seq";
constexpr const char* source = "source";
constexpr const char* kind = "kind";
constexpr const char* time = "time";
constexpr const char* clock = "clock";
constexpr const char* state = "state";
constexpr const char* interrupted = "interrupted";
constexpr const char* game = "game";
constexpr const char* lines = "lines";
constexpr const char* betPerLine = "bet_per_line";
constexpr const char* totalBet = "total_bet";
constexpr const char* creditsBefore = "credits_before";
constexpr const char* creditsAfterBet = "credits_after_bet";
constexpr const char* creditedMeanwhile = "credited_meanwhile";
constexpr const char* reels = "reels";
constexpr const char* lineWins = "line_wins";
constexpr const char* bonusName = "bonus_name";
constexpr const char* bonus = "bonus";
constexpr const char* gamble = "gamble";
constexpr const char* taken = "taken";
constexpr const char* takenAtRestore = "taken_at_restore";
constexpr const char* line = "line";
constexpr const char* symbol = "symbol";
constexpr const char* length = "length";
// Shared by several objects: a fractional amount in a paying line and in a card pick, a whole
// number in a bonus step.
constexpr const char* win = "win";
constexpr const char* positions = "positions";
constexpr const char* expanded = "expanded";
constexpr const char* step = "step";
constexpr const char* pick = "pick";
constexpr const char* multiplier = "multiplier";
constexpr const char* stops = "stops";
constexpr const char* target = "target";
constexpr const char* matches = "matches";
constexpr const char* totalBets = "total_bets";
constexpr const char* number = "number";
constexpr const char* of = "of";
constexpr const char* expanding = "expanding";
constexpr const char* freeGame = "free_game";
constexpr const char* choice = "choice";
constexpr const char* dealer = "dealer";
// A number in a card pick and in a game round's gamble step, but the suit as text in a step of the
// stand-alone gamble.
constexpr const char* card = "card";
constexpr const char* before = "before";
constexpr const char* after = "after";
constexpr const char* won = "won";
constexpr const char* ticket = "ticket";
constexpr const char* value = "value";
constexpr const char* origin = "origin";
constexpr const char* stake = "stake";
constexpr const char* steps = "steps";
constexpr const char* collected = "collected";
}  // namespace field

// The kind decides which reader `fromJson` uses, and a row with a kind not listed here is refused
// whole. Changing one of these texts makes the rows stored under it unreadable.
constexpr const char* kGameKind = "game";
constexpr const char* kCardsBonusKind = "cards_bonus";
constexpr const char* kGambleBonusKind = "gamble_bonus";
// Stored under `step`, where a pick keeps its name, and tells the two apart on reading. A pick
// with this name would read back as a `BonusSpin`.
constexpr const char* kBonusSpinStep = "bonus_spin";

// --------------------------------------------------------------- reading helpers

// Whether `object`'s field `name` is missing or passes `is`.
template <class Is>
bool absentOr(const json& object, const char* name, Is is) {
    // A field stored as null is present, so it has to pass `is` like another value; only a missing
    // key is let through unchecked.
    const auto found = object.find(name);
    return found == object.end() || is(*found);
}

// Whether `object`'s field `name` is missing or a list of objects each passing `entry`.
template <class Entry>
bool absentOrObjects(const json& object, const char* name, Entry entry) {
    return absentOr(object, name, [&](const json& list) {
        // An empty list passes. The object test comes first because a lookup in a number or a text
        // finds nothing, so `entry` would take such an element for an object with its fields left
        // out.
        return list.is_array() && std::all_of(list.begin(), list.end(), [&](const json& e) {
                   return e.is_object() && entry(e);
               });
    });
}

// Checks only the list and the flag of a line. Its numbers are left to `lineFrom`, which reads a
// wrong one as 0.
bool wellFormedLine(const json& line) {
    return absentOr(line, field::positions, [](const json& v) { return v.is_array(); }) &&
           absentOr(line, field::expanded, [](const json& v) { return v.is_boolean(); });
}

// Whether a stored row has the shape written: the fields read, where present, of their
// kinds, and the entries of its lists objects. A row of any other shape is unreadable.
bool wellFormed(const json& round) {
    const auto text = [](const json& v) { return v.is_string(); };
    const auto flag = [](const json& v) { return v.is_boolean(); };
    const auto number = [](const json& v) { return v.is_number(); };
    const auto any = [](const json&) { return true; };
    // These decide how the row is understood, so a wrong kind refuses the row instead of falling
    // back.
    for (const char* name : {field::source, field::kind, field::state, field::clock})
        if (!absentOr(round, name, text)) return false;
    for (const char* name : {field::interrupted, field::takenAtRestore})
        if (!absentOr(round, name, flag)) return false;
    // Only these two numbers are strict: `"game": "52"` refuses the row, while `"lines": "9"` is
    // accepted and reads as 0. A fraction also counts as a number here, so a time of 1.5 passes
    // and `int64Or` then gives 0.
    for (const char* name : {field::game, field::time})
        if (!absentOr(round, name, number)) return false;
    // The checks cover the lists of all kinds of round, whichever kind the row has. For `reels`
    // only the list itself is checked, as `intList` deals with its entries.
    return absentOr(round, field::reels, [](const json& v) { return v.is_array(); }) &&
           absentOrObjects(round, field::lineWins, wellFormedLine) &&
           absentOrObjects(round, field::bonus,
                           [&](const json& step) {
                               // A free game carries its own paying lines, held to the same shape
                               // as those of the spin.
                               return absentOrObjects(step, field::lineWins, wellFormedLine);
                           }) &&
           absentOrObjects(round, field::gamble, any) &&
           absentOrObjects(round, field::steps,
                           [&](const json& step) { return absentOr(step, field::won, flag); });
}

// Keeps "not there" apart from 0, which matters for balances and for the chips taken. Whole
// numbers and fractions are both accepted.
std::optional<double> optionalNumber(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    const double value = found->get<double>();
    // The JSON library writes a NaN or an infinity as null, which the test above already takes for
    // missing; here such a value held directly in the object gets the same result.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Missing and 0 look alike in the result, so a field where the difference counts is read with
// `optionalNumber`.
double numberOr(const json& object, const char* name, double fallback = 0) {
    return optionalNumber(object, name).value_or(fallback);
}

// Only a number stored without a fraction part or exponent counts: 2 reads as 2, but 2.0 is a
// floating-point value to the library and gives the fallback.
int intOr(const json& object, const char* name, int fallback = 0) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// For the round number and the time in seconds, which may outgrow an `int`. Both callers name
// their fallback, because a lost round number must not simply become 0.
std::int64_t int64Or(const json& object, const char* name, std::int64_t fallback) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>()
                                                               : fallback;
}

// The kind is tested before `get`, which throws when asked for a string from a value of another
// kind.
std::string textOr(const json& object, const char* name, const std::string& fallback = "") {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

bool flagOr(const json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

// An empty text that was stored comes back as an empty text, not as none.
std::optional<std::string> optionalText(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A list of whole numbers; an entry of another kind reads as -1 (shown as nothing).
std::vector<int> intList(const json& object, const char* name) {
    std::vector<int> list;
    const auto found = object.find(name);
    if (found == object.end() || !found->is_array()) return list;
    // The entry is replaced and not skipped, so those after it keep their index: `[4, "x", 7]`
    // reads as 4, -1, 7. Reel entries are addressed by index (3 x reel + row), and a dropped one
    // would shift the rest.
    for (const json& entry : *found)
        list.push_back(entry.is_number_integer() ? entry.get<int>() : -1);
    return list;
}

// The objects of a list field; reading them with `read`.
template <class T, class Read>
std::vector<T> objectList(const json& object, const char* name, Read read) {
    std::vector<T> list;
    const auto found = object.find(name);
    if (found == object.end() || !found->is_array()) return list;
    // An entry that is no object is dropped without a word. In rows that passed `wellFormed` the
    // lists read here hold objects only.
    for (const json& entry : *found)
        if (entry.is_object()) list.push_back(read(entry));
    return list;
}

// --------------------------------------------------------------- the parts

json lineJson(const StoredLine& line) {
    // The library makes an object of such a list because each element is a pair that begins with a
    // string; one element of another form would turn the whole into an array.
    json out = {{field::line, line.line},
                {field::symbol, line.symbol},
                {field::length, line.length},
                {field::win, line.win},
                {field::positions, line.positions}};
    // Written only when true, as `flagOr` reads a missing flag as false.
    if (line.expanded) out[field::expanded] = true;
    return out;
}

StoredLine lineFrom(const json& in) {
    // The values are matched to the members of `StoredLine` by position, so a member moved or
    // inserted there has to be moved or inserted here too.
    return {intOr(in, field::line),   intOr(in, field::symbol),      intOr(in, field::length),
            numberOr(in, field::win), intList(in, field::positions), flagOr(in, field::expanded)};
}

json linesJson(const std::vector<StoredLine>& lines) {
    // Starts as an array on purpose: a default `json` is null, and a round without paying lines
    // would then store null, which `wellFormed` refuses.
    json out = json::array();
    for (const StoredLine& line : lines) out.push_back(lineJson(line));
    return out;
}

// The fields of the pick, spin or free game and those of the step itself end up side by side in
// one object. No type is stored; `bonusStepFrom` recognises it by the fields present.
json bonusStepJson(const StoredBonusStep& step) {
    json out = std::visit(
        [](const auto& what) -> json {
            using T = std::decay_t<decltype(what)>;
            // `what` is a const reference, and `decay_t` strips that. Without it neither
            // comparison would match and each step would go to the free game branch.
            if constexpr (std::is_same_v<T, BonusPick>) {
                return {{field::step, what.step},
                        {field::pick, what.pick},
                        {field::multiplier, what.multiplier}};
            } else if constexpr (std::is_same_v<T, BonusSpin>) {
                return {{field::step, kBonusSpinStep},
                        {field::stops, what.stops},
                        {field::target, what.target},
                        {field::matches, what.matches},
                        {field::totalBets, what.totalBets}};
            } else {
                return {{field::number, what.number},
                        {field::of, what.of},
                        {field::expanding, what.expanding},
                        {field::multiplier, what.multiplier},
                        {field::reels, what.reels},
                        {field::lineWins, linesJson(what.lineWins)}};
            }
        },
        step.what);
    // Added after the visit, so a field of the same name written by a branch above would be
    // overwritten.
    out[field::win] = step.win;
    if (step.freeGame) out[field::freeGame] = true;
    return out;
}

StoredBonusStep bonusStepFrom(const json& in) {
    StoredBonusStep step;
    step.win = intOr(in, field::win);
    step.freeGame = flagOr(in, field::freeGame);
    // `number` is written for free games only, so it is tested first; then the step name marks a
    // spin, and the rest is a pick. `{"number": 3, "of": 10}` gives free game 3 of 10, `{"step":
    // "rope", "pick": 2}` a pick, and an empty object a pick without a name. The `free_game` flag
    // plays no part in the choice.
    if (in.contains(field::number)) {
        // The fallbacks -1 (no expanding symbol) and 1 (wins not multiplied) are the defaults of
        // `FreeGameStep`; 0 would mean something else in both places.
        step.what = FreeGameStep{
            intOr(in, field::number),        intOr(in, field::of),
            intOr(in, field::expanding, -1), intOr(in, field::multiplier, 1),
            intList(in, field::reels),       objectList<StoredLine>(in, field::lineWins, lineFrom)};
    } else if (textOr(in, field::step) == kBonusSpinStep) {
        step.what = BonusSpin{intList(in, field::stops), intOr(in, field::target),
                              intOr(in, field::matches), intOr(in, field::totalBets)};
    } else {
        step.what = BonusPick{textOr(in, field::step), intOr(in, field::pick),
                              intOr(in, field::multiplier)};
    }
    return step;
}

// `choice` is a card position for a dealer pick and a colour text for a guess, so its name alone
// does not tell them apart. The `dealer` field does, and a colour guess must not gain one.
json gambleStepJson(const StoredGambleStep& step) {
    json out = std::visit(
        [](const auto& what) -> json {
            using T = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<T, DealerPick>)
                return {{field::choice, what.choice},
                        {field::dealer, what.dealer},
                        {field::card, what.card}};
            else
                return {{field::choice, what.choice}, {field::card, what.card}};
        },
        step.what);
    out[field::before] = step.before;
    out[field::after] = step.after;
    return out;
}

StoredGambleStep gambleStepFrom(const json& in) {
    StoredGambleStep step;
    // Tests for the key, not its value: a step with an unusable `dealer` is still a dealer pick,
    // with dealer 0.
    if (in.contains(field::dealer))
        step.what =
            DealerPick{intOr(in, field::choice), intOr(in, field::dealer), intOr(in, field::card)};
    else
        step.what = ColourGuess{textOr(in, field::choice), intOr(in, field::card)};
    step.before = numberOr(in, field::before);
    step.after = numberOr(in, field::after);
    return step;
}

void writeGame(const GameRoundPart& game, json& out) {
    out[field::kind] = kGameKind;
    out[field::game] = game.game;
    out[field::lines] = game.lines;
    out[field::betPerLine] = game.betPerLine;
    out[field::totalBet] = game.totalBet;
    out[field::creditsBefore] = game.creditsBefore;
    // The optionals are tested for having a value, not for being other than 0, and are left out
    // when they have none. A balance of 0 after the bet is therefore stored and reads back as 0.
    if (game.creditsAfterBet) out[field::creditsAfterBet] = *game.creditsAfterBet;
    if (game.creditedMeanwhile) out[field::creditedMeanwhile] = *game.creditedMeanwhile;
    out[field::reels] = game.reels;
    out[field::lineWins] = linesJson(game.lineWins);
    if (game.bonusName) out[field::bonusName] = *game.bonusName;
    // Gives a round without a bonus an empty list in its row.
    out[field::bonus] = json::array();
    for (const StoredBonusStep& step : game.bonus) out[field::bonus].push_back(bonusStepJson(step));
    out[field::gamble] = json::array();
    for (const StoredGambleStep& step : game.gamble)
        out[field::gamble].push_back(gambleStepJson(step));
    // A round that ended without a win has 0 here and is stored so; a missing field means that
    // nothing has been recorded as taken.
    if (game.taken) out[field::taken] = *game.taken;
    if (game.takenAtRestore) out[field::takenAtRestore] = true;
}

GameRoundPart gameFrom(const json& in) {
    GameRoundPart game;
    game.game = intOr(in, field::game);
    game.lines = intOr(in, field::lines);
    game.betPerLine = intOr(in, field::betPerLine);
    game.totalBet = numberOr(in, field::totalBet);
    game.creditsBefore = numberOr(in, field::creditsBefore);
    // Stays empty for a row without the field, so that an unknown balance is not mistaken for one
    // of 0.
    game.creditsAfterBet = optionalNumber(in, field::creditsAfterBet);
    game.creditedMeanwhile = optionalNumber(in, field::creditedMeanwhile);
    game.reels = intList(in, field::reels);
    game.lineWins = objectList<StoredLine>(in, field::lineWins, lineFrom);
    game.bonusName = optionalText(in, field::bonusName);
    game.bonus = objectList<StoredBonusStep>(in, field::bonus, bonusStepFrom);
    game.gamble = objectList<StoredGambleStep>(in, field::gamble, gambleStepFrom);
    game.taken = optionalNumber(in, field::taken);
    game.takenAtRestore = flagOr(in, field::takenAtRestore);
    return game;
}

void writeCardPick(const CardPickPart& pick, json& out) {
    out[field::kind] = kCardsBonusKind;
    out[field::ticket] = pick.ticket;
    out[field::card] = pick.card;
    out[field::value] = pick.value;
    out[field::multiplier] = pick.multiplier;
    out[field::win] = pick.win;
}

// Filled by position in the order of `CardPickPart`. The ticket is text, and a missing one reads
// as empty.
CardPickPart cardPickFrom(const json& in) {
    return {textOr(in, field::ticket), intOr(in, field::card), intOr(in, field::value),
            intOr(in, field::multiplier), numberOr(in, field::win)};
}

void writeGambleBonus(const GambleBonusPart& gamble, json& out) {
    out[field::kind] = kGambleBonusKind;
    out[field::origin] = gamble.origin;
    out[field::stake] = gamble.stake;
    out[field::steps] = json::array();
    // The pairs form one object, appended as a single entry. Amounts are stored before and after
    // the step, and `won` separately, so a reader need not work it out from them.
    for (const GambleBonusStep& step : gamble.steps)
        out[field::steps].push_back({{field::choice, step.choice},
                                     {field::card, step.card},
                                     {field::before, step.before},
                                     {field::after, step.after},
                                     {field::won, step.won}});
    // Left out until the gamble has been collected; collecting 0 is stored as 0.
    if (gamble.collected) out[field::collected] = *gamble.collected;
}

GambleBonusPart gambleBonusFrom(const json& in) {
    GambleBonusPart gamble;
    gamble.origin = intOr(in, field::origin);
    gamble.stake = numberOr(in, field::stake);
    // `fromJson` has already refused rows where `won` is not a flag, so false here means a lost
    // step or a field left out.
    gamble.steps = objectList<GambleBonusStep>(in, field::steps, [](const json& step) {
        return GambleBonusStep{textOr(step, field::choice), textOr(step, field::card),
                               numberOr(step, field::before), numberOr(step, field::after),
                               flagOr(step, field::won)};
    });
    gamble.collected = optionalNumber(in, field::collected);
    return gamble;
}

}  // namespace

json StoredRound::toJson() const {
    json out = json::object();
    out[field::seq] = seq;
    out[field::source] = source;
    out[field::time] = time;
    out[field::clock] = clock == Clock::Synchronised ? "synchronised" : "device";
    out[field::state] = state == State::Open ? "open" : "complete";
    if (interrupted) out[field::interrupted] = true;
    // The part writes into the same object, `kind` included. Its field names must differ from the
    // common ones above, or it would overwrite them.
    std::visit(
        [&out](const auto& what) {
            using T = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<T, GameRoundPart>)
                writeGame(what, out);
            else if constexpr (std::is_same_v<T, CardPickPart>)
                writeCardPick(what, out);
            else
                writeGambleBonus(what, out);
        },
        part);
    return out;
}

std::optional<StoredRound> StoredRound::fromJson(const json& row, std::int64_t seqFromName) {
    // The object test is needed first: lookups in another JSON value find nothing, and
    // `wellFormed` would pass it as a row with all fields missing.
    if (!row.is_object() || !wellFormed(row)) return std::nullopt;
    StoredRound round;
    // A missing kind reads as an empty text, matches none of the kinds below and makes the row
    // unreadable.
    const std::string kind = textOr(row, field::kind);
    if (kind == kGameKind)
        round.part = gameFrom(row);
    else if (kind == kCardsBonusKind)
        round.part = cardPickFrom(row);
    else if (kind == kGambleBonusKind)
        round.part = gambleBonusFrom(row);
    else
        return std::nullopt;
    // The number inside the row wins over the one from its name, which serves only when the row
    // has none or one that is not whole.
    round.seq = int64Or(row, field::seq, seqFromName);
    round.source = textOr(row, field::source);
    round.time = int64Or(row, field::time, 0);
    // A missing or unknown word counts as the device clock, so a time is not called synchronised
    // without the row saying so.
    round.clock = textOr(row, field::clock) == "synchronised" ? Clock::Synchronised : Clock::Device;
    // Only the exact word `open` leaves a round open; a missing or unknown state reads as
    // complete.
    round.state = textOr(row, field::state) == "open" ? State::Open : State::Complete;
    round.interrupted = flagOr(row, field::interrupted);
    return round;
}

}  // namespace corvana
