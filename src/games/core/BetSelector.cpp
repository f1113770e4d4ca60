/*
 * Picks lines and bets per line from a table of bet steps, asking the account whether each stake
 * can be paid. The choosing calls write into the caller's own variables and play the sound, while
 * the others only compute a value.
 */
#include "games/core/BetSelector.h"

#include "account/BudgetLedger.h"
#include "account/Common.h"
#include "shell/SoundManager.h"

namespace corvana {

BetSelector::BetSelector(std::span<const int> bets, StartBet startBet)
    : bets_(bets), startBet_(startBet) {}

bool BetSelector::chooseLines(int& playedLines, int lines, int betPerLine,
                              const BudgetLedger& account, const std::string& sound) {
    // A refused choice returns before anything changes, leaving the lines and the running sounds
    // as they were.
    if (!linesFit(lines, betPerLine, account)) return false;
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound(sound);
    playedLines = lines;
    return true;
}

void BetSelector::chooseBet(int& betPerLine, int bet, const std::string& sound) {
    SoundManager::removeAllSounds();
    SoundManager::initSimpleSound(sound);
    betPerLine = bet;
}

int BetSelector::smallest() const {
    return bets_.empty() ? 1 : bets_.front();
}

int BetSelector::largest() const {
    // Taking the last entry as the largest relies on a table in ascending order; an empty table
    // gives 1.
    return bets_.empty() ? 1 : bets_.back();
}

int BetSelector::initialBet(const BudgetLedger& account, int lines) const {
    // The cast keeps the fraction: 250 credits at a denomination of 100 give 2.5.
    return startBet_(static_cast<double>(account.credits()) / account.denomination, lines);
}

bool BetSelector::paid(int position, int lines, const BudgetLedger& account) const {
    return account.canPay(static_cast<double>(bets_[position]) * lines);
}

int BetSelector::nextBet(int current, int lines, const BudgetLedger& account) const {
    const int last = static_cast<int>(bets_.size()) - 1;
    if (last < 0) return smallest();
    // Searched from the second step: the first step, or a bet not in the table, is 0.
    int p = 0;
    for (int i = 1; i <= last; ++i)
        if (bets_[i] == current) {
            p = i;
            break;
        }
    // With steps 1, 2 and 5, a bet of 2 goes to 5 if that can be paid. From 5, or when the next
    // step costs too much, it wraps to 1 without asking the account.
    return p < last && paid(p + 1, lines, account) ? bets_[p + 1] : bets_[0];
}

int BetSelector::maximumBet(int lines, const BudgetLedger& account) const {
    const int last = static_cast<int>(bets_.size()) - 1;
    if (last < 0) return smallest();
    int p = 0;
    while (p < last && paid(p + 1, lines, account)) ++p;
    return bets_[p];
}

bool BetSelector::linesFit(int lines, int betPerLine, const BudgetLedger& account) {
    return account.canPay(static_cast<double>(betPerLine) * lines);
}

}  // namespace corvana
