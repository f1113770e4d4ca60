#include "history/RoundLog.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "platform/DebugLog.h"
#include "platform/KeyValueDatabase.h"
#include "platform/Platform.h"
#include "properties/PropertiesHolder.h"
#include "timesync/SyncTimer.h"

namespace corvana {

namespace {

using nlohmann::json;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS history (name TEXT PRIMARY KEY, value TEXT)";

std::unique_ptr<RoundLog>& slot() {
    static std::unique_ptr<RoundLog> log;
    return log;
}

const char* suitName(int suit) {
    static const char* const names[] = {"diamonds", "hearts", "clubs", "spades"};
    return suit >= 0 && suit < 4 ? names[suit] : "none";
}

const char* ticketName(int ticket) {
    static const char* const names[] = {"free", "bronze", "silver", "gold"};
    return ticket >= 0 && ticket < 4 ? names[ticket] : "unknown";
}

void reportFailure(const std::string& what, bool ok, const std::string& error) {
    if (!ok) debug::line("RoundLog: " + what + " failed: " + error);
}

// A number field of a stored round; `fallback` when it is missing or not a number.
std::int64_t intField(const json& object, const char* name, std::int64_t fallback) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>()
                                                               : fallback;
}

// Whether `object`'s field `name` is missing or passes `is`.
template <class Is>
bool absentOr(const json& object, const char* name, Is is) {
    const auto found = object.find(name);
    return found == object.end() || is(*found);
}

// Whether `object`'s field `name` is missing or a list of objects each passing `entry`.
template <class Entry>
bool absentOrObjects(const json& object, const char* name, Entry entry) {
    return absentOr(object, name, [&](const json& list) {
        return list.is_array() && std::all_of(list.begin(), list.end(), [&](const json& e) {
                   return e.is_object() && entry(e);
               });
    });
}

// Whether a paying line has the shape the recall screen reads.
bool wellFormedLine(const json& line) {
    return absentOr(line, "positions", [](const json& v) { return v.is_array(); }) &&
           absentOr(line, "expanded", [](const json& v) { return v.is_boolean(); });
}

// Whether a stored round has the shape the log and the recall screen read: the fields they
// read, where present, of their kinds, and the entries of its lists objects. A round of any
// other shape is unreadable and skipped, like a row that is not JSON.
bool wellFormed(const json& round) {
    const auto text = [](const json& v) { return v.is_string(); };
    const auto flag = [](const json& v) { return v.is_boolean(); };
    const auto number = [](const json& v) { return v.is_number(); };
    const auto any = [](const json&) { return true; };
    for (const char* name : {"source", "kind", "state", "clock"})
        if (!absentOr(round, name, text)) return false;
    for (const char* name : {"interrupted", "taken_at_restore"})
        if (!absentOr(round, name, flag)) return false;
    for (const char* name : {"game", "time"})
        if (!absentOr(round, name, number)) return false;
    return absentOr(round, "reels", [](const json& v) { return v.is_array(); }) &&
           absentOrObjects(round, "line_wins", wellFormedLine) &&
           absentOrObjects(round, "bonus",
                           [&](const json& step) {
                               return absentOrObjects(step, "line_wins", wellFormedLine);
                           }) &&
           absentOrObjects(round, "gamble", any) &&
           absentOrObjects(round, "steps",
                           [&](const json& step) { return absentOr(step, "won", flag); });
}

// A number field of a stored round; none when it is missing or not a number.
std::optional<double> numberField(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

// The balance while a game round's win waited: after its bet, with what was credited
// beside it meanwhile; none when the round does not say.
std::optional<double> creditsWhileOpen(const json& round) {
    const double meanwhile = numberField(round, "credited_meanwhile").value_or(0);
    if (const auto afterBet = numberField(round, "credits_after_bet")) return *afterBet + meanwhile;
    // Rounds written before the balance after the bet was kept.
    const auto before = numberField(round, "credits_before");
    const auto bet = numberField(round, "total_bet");
    if (before && bet) return *before - *bet + meanwhile;
    return std::nullopt;
}

}  // namespace

RoundLog& RoundLog::instance() {
    auto& log = slot();
    if (!log) log.reset(new RoundLog());
    return *log;
}

void RoundLog::resetInstance() {
    slot().reset();
}

RoundLog::RoundLog()
    : deviceClock_([] { return static_cast<std::int64_t>(std::time(nullptr)); }),
      alive_(std::make_shared<RoundLog*>(this)) {}

RoundLog::~RoundLog() = default;

std::string RoundLog::rowName(std::int64_t seq) {
    char name[40];
    std::snprintf(name, sizeof name, "%s%012" PRId64, kRoundPrefix, seq);
    return name;
}

// ------------------------------------------------------------------ storage

void RoundLog::load() {
    if (loading_ || loaded_) return;
    KeyValueDatabase* database = Platform::current().database;
    // The property store opens the file; a store that is not open keeps no history.
    if (!database || !PropertiesHolder::instance().isInitialised()) {
        debug::line("RoundLog: the property store is not open; the history stays in memory");
        return;
    }
    loading_ = true;
    database->execute(kCreateTable, [](bool ok, const std::string& error) {
        reportFailure("creating the history table", ok, error);
    });
    readStored(*database,
               [weak = std::weak_ptr<RoundLog*>(alive_)](StoredHistory stored, std::string error) {
                   if (auto alive = weak.lock()) (*alive)->onLoaded(std::move(stored), error);
               });
}

void RoundLog::readStored(KeyValueDatabase& database,
                          std::function<void(StoredHistory, std::string)> done) {
    auto history = std::make_shared<StoredHistory>();
    auto failure = std::make_shared<std::string>();
    database.selectPrefixed(
        kTable, kRoundPrefix,
        [history, failure](bool ok, const std::string& error, KeyValueDatabase::Rows rows) {
            if (!ok) {
                *failure = error;
                return;
            }
            for (auto& [name, value] : rows) {
                json round = json::parse(value, nullptr, false);
                if (round.is_discarded() || !round.is_object() || !wellFormed(round)) {
                    history->problems.push_back(name + " is not a readable round; skipped");
                    continue;
                }
                const std::int64_t fromName = std::strtoll(
                    name.c_str() + std::char_traits<char>::length(kRoundPrefix), nullptr, 10);
                round["seq"] = intField(round, "seq", fromName);
                history->rounds.push_back(std::move(round));
            }
        });
    database.selectValue(kTable, kMetersRow,
                         [history, failure, done = std::move(done)](
                             bool ok, const std::string& error, std::optional<std::string> row) {
                             if (!ok && failure->empty()) *failure = error;
                             if (ok && row) {
                                 const json meters = json::parse(*row, nullptr, false);
                                 if (meters.is_discarded())
                                     history->problems.push_back(
                                         "the meters are not readable; they start again from 0");
                                 else
                                     history->meters = LifetimeMeters::fromJson(meters);
                             }
                             done(std::move(*history), *failure);
                         });
}

void RoundLog::onLoaded(StoredHistory stored, const std::string& error) {
    loading_ = false;
    loaded_ = true;
    for (const std::string& problem : stored.problems) debug::line("RoundLog: " + problem);
    if (!error.empty()) debug::line("RoundLog: the stored history cannot be read: " + error);

    // Rounds left open by the last run went as far as they are written.
    std::int64_t lastStored = 0;
    std::map<std::string, std::int64_t> interrupted;
    for (json& round : stored.rounds) {
        lastStored = std::max(lastStored, intField(round, "seq", 0));
        if (round.value("state", "") == "open") {
            round["interrupted"] = true;
            interrupted[round.value("source", "")] = intField(round, "seq", 0);
        }
    }
    // What was reported before the reading ended comes after the stored rounds.
    std::deque<json> early = std::move(rounds_);
    rounds_.clear();
    for (json& round : stored.rounds) rounds_.push_back(std::move(round));
    std::map<std::string, std::int64_t> earlyOpen = std::move(open_);
    open_ = std::move(interrupted);
    for (json& round : early) {
        const std::int64_t seq = intField(round, "seq", 0) + lastStored;
        round["seq"] = seq;
        const std::string source = round.value("source", "");
        if (earlyOpen.count(source) != 0) open_[source] = seq;
        rounds_.push_back(std::move(round));
    }
    nextSeq_ = std::max<std::int64_t>(nextSeq_ + lastStored, lastStored + 1);
    lastStoredSeq_ = lastStored;
    for (const auto& [source, set] : stored.meters.bySource()) {
        MeterSet& mine = meters_.of(source);
        MeterSet merged = set;
        mine.addTo(merged);
        mine = merged;
    }
    trim();
    for (const json& round : rounds_)
        if (round.value("interrupted", false) || intField(round, "seq", 0) > lastStored)
            store(round);
    storeMeters();
    if (restorePending_) {
        restorePending_ = false;
        applyRestore(pendingBalance_);
    }
}

void RoundLog::store(const json& round) {
    if (!loaded_) return;
    // Through the property store: the rows go to the disk in the one transaction of
    // this turn, with the account's record of the same move.
    PropertiesHolder& store = PropertiesHolder::instance();
    const std::int64_t seq = intField(round, "seq", 0);
    store.setRow(kTable, rowName(seq), round.dump());
    if (seq > kKeptRounds && seq % 50 == 0)
        store.deleteRowsBefore(kTable, kRoundPrefix, rowName(seq - kKeptRounds + 1));
}

void RoundLog::storeMeters() {
    if (!loaded_) return;
    PropertiesHolder::instance().setRow(kTable, kMetersRow, meters_.toJson().dump());
}

void RoundLog::trim() {
    while (static_cast<std::int64_t>(rounds_.size()) > kKeptRounds) rounds_.pop_front();
}

// ------------------------------------------------------------------ rounds

json* RoundLog::openRound(const std::string& source) {
    const auto found = open_.find(source);
    if (found == open_.end()) return nullptr;
    for (auto it = rounds_.rbegin(); it != rounds_.rend(); ++it)
        if (intField(*it, "seq", 0) == found->second) return &*it;
    open_.erase(found);
    return nullptr;
}

json& RoundLog::begin(const std::string& source, const std::string& kind) {
    open_.erase(source);
    json round = json::object();
    round["seq"] = nextSeq_++;
    round["source"] = source;
    round["kind"] = kind;
    const double clock = SyncTimer::sharedInstance().time;
    if (clock > 0) {
        round["time"] = static_cast<std::int64_t>(clock);
        round["clock"] = "synchronised";
    } else {
        round["time"] = deviceClock_();
        round["clock"] = "device";
    }
    round["state"] = "open";
    rounds_.push_back(std::move(round));
    trim();
    open_[source] = intField(rounds_.back(), "seq", 0);
    return rounds_.back();
}

void RoundLog::beginGameRound(int gameId, int lines, int betPerLine, double creditsBefore) {
    const std::string source = gameSource(gameId);
    json& round = begin(source, "game");
    round["game"] = gameId;
    round["lines"] = lines;
    round["bet_per_line"] = betPerLine;
    const double totalBet = static_cast<double>(lines) * betPerLine;
    round["total_bet"] = totalBet;
    round["credits_before"] = creditsBefore;
    round["credits_after_bet"] = creditsBefore - totalBet;
    round["reels"] = json::array();
    round["line_wins"] = json::array();
    round["bonus"] = json::array();
    round["gamble"] = json::array();
    MeterSet& meters = meters_.of(source);
    ++meters.rounds;
    meters.totalBet += totalBet;
    store(round);
    storeMeters();
}

void RoundLog::addReels(int gameId, const std::vector<int>& symbols) {
    json* round = openRound(gameSource(gameId));
    if (!round) return;
    (*round)["reels"] = symbols;
    store(*round);
}

void RoundLog::addLineWin(int gameId, json line) {
    json* round = openRound(gameSource(gameId));
    if (!round) return;
    (*round)["line_wins"].push_back(std::move(line));
    store(*round);
}

json RoundLog::lineWin(int line, int symbol, int length, double win,
                       const std::vector<int>& positions) {
    return {{"line", line},
            {"symbol", symbol},
            {"length", length},
            {"win", win},
            {"positions", positions}};
}

void RoundLog::beginBonus(int gameId, const std::string& name) {
    const std::string source = gameSource(gameId);
    json* round = openRound(source);
    if (!round) return;
    (*round)["bonus_name"] = name;
    ++meters_.of(source).bonusRounds;
    store(*round);
    storeMeters();
}

void RoundLog::addBonusStep(int gameId, json step, BonusStep kind) {
    const std::string source = gameSource(gameId);
    json* round = openRound(source);
    if (!round) return;
    if (kind == BonusStep::FreeGame) {
        step["free_game"] = true;
        ++meters_.of(source).freeGames;
    }
    (*round)["bonus"].push_back(std::move(step));
    store(*round);
    if (kind == BonusStep::FreeGame) storeMeters();
}

void RoundLog::addGambleStep(int gameId, json step, double before, double after) {
    const std::string source = gameSource(gameId);
    json* round = openRound(source);
    if (!round) return;
    step["before"] = before;
    step["after"] = after;
    (*round)["gamble"].push_back(std::move(step));
    MeterSet& meters = meters_.of(source);
    if (after > before) ++meters.gambleWon;
    if (after < before) ++meters.gambleLost;
    store(*round);
    storeMeters();
}

void RoundLog::finishGameRound(int gameId, double taken) {
    const std::string source = gameSource(gameId);
    json* round = openRound(source);
    if (!round) return;
    (*round)["taken"] = taken;
    (*round)["state"] = "complete";
    open_.erase(source);
    MeterSet& meters = meters_.of(source);
    meters.totalWon += taken;
    meters.largestWin = std::max(meters.largestWin, taken);
    store(*round);
    storeMeters();
}

void RoundLog::recordCardPick(int ticket, int card, int value, int multiplier, double credited) {
    movedBesideOpenRounds(credited);
    json& round = begin(kCardsBonusSource, "cards_bonus");
    round["ticket"] = ticketName(ticket);
    round["card"] = card;
    round["value"] = value;
    round["multiplier"] = multiplier;
    round["win"] = credited;
    round["state"] = "complete";
    open_.erase(kCardsBonusSource);
    MeterSet& meters = meters_.of(kCardsBonusSource);
    ++meters.rounds;
    ++meters.cardPickWins;
    meters.cardPickChips += credited;
    meters.largestWin = std::max(meters.largestWin, credited);
    store(round);
    storeMeters();
}

void RoundLog::beginGambleBonus(int origin, double stake) {
    json& round = begin(kGambleBonusSource, "gamble_bonus");
    round["origin"] = origin;
    round["stake"] = stake;
    round["steps"] = json::array();
    ++meters_.of(kGambleBonusSource).rounds;
    store(round);
    storeMeters();
}

void RoundLog::addGambleBonusStep(const std::string& choice, int suit, double before, double after,
                                  double creditsChange) {
    movedBesideOpenRounds(creditsChange);
    json* round = openRound(kGambleBonusSource);
    if (!round) return;
    const bool won = after > before;
    (*round)["steps"].push_back({{"choice", choice},
                                 {"card", suitName(suit)},
                                 {"before", before},
                                 {"after", after},
                                 {"won", won}});
    MeterSet& meters = meters_.of(kGambleBonusSource);
    if (won)
        ++meters.gambleWon;
    else
        ++meters.gambleLost;
    meters.gambleBonusNet += creditsChange;
    if (after == 0) {
        (*round)["collected"] = 0;
        (*round)["state"] = "complete";
        open_.erase(kGambleBonusSource);
    }
    store(*round);
    storeMeters();
}

void RoundLog::finishGambleBonus(double collected) {
    json* round = openRound(kGambleBonusSource);
    if (!round) return;
    (*round)["collected"] = collected;
    (*round)["state"] = "complete";
    open_.erase(kGambleBonusSource);
    MeterSet& meters = meters_.of(kGambleBonusSource);
    meters.largestWin = std::max(meters.largestWin, collected);
    store(*round);
    storeMeters();
}

void RoundLog::recordNotificationChips(double chips) {
    movedBesideOpenRounds(chips);
    meters_.of(kTerminalSource).notificationChips += chips;
    storeMeters();
}

void RoundLog::movedBesideOpenRounds(double chips) {
    if (chips == 0) return;
    for (const auto& [source, seq] : open_)
        for (json& round : rounds_)
            if (intField(round, "seq", 0) == seq && round.value("kind", "") == "game") {
                round["credited_meanwhile"] =
                    numberField(round, "credited_meanwhile").value_or(0) + chips;
                store(round);
            }
}

// ------------------------------------------------------------------ the restore

void RoundLog::closeInterrupted(std::optional<double> balance) {
    if (!loaded_) {
        restorePending_ = true;
        pendingBalance_ = balance;
        return;
    }
    applyRestore(balance);
}

void RoundLog::applyRestore(std::optional<double> balance) {
    // Only the newest round of the last run can hold the win the restore credited: any
    // round after it would have been reported once that win was settled.
    const json* newest = nullptr;
    for (auto it = rounds_.rbegin(); it != rounds_.rend() && !newest; ++it)
        if (intField(*it, "seq", 0) <= lastStoredSeq_) newest = &*it;
    bool metersChanged = false;
    for (json& round : rounds_) {
        if (!round.value("interrupted", false) || round.value("state", "") != "open") continue;
        const std::string source = round.value("source", "");
        const auto found = open_.find(source);
        if (found != open_.end() && found->second == intField(round, "seq", 0)) open_.erase(found);
        round["state"] = "complete";
        const std::optional<double> open = creditsWhileOpen(round);
        if (&round == newest && round.value("kind", "") == "game" && balance && open) {
            const double waiting = *balance - *open;
            if (waiting < 0) {
                debug::line("RoundLog: the restored balance is below round " +
                            std::to_string(intField(round, "seq", 0)) +
                            "'s balance after its bet; no win counted for it");
            } else {
                round["taken"] = waiting;
                round["taken_at_restore"] = true;
                MeterSet& meters = meters_.of(source);
                meters.totalWon += waiting;
                meters.largestWin = std::max(meters.largestWin, waiting);
                metersChanged = true;
            }
        }
        store(round);
    }
    if (metersChanged) storeMeters();
}

// ------------------------------------------------------------------ reading

std::vector<const json*> RoundLog::lastRounds(const std::string& source, std::size_t count) const {
    std::vector<const json*> found;
    for (auto it = rounds_.rbegin(); it != rounds_.rend() && found.size() < count; ++it)
        if (source.empty() || it->value("source", "") == source) found.push_back(&*it);
    return found;
}

std::string RoundLog::toJsonLines(const StoredHistory& history) {
    std::ostringstream out;
    for (const json& round : history.rounds) {
        json shown = round;
        if (shown.value("state", "") == "open") shown["interrupted"] = true;
        out << shown.dump() << "\n";
    }
    out << json{{"meters", history.meters.toJson()}}.dump() << "\n";
    return out.str();
}

}  // namespace corvana
