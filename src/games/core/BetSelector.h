#pragma once

#include <span>
#include <string>

namespace corvana {

class BudgetLedger;

// Bet and line choices over one family's table of bet steps (rising order): the bet to
// open a game with, the next bet, the maximum bet, and whether a number of lines can be
// played, each measured against the account's balance.
class BetSelector {
public:
    // The family's starting bet for a balance in chips and a line count
    // (Common::initKorvelBet, Common::initBrenlowBet).
    using StartBet = int (*)(double chips, int lines);

    BetSelector(std::span<const int> bets, StartBet startBet);

    // The family's starting bet for the account's balance in chips: the largest step that
    // leaves enough for twenty spins at `lines`, else the smallest.
    int initialBet(const BudgetLedger& account, int lines) const;
    // The step after `current` when its total bet at `lines` is paid by the balance;
    // otherwise (also from the last step, or from a bet not in the table) the smallest.
    int nextBet(int current, int lines, const BudgetLedger& account) const;
    // The largest step whose total bet at `lines` the balance pays, advancing from the
    // smallest while the next one is paid; the smallest even when it is not.
    int maximumBet(int lines, const BudgetLedger& account) const;
    // Whether the balance pays `lines` lines at `betPerLine`.
    static bool linesFit(int lines, int betPerLine, const BudgetLedger& account);

    // A player's choice of lines, as both families take it: played (`playedLines` set) only
    // when the balance pays them at `betPerLine`, with every sound stopped for the choice's
    // `sound`. Returns whether it was played; the page then shows its lines and bets.
    static bool chooseLines(int& playedLines, int lines, int betPerLine,
                            const BudgetLedger& account, const std::string& sound);
    // A player's choice of bet per line: set, with every sound stopped for `sound`.
    static void chooseBet(int& betPerLine, int bet, const std::string& sound);

    std::span<const int> bets() const { return bets_; }
    int smallest() const;
    int largest() const;

private:
    bool paid(int position, int lines, const BudgetLedger& account) const;

    std::span<const int> bets_;
    StartBet startBet_;
};

}  // namespace corvana
