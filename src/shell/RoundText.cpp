/*
 * Turns stored rounds and lifetime meters into the text pages of the recall screen, in the
 * language given at construction. For a round, the summary gets the heading facts and then the
 * stored part decides the rest: a game, a card pick or a stand-alone gamble. The line, bonus and
 * gamble helpers each write one row of the details. Figures are printed as stored, apart from the
 * expanded symbol's product, which is worked out here. Separately, paidPlaces collects the reel
 * places that paid, for use without any text.
 */
#include "shell/RoundText.h"

#include <cstdio>
#include <ctime>
#include <set>
#include <type_traits>

#include "account/Common.h"
#include "history/RoundLog.h"
#include "shell/GameRegistry.h"
#include "shell/Localization.h"
#include "shell/RecallWords.h"

namespace corvana {

namespace {

// A chip amount as the pages write it: whole numbers without a fraction.
std::string amount(double value) {
    return Common::chipsText(value);
}
// A value that was not stored shows as a dash, which keeps it apart from a real 0.
std::string amount(const std::optional<double>& value) {
    return value ? amount(*value) : "-";
}

// "2026-12-26 03:52:10 UTC" for a time in seconds since 1970.
std::string clockText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // gmtime_r fails when the year does not fit its field; the row then shows a dash instead of a
    // made-up date.
    if (gmtime_r(&t, &utc) == nullptr) return "-";
    // A four-digit year needs 24 bytes with the terminator. The spare room matters because
    // strftime leaves the buffer's contents unspecified when the text does not fit.
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// "[3,0,7]".
std::string listText(const std::vector<int>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i > 0 ? "," : "") + std::to_string(values[i]);
    return text + "]";
}

// Multiplication as players read it.
constexpr const char* kTimes = " × ";

}  // namespace

// The language is kept beside its words because symbol names come from the registry in three forms
// and are chosen by it on each call.
RoundText::RoundText(const GameRegistry& games, int language)
    : games_(games), language_(language), words_(RecallWords::of(language)) {}

// Falls back to the word for a symbol and its number when the game is not registered or the index
// is outside its list, so a stored round can still be shown.
std::string RoundText::symbolName(int game, int symbol) const {
    const GameEntry* entry = games_.find(game);
    if (entry && symbol >= 0 && static_cast<std::size_t>(symbol) < entry->symbolNames.size()) {
        const SymbolName& name = entry->symbolNames[static_cast<std::size_t>(symbol)];
        return Localization::inLanguage(language_, name.english, name.russian, name.german);
    }
    return std::string(words_.symbol) + " " + std::to_string(symbol);
}

// "Line 5: 3 × Bananas = 10"; the bonus symbol anywhere: "Scatter: 3 × Book = 20".
std::string RoundText::lineText(int game, const StoredLine& line) const {
    // Line number 0 marks a scatter win, which has no line to name.
    const std::string what = line.line == 0
                                 ? std::string(words_.scatter)
                                 : std::string(words_.line) + " " + std::to_string(line.line);
    return what + ": " + std::to_string(line.length) + kTimes + symbolName(game, line.symbol) +
           " = " + amount(line.win);
}

// A book game's free game on one row: "Free game 3 / 10 (x3): 75 - Line 5: 3 × Candle =
// 15; Key expanded (reels 1, 3, 5): 9 × 20 = 180". The expanded symbol's lines are stored
// one by one and written together. Rows stored without their lines show the total.
std::string RoundText::freeGameText(int game, const FreeGameStep& step, int win) const {
    const RecallWords& w = words_;
    std::string text =
        std::string(w.freeGame) + " " + amount(step.number) + " / " + amount(step.of);
    // A factor of 1 changes nothing and is left out.
    if (step.multiplier != 1) text += " (x" + amount(step.multiplier) + ")";
    text += ": " + amount(win);
    std::string lines;
    int expandedLines = 0;
    // Points into step.lineWins, which stays unchanged while the pointer is in use.
    const StoredLine* expanded = nullptr;  // the last of them
    for (const StoredLine& line : step.lineWins) {
        // Expanded lines are counted and held back, so they follow the ordinary lines wherever
        // they were stored. Only the last one's symbol, places and win are printed, so the joined
        // text relies on all of them agreeing in these.
        if (line.expanded) {
            ++expandedLines;
            expanded = &line;
            continue;
        }
        lines += (lines.empty() ? "" : "; ") + lineText(game, line);
    }
    if (expanded) {
        std::string reels;
        // Places count down each reel in threes, so 0, 7 and 14 lie on reels 1, 3 and 5. Negative
        // entries are skipped. Repeats are not dropped: 6 and 7 together would print reel 3 twice,
        // so the line should hold one place per reel.
        for (int at : expanded->positions)
            if (at >= 0) reels += (reels.empty() ? "" : ", ") + std::to_string(at / 3 + 1);
        lines += std::string(lines.empty() ? "" : "; ") + w.expandedBefore +
                 symbolName(game, expanded->symbol) + w.expandedAfter + " (" + w.reels + " " +
                 reels + "): " + std::to_string(expandedLines) + kTimes + amount(expanded->win) +
                 " = " + amount(expandedLines * expanded->win);
    }
    if (!lines.empty()) text += " - " + lines;
    return text;
}

std::string RoundText::bonusStepText(int game, const StoredBonusStep& step) const {
    const RecallWords& w = words_;
    // Free games have a layout of their own and leave here; the spin and the pick share the
    // closing line, which needs a name and details from one of the branches.
    if (const auto* freeGame = std::get_if<FreeGameStep>(&step.what))
        return freeGameText(game, *freeGame, step.win);
    std::string name;
    std::string details;
    if (const auto* spin = std::get_if<BonusSpin>(&step.what)) {
        name = "bonus_spin";
        details = w.shown("matches") + " " + amount(spin->matches) + ", " + w.shown("stops") + " " +
                  listText(spin->stops) + ", " + w.shown("target") + " " + amount(spin->target) +
                  ", " + w.shown("total_bets") + " " + amount(spin->totalBets);
    } else if (const auto* pick = std::get_if<BonusPick>(&step.what)) {
        // A pick carries the name of its step, while a spin has a fixed one; both pass through
        // shown, which returns a word it does not know as stored.
        name = pick->step;
        details = w.shown("multiplier") + " " + amount(pick->multiplier) + ", " + w.shown("pick") +
                  " " + amount(pick->pick);
    }
    return std::string(w.bonus) + " " + w.shown(name) + " (" + details + "): " + amount(step.win);
}

// Writes either kind of gamble as one row. The row brings its own line break, unlike those of
// lineText and bonusStepText, where the caller adds it.
std::string RoundText::gambleStepText(const StoredGambleStep& step) const {
    const RecallWords& w = words_;
    const auto* dealer = std::get_if<DealerPick>(&step.what);
    // Read only when dealer is null, so a step has to hold one of these two kinds.
    const auto* colour = std::get_if<ColourGuess>(&step.what);
    return std::string(w.gamble) + ": " +
           (dealer ? std::string(w.dealer) + " " + amount(dealer->dealer)
                   : w.shown(colour->choice)) +
           ", " + w.card + " " + amount(dealer ? dealer->card : colour->card) + ": " +
           amount(step.before) + " -> " + amount(step.after) + "\n";
}

std::string RoundText::sourceTitle(const std::string& source) const {
    if (source.empty()) return words_.allGames;
    // The two named sources are compared before the number is read, since atoi gives 0 for text
    // that is not a number.
    if (source == RoundLog::kCardsBonusSource) return words_.cardPick;
    if (source == RoundLog::kGambleBonusSource) return words_.standAloneGamble;
    const GameEntry* game = games_.find(std::atoi(source.c_str()));
    if (game && game->title) return game->title;
    // Reached for an unregistered id or a game without a title; the stored source text itself is
    // shown.
    return std::string(words_.game) + " " + source;
}

RoundText::Page RoundText::round(const StoredRound& round) const {
    const RecallWords& w = words_;
    Page page;
    page.title = std::string(w.history) + " - " + sourceTitle(round.source);
    // References into the page, so whatever is appended below is already part of the returned
    // value.
    std::string& summary = page.summary;
    std::string& details = page.details;
    summary =
        std::string(w.round) + " #" + std::to_string(round.seq) + "\n" + clockText(round.time);
    // Any clock state other than Synchronised is marked, so the reader knows the time came from
    // the device.
    if (round.clock != StoredRound::Clock::Synchronised)
        summary += " (" + std::string(w.deviceClock) + ")";
    summary += "\n";
    if (round.interrupted) summary += std::string(w.interrupted) + "\n";
    if (const auto* game = std::get_if<GameRoundPart>(&round.part)) {
        // The product is not computed here: 9 x 5 = 45 prints three stored values, so the row
        // shows what was charged with the round.
        summary += std::string(w.lines) + " " + amount(game->lines) + " x " + w.bet + " " +
                   amount(game->betPerLine) + " = " + amount(game->totalBet) + "\n" +
                   w.creditsBefore + ": " + amount(game->creditsBefore) + "\n" + w.taken + ": " +
                   amount(game->taken);
        if (game->takenAtRestore) summary += " (" + std::string(w.atRestart) + ")";
        // Rows follow the course of play: line wins, then bonus steps, then gambles on the win.
        for (const StoredLine& line : game->lineWins) details += lineText(game->game, line) + "\n";
        for (const StoredBonusStep& step : game->bonus)
            details += bonusStepText(game->game, step) + "\n";
        for (const StoredGambleStep& step : game->gamble) details += gambleStepText(step);
    } else if (const auto* pick = std::get_if<CardPickPart>(&round.part)) {
        // A card pick fits in the summary, so its details stay empty.
        summary += std::string(w.ticket) + ": " + w.shown(pick->ticket) + "\n" + w.card + " " +
                   amount(pick->card) + ": " + amount(pick->value) + " x " +
                   amount(pick->multiplier) + " = " + amount(pick->win);
    } else if (const auto* gamble = std::get_if<GambleBonusPart>(&round.part)) {
        summary += std::string(w.stake) + ": " + amount(gamble->stake) + "\n" + w.collected + ": " +
                   amount(gamble->collected);
        // One row per step with the choice, the card, the amount before and after, and the
        // outcome; without steps the details stay empty.
        for (const GambleBonusStep& step : gamble->steps)
            details += w.shown(step.choice) + " -> " + w.shown(step.card) + ": " +
                       amount(step.before) + " -> " + amount(step.after) + " (" +
                       (step.won ? w.won : w.lost) + ")\n";
    }
    return page;
}

RoundText::Page RoundText::meters(const MeterSet& set, const std::string& source,
                                  bool nothingPlayed) const {
    const RecallWords& w = words_;
    char percent[32];
    // A return of 95.5 gives "95.50 %"; snprintf cuts anything longer than the buffer instead of
    // writing past it.
    std::snprintf(percent, sizeof percent, "%.2f %%", set.returnPercent());
    // The array's order is the order on the screen. The card pick row holds two figures, so 4 wins
    // worth 250 chips read "4 (250)".
    const std::pair<const char*, std::string> rows[] = {
        {w.rounds, std::to_string(set.rounds)},
        {w.totalBet, amount(set.totalBet)},
        {w.totalWon, amount(set.totalWon)},
        {w.freeGames, std::to_string(set.freeGames)},
        {w.bonusRounds, std::to_string(set.bonusRounds)},
        {w.gamblesWon, std::to_string(set.gambleWon)},
        {w.gamblesLost, std::to_string(set.gambleLost)},
        {w.cardPickWins, std::to_string(set.cardPickWins) + " (" + amount(set.cardPickChips) + ")"},
        {w.largestWin, amount(set.largestWin)},
        {w.returnSoFar, percent},
    };
    Page page;
    page.title = std::string(w.meters) + " - " + sourceTitle(source);
    // Nothing played here yet: the meters page says so as well.
    if (nothingPlayed) page.meters = std::string(w.noRounds) + "\n\n";
    // Appended, so the rows follow the notice for an empty history when there is one.
    for (const auto& [label, value] : rows) page.meters += std::string(label) + ": " + value + "\n";
    return page;
}

std::vector<int> RoundText::paidPlaces(const GameRoundPart& round) {
    // The set merges places shared by several lines and leaves the result in ascending order.
    std::set<int> places;
    for (const StoredLine& line : round.lineWins) {
        // A line pays its run; a scatter (line 0) pays where it lies.
        const std::size_t length = line.line == 0
                                       ? line.positions.size()
                                       : static_cast<std::size_t>(std::max(0, line.length));
        // A line of length 3 with five places gives its first three; a scatter gives all it has. A
        // negative length was raised to 0 above, because the cast would make it huge and mark the
        // whole line. Only 0 to 14, the places of five reels with three rows, are let through.
        for (std::size_t i = 0; i < line.positions.size() && i < length; ++i)
            if (line.positions[i] >= 0 && line.positions[i] < 15) places.insert(line.positions[i]);
    }
    return {places.begin(), places.end()};
}

}  // namespace corvana
