#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/LifetimeMeters.h"
#include "history/StoredRound.h"

namespace corvana {

class KeyValueDatabase;

// What a history read from the store holds: the rounds oldest first, the meters, and a
// line for every row that could not be read (those rows are skipped).
struct StoredHistory {
    std::vector<StoredRound> rounds;
    LifetimeMeters meters;
    std::vector<std::string> problems;
};

// The log of every round played on the terminal and its lifetime meters. Pages report
// what happens as it happens; each report updates the round (a `StoredRound`, one JSON
// object per row) and the meters and writes both to the table `history` of the property
// store, through the store's own worker. A page reports after the account move it belongs to, so
// the account's write always goes first. The log never stops play: a store that cannot be written
// or read is reported in the debug output and the log goes on in memory.
//
// A round still open when the application stopped reads back interrupted. Once the
// account has been restored (closeInterrupted) such a round is complete: the account
// credits a win that was waiting by its own restore rule, so a game round's win then
// counts as taken at the restore and the meters account for it.
class RoundLog {
public:
    static RoundLog& instance();
    // Drops the shared log (tests only).
    static void resetInstance();

    static constexpr const char* kTable = "history";
    static constexpr const char* kRoundPrefix = "round:";
    static constexpr const char* kMetersRow = "meters";
    // The stored rounds kept; older ones are pruned.
    static constexpr std::int64_t kKeptRounds = 1000;
    // A stored row larger or nested deeper than these is unreadable (a round holds a few
    // kilobytes, nested a few levels).
    static constexpr std::size_t kMaxRowBytes = 256 * 1024;
    static constexpr int kMaxRowNesting = 16;
    // The largest round number a stored round may carry (2^53: still exact as a JSON
    // number); a round numbered beyond it is unreadable.
    static constexpr std::int64_t kMaxSeq = std::int64_t{1} << 53;
    static constexpr const char* kCardsBonusSource = "cards_bonus";
    static constexpr const char* kGambleBonusSource = "gamble_bonus";
    static constexpr const char* kTerminalSource = "terminal";

    // The source key of a game ("52").
    static std::string gameSource(int gameId) { return std::to_string(gameId); }
    // The stored row name of round `seq`, sorting by number.
    static std::string rowName(std::int64_t seq);

    // Reads the stored log through the platform's database (once), once the property
    // store has opened it; before that the log is kept in memory only. Rounds reported
    // before the reading ends are numbered after the stored ones and written then.
    void load();
    bool isLoaded() const { return loaded_; }
    // Where the time of a round comes from when the clock is not synchronised
    // (seconds since 1970; tests give a fixed one).
    void setDeviceClock(std::function<std::int64_t()> clock) { deviceClock_ = std::move(clock); }

    // --- a round of a game: both families report through these
    // The bet of a spin has been placed; `creditsBefore` is the balance before it, in chips.
    void beginGameRound(int gameId, int lines, int betPerLine, double creditsBefore);
    // The spin's result, the symbols as the game numbers them, reel by reel.
    void addReels(int gameId, const std::vector<int>& symbols);
    // A paying line of the spin.
    void addLineWin(int gameId, StoredLine line);
    // A bonus round starts; it counts once.
    void beginBonus(int gameId, const std::string& name);
    // What a bonus step was, its result and the round's win after it; a free game counts
    // on the meters.
    enum class BonusStep { Pick, FreeGame };
    void addBonusStep(int gameId, StoredBonusStep step, BonusStep kind = BonusStep::Pick);
    // A gamble step of the game: what was chosen and shown, the win before and after.
    void addGambleStep(int gameId, StoredGambleStep step);
    // The round ends with the chips the take credited (0 for a round without a win).
    void finishGameRound(int gameId, double taken);

    // The account has been restored from its stored record with a balance of `balance`
    // chips (none: no stored record, the account started anew). Closes the rounds the
    // last run left open. The newest of them, when it is a game round and nothing was
    // reported after it, had its waiting win credited by the restore: what the balance
    // holds beyond the round's balance after its bet counts as taken then. Called once
    // per start, before any page plays; before the stored log has been read, it is
    // applied once the reading ends.
    void closeInterrupted(std::optional<double> balance);

    // --- the side pages
    // A card pick, whole: credited at once.
    void recordCardPick(int ticket, int card, int value, int multiplier, double credited);
    // The stand-alone gamble opens with `stake` chips, from `origin` (its page origin).
    void beginGambleBonus(int origin, double stake);
    // A step: the choice ("red", "spades"), the suit shown, the amount before and after,
    // and how the credits changed, in chips.
    void addGambleBonusStep(const std::string& choice, int suit, double before, double after,
                            double creditsChange);
    void finishGambleBonus(double collected);
    // Chips credited by a bonus notification (no round; the meters count them).
    void recordNotificationChips(double chips);

    // --- reading
    // The rounds in memory, oldest first (at most kKeptRounds).
    const std::deque<StoredRound>& rounds() const { return rounds_; }
    // The newest `count` rounds of `source` (every source when empty), newest first.
    std::vector<const StoredRound*> lastRounds(const std::string& source, std::size_t count) const;
    const LifetimeMeters& meters() const { return meters_; }

    // Issues the reads of a stored log on `database`; `done` gets it once they ran.
    static void readStored(KeyValueDatabase& database,
                           std::function<void(StoredHistory, std::string error)> done);
    // The stored log as text: one JSON line per round, oldest first, then the meters as
    // one JSON object.
    static std::string toJsonLines(const StoredHistory& history);

    RoundLog(const RoundLog&) = delete;
    RoundLog& operator=(const RoundLog&) = delete;
    ~RoundLog();

private:
    RoundLog();

    // The round open for `source`, or nullptr.
    StoredRound* openRound(const std::string& source);
    // Starts a round for `source`; a round still open there is left as it went.
    StoredRound& begin(const std::string& source, decltype(StoredRound::part) part);
    // Writes the round and the meters (once the stored log has been read).
    void store(const StoredRound& round);
    void storeMeters();
    void onLoaded(StoredHistory stored, const std::string& error);
    void trim();
    void applyRestore(std::optional<double> balance);
    // Chips credited or paid outside the game rounds still open (a notification, a card
    // pick, a step of the stand-alone gamble): kept with them, so the restore can tell
    // their waiting win from the rest of the balance.
    void movedBesideOpenRounds(double chips);

    std::deque<StoredRound> rounds_;
    std::map<std::string, std::int64_t> open_;  // source -> seq of its open round
    LifetimeMeters meters_;
    std::int64_t nextSeq_ = 1;
    // The newest round read from the store (0 before the reading or without one).
    std::int64_t lastStoredSeq_ = 0;
    // A restore reported before the stored log was read: whether, and its balance.
    bool restorePending_ = false;
    std::optional<double> pendingBalance_;
    bool loading_ = false;
    bool loaded_ = false;
    std::function<std::int64_t()> deviceClock_;
    std::shared_ptr<RoundLog*> alive_;
};

}  // namespace corvana
