/*
 * Records rounds and lifetime meters as they are reported, and keeps them in the history table.
 * rounds_ holds the rounds, open_ maps a source to the number of its unfinished round, and the add
 * and finish methods find their round through it. Reports that arrive before load() has finished
 * stay in memory under provisional numbers; onLoaded() then places them after the stored rounds
 * and writes them. Later changes write the round's whole row again. Rounds left open by the last
 * run are closed by closeInterrupted(), which may count a win found in the restored balance.
 */
#include "history/RoundLog.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "platform/BoundedFile.h"
#include "platform/DebugLog.h"
#include "platform/KeyValueDatabase.h"
#include "platform/Platform.h"
#include "properties/PropertiesHolder.h"
#include "timesync/SyncTimer.h"

namespace corvana {

namespace {

using nlohmann::json;

// One table holds the rounds and the meters row, told apart by name. The table's name is spelled
// out here while reads and writes pass kTable, so the two have to agree.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS history (name TEXT PRIMARY KEY, value TEXT)";

// A unique_ptr rather than a plain static object, so that resetInstance() can destroy the log and
// a later instance() starts with a new one.
std::unique_ptr<RoundLog>& slot() {
    static std::unique_ptr<RoundLog> log;
    return log;
}

// The words go into the stored rounds, so changing one makes new rows differ from those already
// written. A number outside 0 to 3 gives "none" and never indexes the table.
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

// The balance while a game round's win waited: after its bet, with what was credited
// beside it meanwhile.
double creditsWhileOpen(const GameRoundPart& round) {
    // With 1000 credits, a bet of 90 and 50 credited beside the round, both ways give 910 + 50 =
    // 960. A missing creditedMeanwhile counts as 0.
    const double meanwhile = round.creditedMeanwhile.value_or(0);
    if (round.creditsAfterBet) return *round.creditsAfterBet + meanwhile;
    // Rounds written before the balance after the bet was kept.
    return round.creditsBefore - round.totalBet + meanwhile;
}

}  // namespace

RoundLog& RoundLog::instance() {
    auto& log = slot();
    if (!log) log.reset(new RoundLog());
    return *log;
}

// References taken from instance() dangle after this. A load still under way finds its weak
// pointer expired and drops its result.
void RoundLog::resetInstance() {
    slot().reset();
}

// alive_ exists for callbacks that can outlive the log: they hold a weak pointer to it and reach
// the object only while it can still be locked.
RoundLog::RoundLog()
    : deviceClock_([] { return static_cast<std::int64_t>(std::time(nullptr)); }),
      alive_(std::make_shared<RoundLog*>(this)) {}

RoundLog::~RoundLog() = default;

// Twelve digits with leading zeros make the order of names the order of numbers, which deleting by
// name relies on. Round 57 gets the prefix and 000000000057; unpadded, 100 would sort before 57.
std::string RoundLog::rowName(std::int64_t seq) {
    char name[40];
    std::snprintf(name, sizeof name, "%s%012" PRId64, kRoundPrefix, seq);
    return name;
}

// ------------------------------------------------------------------ storage

void RoundLog::load() {
    // A second call while reading or afterwards does nothing. When the store is not open both
    // flags stay false, so a later call can still load.
    if (loading_ || loaded_) return;
    KeyValueDatabase* database = Platform::current().database;
    // The property store opens the file; a store that is not open keeps no history.
    if (!database || !PropertiesHolder::instance().isInitialised()) {
        debug::line("RoundLog: the property store is not open; the history stays in memory");
        return;
    }
    // Set before the reading is asked for, so that onLoaded() clears it whenever it comes.
    loading_ = true;
    // Comes before the reads, because on a first run there is no table to read from.
    database->execute(kCreateTable, [](bool ok, const std::string& error) {
        reportFailure("creating the history table", ok, error);
    });
    readStored(*database, [weak = std::weak_ptr<RoundLog*>(alive_)](StoredHistory stored,
                                                                    const std::string& error) {
        if (auto alive = weak.lock()) (*alive)->onLoaded(std::move(stored), error);
    });
}

// Collects both queries into shared objects that their callbacks keep alive. done runs from the
// second query's callback and hands over everything gathered so far, so the rounds have to be
// answered before the meters.
void RoundLog::readStored(KeyValueDatabase& database,
                          std::function<void(StoredHistory, std::string)> done) {
    auto history = std::make_shared<StoredHistory>();
    auto failure = std::make_shared<std::string>();
    // Only the rounds kept are read, newest first, each of a bounded size and nesting.
    database.selectPrefixed(
        kTable, kRoundPrefix, {static_cast<std::size_t>(kKeptRounds), kMaxRowBytes},
        [history, failure](bool ok, const std::string& error, const KeyValueDatabase::Rows& rows) {
            if (!ok) {
                *failure = error;
                // The error is kept and the meters are still read; done then gets both.
                return;
            }
            for (const auto& [name, value] : rows) {
                // The number in the row's name, taken from behind the prefix, goes to fromJson()
                // along with the parsed value.
                const std::int64_t fromName = std::strtoll(
                    name.c_str() + std::char_traits<char>::length(kRoundPrefix), nullptr, 10);
                std::optional<StoredRound> round =
                    StoredRound::fromJson(boundedfile::parse(value, kMaxRowNesting), fromName);
                // Numbers far beyond any count of rounds would overflow the next ones.
                if (round && (round->seq < 1 || round->seq > kMaxSeq)) round.reset();
                // One bad row costs only itself: it leaves a line for the debug log, and reading
                // goes on with the next.
                if (!round) {
                    history->problems.push_back(name + " is not a readable round; skipped");
                    continue;
                }
                history->rounds.push_back(std::move(*round));
            }
        });
    database.selectValue(kTable, kMetersRow,
                         [history, failure, done = std::move(done)](
                             bool ok, const std::string& error, std::optional<std::string> row) {
                             // An error from reading the rounds is not overwritten by a later one.
                             if (!ok && failure->empty()) *failure = error;
                             // A missing row is normal on a first run, so the meters stay at 0
                             // without a problem being noted.
                             if (ok && row) {
                                 const json meters = boundedfile::parse(*row, kMaxRowNesting);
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
    // Has to be true before the store() and storeMeters() calls below, which do nothing until
    // then.
    loaded_ = true;
    for (const std::string& problem : stored.problems) debug::line("RoundLog: " + problem);
    if (!error.empty()) debug::line("RoundLog: the stored history cannot be read: " + error);

    // Rounds left open by the last run went as far as they are written.
    std::int64_t lastStored = 0;
    std::map<std::string, std::int64_t> interrupted;
    for (StoredRound& round : stored.rounds) {
        lastStored = std::max(lastStored, round.seq);
        // The round is only flagged here and stays open. Its closing waits for applyRestore(),
        // which needs the restored balance.
        if (round.isOpen()) {
            round.interrupted = true;
            interrupted[round.source] = round.seq;
        }
    }
    // What was reported before the reading ended comes after the stored rounds.
    std::deque<StoredRound> early = std::move(rounds_);
    rounds_.clear();
    for (StoredRound& round : stored.rounds) rounds_.push_back(std::move(round));
    std::map<std::string, std::int64_t> earlyOpen = std::move(open_);
    open_ = std::move(interrupted);
    // Early rounds move up by the highest stored number: with 40 stored, 1 and 2 become 41 and 42.
    // Without the shift they would take the row names of stored rounds.
    for (StoredRound& round : early) {
        round.seq += lastStored;
        // begin() replaces a source's entry, so its open round is the newest one. The last early
        // round of that source to pass here therefore leaves the right number.
        if (earlyOpen.count(round.source) != 0) open_[round.source] = round.seq;
        rounds_.push_back(std::move(round));
    }
    // In the same example nextSeq_ goes from 3 to 43. The second value keeps it above the stored
    // rounds in any case.
    nextSeq_ = std::max<std::int64_t>(nextSeq_ + lastStored, lastStored + 1);
    lastStoredSeq_ = lastStored;
    for (const auto& [source, set] : stored.meters.bySource()) {
        MeterSet& mine = meters_.of(source);
        // addTo() adds into its argument, so the early counts go into a copy of the stored set,
        // which then replaces them. 100 stored rounds and 2 early ones give 102, and the largest
        // win is the larger of the two.
        MeterSet merged = set;
        mine.addTo(merged);
        mine = merged;
    }
    trim();
    // Interrupted rounds are written for their new flag, early ones for the first time and under
    // their final numbers.
    for (const StoredRound& round : rounds_)
        if (round.interrupted || round.seq > lastStored) store(round);
    storeMeters();
    // Comes last, as applyRestore() needs the interrupted flags and lastStoredSeq_ set above.
    if (restorePending_) {
        restorePending_ = false;
        applyRestore(pendingBalance_);
    }
}

void RoundLog::store(const StoredRound& round) {
    // Before loading ends the numbers are provisional, and a row written now could replace a
    // stored round.
    if (!loaded_) return;
    // Through the property store: the rows go to the disk in the one transaction of
    // this turn, with the account's record of the same move.
    PropertiesHolder& store = PropertiesHolder::instance();
    const std::int64_t seq = round.seq;
    store.setRow(kTable, rowName(seq), round.toJson().dump());
    // Old rows go at each 50th number, not at each write, so the table may run up to 49 rows over.
    // Were kKeptRounds 500, round 550 would delete what lies before 51 and keep 51 to 550.
    if (seq > kKeptRounds && seq % 50 == 0)
        store.deleteRowsBefore(kTable, kRoundPrefix, rowName(seq - kKeptRounds + 1));
}

void RoundLog::storeMeters() {
    // The row holds the meters of all sources, so writing it before the stored ones are merged in
    // would wipe them.
    if (!loaded_) return;
    PropertiesHolder::instance().setRow(kTable, kMetersRow, meters_.toJson().dump());
}

void RoundLog::trim() {
    while (static_cast<std::int64_t>(rounds_.size()) > kKeptRounds) rounds_.pop_front();
}

// ------------------------------------------------------------------ rounds

StoredRound* RoundLog::openRound(const std::string& source) {
    const auto found = open_.find(source);
    if (found == open_.end()) return nullptr;
    // Searched from the back, where begin() puts new rounds. The pointer stays good until trim()
    // drops that round or rounds_ is replaced.
    for (auto it = rounds_.rbegin(); it != rounds_.rend(); ++it)
        if (it->seq == found->second) return &*it;
    // The round has been trimmed away, so the stale entry goes and the caller's report is ignored.
    open_.erase(found);
    return nullptr;
}

// Adds an open round and makes it the one its source's later reports go to; an unfinished round
// before it gets no more of them. Nothing is written here, so the caller stores the round once it
// is filled in.
StoredRound& RoundLog::begin(const std::string& source, decltype(StoredRound::part) part) {
    open_.erase(source);
    StoredRound round;
    round.seq = nextSeq_++;
    round.source = source;
    round.part = std::move(part);
    const double clock = SyncTimer::sharedInstance().time;
    // A time of 0 or less means there is no synchronised clock yet. The round notes which clock it
    // used, as the two may differ.
    if (clock > 0) {
        round.time = static_cast<std::int64_t>(clock);
        round.clock = StoredRound::Clock::Synchronised;
    } else {
        round.time = deviceClock_();
        round.clock = StoredRound::Clock::Device;
    }
    round.state = StoredRound::State::Open;
    rounds_.push_back(std::move(round));
    trim();
    open_[source] = rounds_.back().seq;
    return rounds_.back();
}

// Bet and round count at the start, so a round that is cut off still counts in both. The balance
// after the bet is kept for applyRestore(): 1000 credits with 9 lines at 10 leave 910.
void RoundLog::beginGameRound(int gameId, int lines, int betPerLine, double creditsBefore) {
    const std::string source = gameSource(gameId);
    GameRoundPart game;
    game.game = gameId;
    game.lines = lines;
    game.betPerLine = betPerLine;
    // The cast comes before the product, so large values cannot overflow int.
    game.totalBet = static_cast<double>(lines) * betPerLine;
    game.creditsBefore = creditsBefore;
    game.creditsAfterBet = creditsBefore - game.totalBet;
    MeterSet& meters = meters_.of(source);
    ++meters.rounds;
    meters.totalBet += game.totalBet;
    store(begin(source, std::move(game)));
    storeMeters();
}

// A second call for the same round replaces the reels, while line wins, bonus steps and gamble
// steps are appended. Like those, it is ignored when the game has no open round.
void RoundLog::addReels(int gameId, const std::vector<int>& symbols) {
    StoredRound* round = openRound(gameSource(gameId));
    if (!round || !round->game()) return;
    round->game()->reels = symbols;
    store(*round);
}

void RoundLog::addLineWin(int gameId, StoredLine line) {
    StoredRound* round = openRound(gameSource(gameId));
    if (!round || !round->game()) return;
    round->game()->lineWins.push_back(std::move(line));
    store(*round);
}

void RoundLog::beginBonus(int gameId, const std::string& name) {
    const std::string source = gameSource(gameId);
    StoredRound* round = openRound(source);
    if (!round || !round->game()) return;
    round->game()->bonusName = name;
    ++meters_.of(source).bonusRounds;
    store(*round);
    storeMeters();
}

void RoundLog::addBonusStep(int gameId, StoredBonusStep step, BonusStep kind) {
    const std::string source = gameSource(gameId);
    StoredRound* round = openRound(source);
    if (!round || !round->game()) return;
    // Only a free game changes a meter, which is why the meters are written for that kind alone.
    // The flag has to be set before the step is moved into the round.
    if (kind == BonusStep::FreeGame) {
        step.freeGame = true;
        ++meters_.of(source).freeGames;
    }
    round->game()->bonus.push_back(std::move(step));
    store(*round);
    if (kind == BonusStep::FreeGame) storeMeters();
}

void RoundLog::addGambleStep(int gameId, StoredGambleStep step) {
    const std::string source = gameSource(gameId);
    StoredRound* round = openRound(source);
    if (!round || !round->game()) return;
    MeterSet& meters = meters_.of(source);
    // 20 to 40 counts as won and 20 to 0 as lost; an unchanged amount counts as neither.
    if (step.after > step.before) ++meters.gambleWon;
    if (step.after < step.before) ++meters.gambleLost;
    round->game()->gamble.push_back(std::move(step));
    store(*round);
    storeMeters();
}

void RoundLog::finishGameRound(int gameId, double taken) {
    const std::string source = gameSource(gameId);
    StoredRound* round = openRound(source);
    if (!round || !round->game()) return;
    round->game()->taken = taken;
    round->state = StoredRound::State::Complete;
    // With the entry gone, a second finish finds no open round, so a take cannot be counted twice.
    open_.erase(source);
    MeterSet& meters = meters_.of(source);
    meters.totalWon += taken;
    meters.largestWin = std::max(meters.largestWin, taken);
    store(*round);
    storeMeters();
}

// A card pick is over at once: begin() opens its round, and it is completed and taken out of open_
// before the first write. Its chips go to cardPickChips and not to totalWon, so they leave the
// return percentage alone.
void RoundLog::recordCardPick(int ticket, int card, int value, int multiplier, double credited) {
    movedBesideOpenRounds(credited);
    StoredRound& round = begin(kCardsBonusSource,
                               CardPickPart{ticketName(ticket), card, value, multiplier, credited});
    round.state = StoredRound::State::Complete;
    open_.erase(kCardsBonusSource);
    MeterSet& meters = meters_.of(kCardsBonusSource);
    ++meters.rounds;
    ++meters.cardPickWins;
    meters.cardPickChips += credited;
    meters.largestWin = std::max(meters.largestWin, credited);
    store(round);
    storeMeters();
}

// The stake is not added to totalBet; the change in credits reaches gambleBonusNet step by step.
void RoundLog::beginGambleBonus(int origin, double stake) {
    StoredRound& round = begin(kGambleBonusSource, GambleBonusPart{origin, stake, {}, {}});
    ++meters_.of(kGambleBonusSource).rounds;
    store(round);
    storeMeters();
}

void RoundLog::addGambleBonusStep(const std::string& choice, int suit, double before, double after,
                                  double creditsChange) {
    // Done before the check for an open gamble, because the balance has moved for waiting game
    // rounds either way.
    movedBesideOpenRounds(creditsChange);
    StoredRound* round = openRound(kGambleBonusSource);
    if (!round || !round->gambleBonus()) return;
    const bool won = after > before;
    GambleBonusPart& gamble = *round->gambleBonus();
    gamble.steps.push_back({choice, suitName(suit), before, after, won});
    MeterSet& meters = meters_.of(kGambleBonusSource);
    if (won)
        ++meters.gambleWon;
    else
        ++meters.gambleLost;
    meters.gambleBonusNet += creditsChange;
    // Losing everything ends the gamble here with 0 collected. A finishGambleBonus() after that
    // finds no open round and changes nothing.
    if (after == 0) {
        gamble.collected = 0;
        round->state = StoredRound::State::Complete;
        open_.erase(kGambleBonusSource);
    }
    store(*round);
    storeMeters();
}

// Only the largest win is updated, since the steps have already added their credit changes to
// gambleBonusNet.
void RoundLog::finishGambleBonus(double collected) {
    StoredRound* round = openRound(kGambleBonusSource);
    if (!round || !round->gambleBonus()) return;
    round->gambleBonus()->collected = collected;
    round->state = StoredRound::State::Complete;
    open_.erase(kGambleBonusSource);
    MeterSet& meters = meters_.of(kGambleBonusSource);
    meters.largestWin = std::max(meters.largestWin, collected);
    store(*round);
    storeMeters();
}

// Adds to the terminal's meters without making a round, so these chips appear on no round page.
void RoundLog::recordNotificationChips(double chips) {
    movedBesideOpenRounds(chips);
    meters_.of(kTerminalSource).notificationChips += chips;
    storeMeters();
}

// Notes credits that moved while a game round was open, so that applyRestore() does not take them
// for its win. The amount may be negative. Only game rounds are touched, including interrupted
// ones still waiting for the restore.
void RoundLog::movedBesideOpenRounds(double chips) {
    if (chips == 0) return;
    for (const auto& [source, seq] : open_)
        for (StoredRound& round : rounds_)
            if (round.seq == seq && round.game()) {
                round.game()->creditedMeanwhile =
                    round.game()->creditedMeanwhile.value_or(0) + chips;
                store(round);
            }
}

// ------------------------------------------------------------------ the restore

void RoundLog::closeInterrupted(std::optional<double> balance) {
    // The rounds to close are not known yet, so the balance waits for onLoaded(). A repeated call
    // replaces the one waiting.
    if (!loaded_) {
        restorePending_ = true;
        pendingBalance_ = balance;
        return;
    }
    applyRestore(balance);
}

// Closes each interrupted round, but counts a win for one at most: the newest stored round, if it
// is an interrupted game round and a balance is given.
void RoundLog::applyRestore(std::optional<double> balance) {
    // Only the newest round of the last run can hold the win the restore credited: any
    // round after it would have been reported once that win was settled.
    const StoredRound* newest = nullptr;
    for (auto it = rounds_.rbegin(); it != rounds_.rend() && !newest; ++it)
        if (it->seq <= lastStoredSeq_) newest = &*it;
    bool metersChanged = false;
    for (StoredRound& round : rounds_) {
        if (!round.interrupted || !round.isOpen()) continue;
        const auto found = open_.find(round.source);
        // The source may have begun a new round since the load; its entry has another number and
        // must stay.
        if (found != open_.end() && found->second == round.seq) open_.erase(found);
        round.state = StoredRound::State::Complete;
        GameRoundPart* game = round.game();
        if (&round == newest && game && balance) {
            // What the balance holds beyond the expected one is the win. With 910 after the bet,
            // 50 credited beside it and 1010 restored, 1010 - 960 = 50; without the noted 50 it
            // would come out as 100.
            const double waiting = *balance - creditsWhileOpen(*game);
            if (waiting < 0) {
                debug::line("RoundLog: the restored balance is below round " +
                            std::to_string(round.seq) +
                            "'s balance after its bet; no win counted for it");
            } else {
                game->taken = waiting;
                game->takenAtRestore = true;
                MeterSet& meters = meters_.of(round.source);
                meters.totalWon += waiting;
                meters.largestWin = std::max(meters.largestWin, waiting);
                metersChanged = true;
            }
        }
        // Written even when no win was counted, or the next start would find the round open again.
        store(round);
    }
    if (metersChanged) storeMeters();
}

// ------------------------------------------------------------------ reading

std::vector<const StoredRound*> RoundLog::lastRounds(const std::string& source,
                                                     std::size_t count) const {
    // The pointers lead into rounds_ and end with the round they point to, so a caller that keeps
    // rounds needs copies. An empty source matches all of them.
    std::vector<const StoredRound*> found;
    for (auto it = rounds_.rbegin(); it != rounds_.rend() && found.size() < count; ++it)
        if (source.empty() || it->source == source) found.push_back(&*it);
    return found;
}

std::string RoundLog::toJsonLines(const StoredHistory& history) {
    std::ostringstream out;
    for (const StoredRound& round : history.rounds) {
        // The flag is set on a copy, so an unfinished round reads as interrupted in the output
        // while the given history stays unchanged.
        StoredRound shown = round;
        if (shown.isOpen()) shown.interrupted = true;
        out << shown.toJson().dump() << "\n";
    }
    // The meters make the last line. dump() without an indent escapes line breaks inside strings,
    // so each record stays on one line.
    out << json{{"meters", history.meters.toJson()}}.dump() << "\n";
    return out.str();
}

}  // namespace corvana
