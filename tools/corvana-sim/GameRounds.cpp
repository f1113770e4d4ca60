#include "GameRounds.h"

#include <array>
#include <utility>

#include "BonusSimulation.h"
#include "GameRows.h"
#include "SessionLoop.h"
#include "account/BudgetLedger.h"
#include "games/book/BookMath.h"
#include "games/book/BookProperties.h"
#include "games/nineline/NineLineMath.h"
#include "games/nineline/NineLineProperties.h"
#include "registry/GameMaths.h"

namespace corvana::sim {
namespace {

// Whether the three symbols of every reel differ and lie in 0..symbols - 1.
bool reelsDiffer(const std::array<int, 15>& slots, int symbols) {
    bool valid = true;
    for (int c = 0; c < 5; ++c) {
        const auto a = static_cast<unsigned>(slots[3 * c]);
        const auto b = static_cast<unsigned>(slots[3 * c + 1]);
        const auto d = static_cast<unsigned>(slots[3 * c + 2]);
        const auto n = static_cast<unsigned>(symbols);
        // Negative symbols wrap to large ones and fail the range test.
        valid = valid & (a < n) & (b < n) & (d < n) & (a != b) & (a != d) & (b != d);
    }
    return valid;
}

std::string slotsText(const std::array<int, 15>& slots) {
    std::string text;
    for (int s : slots) text += (text.empty() ? "" : " ") + std::to_string(s);
    return text;
}

// Base spins whose result a session checks against the engine's invariants:
// the first and every checkEvery-th after it (free games: every one). A
// broken engine breaks on many results, so a sample finds it without a
// second look at every spin.
constexpr std::int64_t checkEvery = 256;

// A nine-line game's rounds: the base spin, then its bonus round to the end.
class NineLineRound final : public GameRound {
public:
    NineLineRound(const GameEntry& row, std::unique_ptr<NineLineProperties> record, int lines,
                  int bet)
        : math_(*row.maths->nineLine()),
          bonus_(nineLineBonusPlayer(row.maths->bonus)),
          record_(std::move(record)) {
        record_->lines = lines;
        record_->betPerLine = bet;
    }

    void playSession(SessionLoop& loop) override { loop.run(*this); }

    void play(BudgetLedger& account, RoundOutcome& out) {
        out.restart();
        // The round reset, then the result drawn at once, as the page does it.
        record_->resetRound();
        const NineLineSpin spin =
            math_.getSpinResult(*record_, account.maxWin, account.denomination, account.percentage);
        if (spins_++ % checkEvery == 0 && !reelsDiffer(spin.slots, NineLineMath::symbolCount)) {
            out.violation = "a reel holds a symbol twice: " + slotsText(spin.slots);
            return;
        }
        out.forcedNull = spin.forcedNull;
        // The bonus round plays to its end before the win is taken.
        if (record_->bonus) {
            out.bonus = true;
            const BonusPlay played = bonus_(*record_, account.denomination, account.maxWin);
            if (!played.violation.empty()) {
                out.violation = played.violation;
                return;
            }
            out.bonusWin = played.win;
        }
        out.paid = record_->paid();
        record_->isTaken = true;  // the session takes every win at once
    }

private:
    const NineLineMath& math_;
    NineLineBonusPlayer bonus_;
    std::unique_ptr<NineLineProperties> record_;
    std::int64_t spins_ = 0;
};

enum class Check { Invariants, None };

// The invariants of one book result: three different symbols on every reel,
// and a null result that wins nothing. Out of line: most base spins skip it.
[[gnu::noinline]] void checkBookResult(const BookMath& math, const BookSpinResult& result,
                                       int expanding, RoundOutcome& out) {
    const BookSlots& slots = result.spin.slots;
    if (!reelsDiffer(slots, math.symbolCount())) {
        out.violation = "a reel holds a symbol twice: " + slotsText(slots);
    } else if (result.spin.source != SpinSource::Drawn &&
               math.getWin(slots, BookMath::lineCount, expanding) != 0) {
        out.violation = "a null result wins: " + slotsText(slots);
    }
}

// One draw of a book game's engine into the record, with its invariants
// checked when `check` asks for it. Inline: every base spin takes it.
inline BookSpinResult drawChecked(const BookMath& math, BookProperties& record,
                                  const BudgetLedger& account, RoundOutcome& out, Check check) {
    const int expanding = check == Check::Invariants ? record.expandingSymbol() : -1;
    const BookSpinResult result =
        math.getSpinResult(record, account.maxWin, account.denomination, account.percentage);
    out.budgetNulls += result.spin.source == SpinSource::BudgetNull;
    if (check == Check::Invariants) [[unlikely]]
        checkBookResult(math, result, expanding, out);
    return result;
}

// A book game's rounds on a real record: the base spin, then every free game
// it awards, retriggers included, before the win is taken.
class BookGameRound final : public GameRound {
public:
    BookGameRound(const GameEntry& row, std::unique_ptr<BookProperties> record, int lines, int bet)
        : math_(*row.maths->book()), record_(std::move(record)) {
        record_->lines = lines;
        record_->betPerLine = bet;
    }

    void playSession(SessionLoop& loop) override { loop.run(*this); }

    void play(BudgetLedger& account, RoundOutcome& out) {
        out.restart();
        BookProperties& record = *record_;
        record.isTaken = false;
        record.gamble = 0;
        const Check check = spins_++ % checkEvery == 0 ? Check::Invariants : Check::None;
        const BookSpinResult spin = drawChecked(math_, record, account, out, check);
        if (!out.violation.empty()) return;
        out.forcedNull = spin.spin.source == SpinSource::ForcedNull;
        const int base = record.paid();
        if (record.freeGames > 0) playBookFreeGames(math_, record, account, out);
        out.paid = record.paid();
        out.bonusWin = out.paid - base;
        record.isTaken = true;  // the session takes every win at once
    }

private:
    const BookMath& math_;
    std::unique_ptr<BookProperties> record_;
    std::int64_t spins_ = 0;
};

}  // namespace

void playBookFreeGames(const BookMath& math, BookProperties& record, const BudgetLedger& account,
                       RoundOutcome& out, const BookDrawSeen& onDraw) {
    out.bonus = true;
    while (record.freeGame < record.freeGames && out.violation.empty()) {
        ++record.freeGame;
        const BookSpinResult free = drawChecked(math, record, account, out, Check::Invariants);
        if (onDraw) onDraw(free);
        ++out.freeGames;
        out.retriggers += free.awarded > 0;
        if (!BudgetLedger::fits(record.paid(), account.denomination, account.maxWin))
            out.violation = "the bonus total " + std::to_string(record.paid()) +
                            " is over the budget of " + std::to_string(account.maxWin);
    }
    record.freeGame = 0;
    record.freeGames = 0;
    record.setExpandingSymbol(-1);
}

std::unique_ptr<GameRound> makeGameRound(const GameEntry& row, int lines, int bet) {
    // The record the registry makes for the game, of the family its engine serves.
    std::unique_ptr<GameRecord> record = row.createRecord({});
    if (row.maths->nineLine()) {
        if (dynamic_cast<NineLineProperties*>(record.get())) {
            return std::make_unique<NineLineRound>(
                row,
                std::unique_ptr<NineLineProperties>(
                    static_cast<NineLineProperties*>(record.release())),
                lines, bet);
        }
    } else if (row.maths->book()) {
        if (dynamic_cast<BookProperties*>(record.get())) {
            return std::make_unique<BookGameRound>(
                row,
                std::unique_ptr<BookProperties>(static_cast<BookProperties*>(record.release())),
                lines, bet);
        }
    }
    return nullptr;
}

}  // namespace corvana::sim
