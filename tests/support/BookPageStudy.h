#pragma once

// A player who plays a book game's real page on the manual loop for many spins, at
// nine lines and one chip a line, taking every win and playing every free game through,
// counted into the sums corvana-sim counts for the same game, so both give the same
// figures from the same code.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "account/Terminal.h"
#include "corvana-sim/Report.h"
#include "corvana-sim/Simulation.h"
#include "games/book/BookGame.h"
#include "platform/ManualEventLoop.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/PageLoader.h"

namespace corvana::study {

// What the page study counts beyond corvana-sim's sums: how the page presented the free
// games against what the engine added to the round.
struct PageCounts {
    sim::SessionStats stats;
    // Free games whose win in the page's own presentation differs from what their draw
    // added to the round's win.
    std::int64_t shownMismatches = 0;
    // Rounds whose credits taken differ from the round's win in the record.
    std::int64_t takenMismatches = 0;
    // Per free game: its win in total bets, summed and squared.
    double sumFreeGameReturn = 0;
    double sumFreeGameReturnSquared = 0;
    // Empty unless the page stopped playing (it left, or waited where no press helps).
    std::string error;
};

// The stake corvana-sim plays by default, which the study plays too.
inline constexpr int kStudyLines = 9;
inline constexpr int kStudyBet = 1;

// Opens game `gameId` on `host` and plays `spins` base spins from a budget of `budget`
// account units. Credits are topped up before a spin when they run low; the budget moves
// only as the bets and takes move it, as in corvana-sim's session.
inline PageCounts playBookPage(GameClient& host, ManualEventLoop& loop, int gameId, int spins,
                               double budget) {
    PageCounts counts;
    sim::SessionStats& s = counts.stats;
    constexpr int kStart = 7;
    constexpr int kNextBet = 8;
    constexpr int kNineLines = 6;
    constexpr int kStepMs = 100;
    constexpr std::int32_t kTopUp = 100'000'000;
    Terminal& terminal = host.terminal();
    terminal.setCredits(kTopUp);
    terminal.maxWin = budget;
    host.initGame(gameId);
    loop.runPending();
    auto* page = dynamic_cast<BookGame*>(host.pageLoader().current_mc());
    if (page == nullptr) {
        counts.error = "game " + std::to_string(gameId) + " opened no book page";
        return counts;
    }
    InputInterface& input = host.inputInterface();
    BookProperties& record = page->record();
    input.ctrlInput(kNineLines);
    for (int i = 0; i < 40 && record.betPerLine != kStudyBet; ++i) input.ctrlInput(kNextBet);
    if (record.lines != kStudyLines || record.betPerLine != kStudyBet) {
        counts.error = "the page did not take 9 lines at 1 a line";
        return counts;
    }
    const double stake = kStudyLines * kStudyBet;
    const int denomination = terminal.denomination;

    // The round under way: credits after its bet, its win before the free games, the
    // record's win when last looked at, and the free game last seen with what its draw
    // added.
    std::int64_t creditsAfterBet = 0;
    int triggerPaid = 0;
    bool bonus = false;
    int paidSeen = 0;
    int freeGameSeen = 0;
    int freeGameWin = 0;
    // The free game seen last is over once the next one starts or the round waits: its
    // result has been shown by then.
    auto closeFreeGame = [&] {
        if (freeGameSeen == 0) return;
        if (page->totalWin() != freeGameWin) ++counts.shownMismatches;
        const double r = freeGameWin / stake;
        counts.sumFreeGameReturn += r;
        counts.sumFreeGameReturnSquared += r * r;
        freeGameSeen = 0;
    };
    // A free game's draw adds its win to the record at once; at most one starts between
    // two looks (each lasts far longer than a step).
    auto watchFreeGame = [&] {
        if (record.freeGame != freeGameSeen && record.freeGame != 0) {
            closeFreeGame();
            freeGameSeen = record.freeGame;
            freeGameWin = record.paid() - paidSeen;
            ++s.freeGames;
        }
        paidSeen = record.paid();
    };

    int played = 0;
    // A round's free games last minutes at most; far longer means the page hangs.
    constexpr int kBusyLimitMs = 60 * 60 * 1000;
    int busyMs = 0;
    while (counts.error.empty()) {
        if (host.pageLoader().current_mc() != page) {
            counts.error = "the page was left";
            break;
        }
        const int status = page->gameStatus();
        if (status == GameRound::busyStatus) {
            loop.advance(kStepMs);
            watchFreeGame();
            busyMs += kStepMs;
            if (busyMs > kBusyLimitMs) counts.error = "the page stayed busy for an hour";
            continue;
        }
        busyMs = 0;
        if (status == BookGame::kWaitForFreeGames) {
            if (record.freeGame == 0) {
                bonus = true;
                triggerPaid = record.paid();
            } else {
                ++s.retriggers;
            }
            input.ctrlInput(kStart);
            watchFreeGame();
            continue;
        }
        if (status == BookGame::kWaitForTake) {
            closeFreeGame();
            const std::int64_t win = record.paid();
            const std::int64_t before = terminal.credits();
            input.ctrlInput(kStart);
            if (terminal.credits() - before != win * denomination) ++counts.takenMismatches;
            continue;
        }
        if (status != BookGame::kWaitForSpin) {
            counts.error = "the page waits in status " + std::to_string(status);
            break;
        }
        // Waiting for a spin: the round before it is over.
        if (played > 0) {
            closeFreeGame();
            const double won =
                static_cast<double>(terminal.credits() - creditsAfterBet) / denomination;
            ++s.spins;
            s.totalBet += stake;
            s.totalWin += won;
            s.hits += won > 0;
            s.sumReturn += won / stake;
            s.sumReturnSquared += (won / stake) * (won / stake);
            if (bonus) {
                const double b = (won - triggerPaid) / stake;
                ++s.bonusSpins;
                s.bonusWin += won - triggerPaid;
                s.sumBonusReturn += b;
                s.sumBonusReturnSquared += b * b;
            }
            s.largestWin = std::max(s.largestWin, static_cast<std::int64_t>(won));
        }
        if (played == spins) break;
        if (terminal.credits() < kTopUp / 2) terminal.setCredits(kTopUp);
        bonus = false;
        triggerPaid = 0;
        const std::int64_t before = terminal.credits();
        input.ctrlInput(kStart);
        creditsAfterBet = terminal.credits();
        if (before - creditsAfterBet != static_cast<std::int64_t>(stake) * denomination) {
            counts.error = "the spin did not take its bet";
            break;
        }
        paidSeen = record.paid();
        ++played;
    }
    return counts;
}

// corvana-sim's engine run of `sessions` sessions of `spins` spins each at the study's
// stake, one after another on this thread. Each session starts from a fresh account as
// the page's does: the budget wanders with the bets and wins, so sessions of the page's
// length bind it as often as the page's did, where one long session would drift away.
inline sim::RunReport engineSessions(int gameId, int spins, int sessions, double budget,
                                     std::uint64_t seed) {
    sim::RunOptions options;
    options.game = gameId;
    options.spins = spins;
    options.lines = kStudyLines;
    options.bet = kStudyBet;
    options.seed = seed;
    options.budget = budget;
    sim::RunReport report;
    report.game = gameId;
    report.lines = options.lines;
    report.bet = options.bet;
    report.budget = options.budget;
    for (int stream = 0; stream < sessions; ++stream) {
        sim::SessionRecord session;
        report.total.add(sim::playSession(options, stream, spins, session));
        report.sessions.push_back(session);
    }
    return report;
}

// One figure as the page gave it and as corvana-sim gave it, with how far apart they
// are in standard errors of their difference.
struct FigurePair {
    std::string name;
    double page = 0;
    double engine = 0;
    double standardError = 0;
    double sigmas() const {
        return standardError > 0 ? std::abs(page - engine) / standardError : 0;
    }
};

// The free-game figures of a page study against a corvana-sim run of the same game and
// stake: free-game frequency, average free-game win in total bets, the win of a free
// game in total bets, and the return. Each standard error combines both runs'; where
// corvana-sim keeps no spread (a single free game's win), the page's spread stands in.
inline std::vector<FigurePair> compareFigures(const PageCounts& page, const sim::RunReport& run) {
    auto meanAndError = [](double n, double sum, double sumSquared) {
        const double mean = n > 0 ? sum / n : 0;
        const double variance = n > 1 ? std::max(0.0, (sumSquared - n * mean * mean) / (n - 1)) : 0;
        return std::pair{mean, n > 0 ? std::sqrt(variance / n) : 0.0};
    };
    const sim::SessionStats& p = page.stats;
    const sim::SessionStats& e = run.total;
    const sim::Figures engine = sim::figures(run);
    const double stake = static_cast<double>(run.lines) * run.bet;
    std::vector<FigurePair> pairs;

    const double n = static_cast<double>(p.spins);
    const double frequency = n > 0 ? static_cast<double>(p.bonusSpins) / n : 0;
    const double q = engine.bonusFrequency.value;
    pairs.push_back({"free-game frequency", frequency, q,
                     std::sqrt(q * (1 - q) / std::max(1.0, n) +
                               q * (1 - q) / std::max(1.0, static_cast<double>(e.spins)))});

    // The engine's standard errors come from the spread between its sessions.
    auto engineError = [](const sim::Estimate& x) { return x.standardError; };
    const auto [bonus, bonusError] =
        meanAndError(static_cast<double>(p.bonusSpins), p.sumBonusReturn, p.sumBonusReturnSquared);
    pairs.push_back({"average free-game win (total bets)", bonus, engine.bonusAverage.value,
                     std::hypot(bonusError, engineError(engine.bonusAverage))});

    const double games = static_cast<double>(p.freeGames);
    const auto [perGame, perGameError] =
        meanAndError(games, page.sumFreeGameReturn, page.sumFreeGameReturnSquared);
    const double engineGames = static_cast<double>(e.freeGames);
    const double enginePerGame = engineGames > 0 ? e.bonusWin / stake / engineGames : 0;
    pairs.push_back({"win of a free game (total bets)", perGame, enginePerGame,
                     perGameError * std::sqrt(1 + games / std::max(1.0, engineGames))});

    const auto [ret, retError] = meanAndError(n, p.sumReturn, p.sumReturnSquared);
    pairs.push_back(
        {"return", ret, engine.rtp.value, std::hypot(retError, engineError(engine.rtp))});
    return pairs;
}

// The pairs as a table: page, engine, standard error, distance.
inline std::string formatPairs(int gameId, const PageCounts& page, const sim::RunReport& run,
                               const std::vector<FigurePair>& pairs) {
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line,
                  "game %d: page %lld spins (%lld free games, %lld bonuses), corvana-sim %lld "
                  "spins\n",
                  gameId, static_cast<long long>(page.stats.spins),
                  static_cast<long long>(page.stats.freeGames),
                  static_cast<long long>(page.stats.bonusSpins),
                  static_cast<long long>(run.total.spins));
    text += line;
    std::snprintf(line, sizeof line, "  %-36s %12s %12s %10s %7s\n", "figure", "page",
                  "corvana-sim", "std error", "sigmas");
    text += line;
    for (const FigurePair& f : pairs) {
        std::snprintf(line, sizeof line, "  %-36s %12.5f %12.5f %10.5f %7.2f\n", f.name.c_str(),
                      f.page, f.engine, f.standardError, f.sigmas());
        text += line;
    }
    return text;
}

}  // namespace corvana::study
