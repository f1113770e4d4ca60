#include "shell/RoundText.h"

#include <cstdio>
#include <ctime>
#include <set>

#include "history/RoundLog.h"
#include "shell/GameRegistry.h"
#include "shell/Localization.h"
#include "shell/RecallWords.h"

namespace corvana {

namespace {

using nlohmann::json;

// A chip amount as the pages write it: whole numbers without a fraction.
std::string amount(const json& value) {
    if (!value.is_number()) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value.get<double>());
    return text;
}
std::string amount(double value) {
    return amount(json(value));
}

// "2026-12-26 03:52:10 UTC" for a time in seconds since 1970.
std::string clockText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr) return "-";
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

double numberOr(const json& object, const char* name, double fallback) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number() ? found->get<double>() : fallback;
}

int intOr(const json& object, const char* name, int fallback) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// Multiplication as players read it.
constexpr const char* kTimes = " × ";

}  // namespace

RoundText::RoundText(const GameRegistry& games, int language)
    : games_(games), language_(language), words_(RecallWords::of(language)) {}

std::string RoundText::valueText(const json& object, const char* name) const {
    const auto found = object.find(name);
    if (found == object.end()) return "-";
    if (found->is_string()) return words_.shown(found->get<std::string>());
    return amount(*found);
}

std::string RoundText::symbolName(int game, const json& symbol) const {
    const GameEntry* entry = games_.find(game);
    if (symbol.is_number_integer() && entry) {
        const int number = symbol.get<int>();
        if (number >= 0 && static_cast<std::size_t>(number) < entry->symbolNames.size()) {
            const SymbolName& name = entry->symbolNames[static_cast<std::size_t>(number)];
            switch (language_) {
                case Localization::LANGUAGE_RU:
                    return name.russian;
                case Localization::LANGUAGE_DE:
                    return name.german;
                default:
                    return name.english;
            }
        }
    }
    return std::string(words_.symbol) + " " + amount(symbol);
}

// The keys of a bonus step other than its kind and win, as "pick 2, multiplier 5".
std::string RoundText::stepDetails(const json& step) const {
    std::string text;
    for (const auto& [key, value] : step.items()) {
        if (key == "step" || key == "win" || key == "free_game") continue;
        if (!text.empty()) text += ", ";
        text += words_.shown(key) + " " +
                (value.is_array() ? value.dump() : valueText(step, key.c_str()));
    }
    return text;
}

// "Line 5: 3 × Bananas = 10"; the bonus symbol anywhere: "Scatter: 3 × Book = 20".
std::string RoundText::lineText(int game, const json& line) const {
    const int number = intOr(line, "line", -1);
    const std::string what = number == 0 ? std::string(words_.scatter)
                                         : std::string(words_.line) + " " + valueText(line, "line");
    return what + ": " + valueText(line, "length") + kTimes +
           symbolName(game, line.value("symbol", json())) + " = " + valueText(line, "win");
}

// A book game's free game on one row: "Free game 3 / 10 (x3): 75 - Line 5: 3 × Candle =
// 15; Key expanded (reels 1, 3, 5): 9 × 20 = 180". The expanded symbol's lines are stored
// one by one and written together. Rows stored without their lines show the total.
std::string RoundText::freeGameText(int game, const json& step) const {
    std::string text = std::string(words_.freeGame) + " " + valueText(step, "number") + " / " +
                       valueText(step, "of");
    const json multiplier = step.value("multiplier", json());
    if (multiplier.is_number() && multiplier.get<double>() != 1)
        text += " (x" + amount(multiplier) + ")";
    text += ": " + valueText(step, "win");
    std::string lines;
    int expandedLines = 0;
    json expanded;  // the last of them
    for (const json& line : step.value("line_wins", json::array())) {
        if (!line.is_object()) continue;
        if (line.value("expanded", false)) {
            ++expandedLines;
            expanded = line;
            continue;
        }
        lines += (lines.empty() ? "" : "; ") + lineText(game, line);
    }
    if (expandedLines > 0) {
        std::string reels;
        for (const json& at : expanded.value("positions", json::array()))
            if (at.is_number_integer())
                reels += (reels.empty() ? "" : ", ") + std::to_string(at.get<int>() / 3 + 1);
        lines += std::string(lines.empty() ? "" : "; ") +
                 symbolName(game, expanded.value("symbol", json())) + " " + words_.expanded + " (" +
                 words_.reels + " " + reels + "): " + std::to_string(expandedLines) + kTimes +
                 valueText(expanded, "win") + " = " +
                 amount(expandedLines * numberOr(expanded, "win", 0));
    }
    if (!lines.empty()) text += " - " + lines;
    return text;
}

std::string RoundText::sourceTitle(const std::string& source) const {
    if (source.empty()) return words_.allGames;
    if (source == RoundLog::kCardsBonusSource) return words_.cardPick;
    if (source == RoundLog::kGambleBonusSource) return words_.standAloneGamble;
    const GameEntry* game = games_.find(std::atoi(source.c_str()));
    if (game && game->title) return game->title;
    return std::string(words_.game) + " " + source;
}

RoundText::Page RoundText::round(const json& round) const {
    const RecallWords& w = words_;
    Page page;
    page.title = std::string(w.history) + " - " + sourceTitle(round.value("source", ""));
    std::string& summary = page.summary;
    std::string& details = page.details;
    summary = std::string(w.round) + " #" + valueText(round, "seq") + "\n" +
              clockText(round.value("time", std::int64_t{0}));
    if (round.value("clock", "") != "synchronised")
        summary += " (" + std::string(w.deviceClock) + ")";
    summary += "\n";
    if (round.value("interrupted", false)) summary += std::string(w.interrupted) + "\n";
    const std::string kind = round.value("kind", "");
    if (kind == "game") {
        const int game = intOr(round, "game", 0);
        summary += std::string(w.lines) + " " + valueText(round, "lines") + " x " + w.bet + " " +
                   valueText(round, "bet_per_line") + " = " + valueText(round, "total_bet") + "\n" +
                   w.creditsBefore + ": " + valueText(round, "credits_before") + "\n" + w.taken +
                   ": " + valueText(round, "taken");
        if (round.value("taken_at_restore", false))
            summary += " (" + std::string(w.atRestart) + ")";
        for (const json& line : round.value("line_wins", json::array()))
            if (line.is_object()) details += lineText(game, line) + "\n";
        for (const json& step : round.value("bonus", json::array()))
            details += (step.contains("number")
                            ? freeGameText(game, step)
                            : std::string(w.bonus) + " " + valueText(step, "step") + " (" +
                                  stepDetails(step) + "): " + valueText(step, "win")) +
                       "\n";
        for (const json& step : round.value("gamble", json::array()))
            details +=
                std::string(w.gamble) + ": " +
                (step.contains("dealer") ? std::string(w.dealer) + " " + valueText(step, "dealer")
                                         : valueText(step, "choice")) +
                ", " + w.card + " " + valueText(step, "card") + ": " + valueText(step, "before") +
                " -> " + valueText(step, "after") + "\n";
    } else if (kind == "cards_bonus") {
        summary += std::string(w.ticket) + ": " + valueText(round, "ticket") + "\n" + w.card + " " +
                   valueText(round, "card") + ": " + valueText(round, "value") + " x " +
                   valueText(round, "multiplier") + " = " + valueText(round, "win");
    } else if (kind == "gamble_bonus") {
        summary += std::string(w.stake) + ": " + valueText(round, "stake") + "\n" + w.collected +
                   ": " + valueText(round, "collected");
        for (const json& step : round.value("steps", json::array()))
            details += valueText(step, "choice") + " -> " + valueText(step, "card") + ": " +
                       valueText(step, "before") + " -> " + valueText(step, "after") + " (" +
                       (step.value("won", false) ? w.won : w.lost) + ")\n";
    }
    return page;
}

RoundText::Page RoundText::meters(const MeterSet& set, const std::string& source,
                                  bool nothingPlayed) const {
    const RecallWords& w = words_;
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f %%", set.returnPercent());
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
    for (const auto& [label, value] : rows) page.meters += std::string(label) + ": " + value + "\n";
    return page;
}

std::vector<int> RoundText::paidPlaces(const json& round) {
    std::set<int> places;
    for (const json& line : round.value("line_wins", json::array())) {
        if (!line.is_object()) continue;
        const json positions = line.value("positions", json::array());
        if (!positions.is_array()) continue;
        // A line pays its run from the leftmost reel; a scatter (line 0) pays where it lies.
        const std::size_t length =
            intOr(line, "line", -1) == 0
                ? positions.size()
                : static_cast<std::size_t>(std::max(0, intOr(line, "length", 0)));
        for (std::size_t i = 0; i < positions.size() && i < length; ++i)
            if (positions[i].is_number_integer() && positions[i].get<int>() >= 0 &&
                positions[i].get<int>() < 15)
                places.insert(positions[i].get<int>());
    }
    return {places.begin(), places.end()};
}

}  // namespace corvana
