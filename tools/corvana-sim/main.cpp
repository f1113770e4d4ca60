// corvana-sim: evaluates lines and results of the five games, plays long
// sessions through the game engines to measure their return, merges the
// reports of runs spread over many machines, and computes par sheets.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameRows.h"
#include "ParSheet.h"
#include "RandomStream.h"
#include "Report.h"
#include "Simulation.h"
#include "games/book/BookMath.h"
#include "games/nineline/NineLineMath.h"

namespace {

using corvana::BookMath;
using corvana::NineLineMath;

constexpr const char* kUsage =
    "usage:\n"
    "  corvana-sim line GAME S0 S1 S2 S3 S4\n"
    "      the win of one line in bets per line: {\"win\":W,\"symbol\":S,\"length\":N}\n"
    "  corvana-sim win GAME LINES S0 ... S14 [--expanding E]\n"
    "      the win of a reel result (entry 3 x reel + row) over LINES played lines, in bets\n"
    "      per line: {\"win\":W,\"lines\":[w1,...],\"bonus\":B}; the book games add the\n"
    "      \"scatter\" and, for a game with an expanding symbol, with E, the \"expansion\"\n"
    "  corvana-sim run GAME [--spins N] [--lines L] [--bet B] [--budget X] [--seed S]\n"
    "                       [--threads T] [--shard K/N] [--json]\n"
    "      plays N spins per thread (default 1000000), L lines 1..9 (9), bet B per line (1),\n"
    "      starting budget X in account units (20000), seed S (1), T sessions side by side (1);\n"
    "      --shard K/N plays the K-th of N disjoint random streams of the seed\n"
    "  corvana-sim merge FILE... [--json]\n"
    "      adds up the --json reports of runs of the same game, stake and budget; a stream\n"
    "      given twice is refused\n"
    "  corvana-sim par GAME [--lines L] [--bet B] [--json]\n"
    "      the game's figures from its tables, for a budget that never binds\n"
    "  corvana-sim rng [--pooled] [--seed S] [--words N]\n"
    "      the uniform draws as raw 32-bit little-endian words, floor(u x 2^32), for test\n"
    "      batteries (dieharder -g 200): direct draws, or pooled with --pooled; the terminal's\n"
    "      ChaCha20 generator, or the seeded Xoshiro256 with --seed; endless unless --words N\n";

// The usage with the games the registry holds.
std::string usageText() {
    return std::string(kUsage) + "GAME is one of " + corvana::sim::knownGames() + ".\n";
}

int usage(const std::string& problem) {
    std::cerr << "corvana-sim: " << problem << "\n" << usageText();
    return 2;
}

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> parseInRange(std::string_view text, long long min, long long max) {
    const auto value = parseNumber<long long>(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return static_cast<int>(*value);
}

// The registry row of the game named by `text`; nullptr for an id without one.
const corvana::GameEntry* parseGame(std::string_view text) {
    const auto id = parseNumber<int>(text);
    return id ? corvana::sim::gameRow(*id) : nullptr;
}

int unknownGame(std::string_view text) {
    return usage(corvana::sim::unknownGame(std::string(text)));
}

// Reads `count` symbols of the row's game from args[from..].
std::optional<std::vector<int>> parseSymbols(const std::vector<std::string_view>& args,
                                             std::size_t from, int count,
                                             const corvana::GameEntry& game, std::string& problem) {
    std::vector<int> symbols;
    const int last = corvana::sim::symbolCount(game) - 1;
    for (int i = 0; i < count; ++i) {
        const auto s = parseInRange(args[from + i], 0, last);
        if (!s) {
            problem =
                "not a symbol 0.." + std::to_string(last) + ": " + std::string(args[from + i]);
            return std::nullopt;
        }
        symbols.push_back(*s);
    }
    return symbols;
}

int lineCommand(const std::vector<std::string_view>& args) {
    if (args.size() != 7) return usage("line takes a game and five symbols");
    const auto game = parseGame(args[1]);
    if (!game) return unknownGame(args[1]);
    std::string problem;
    const auto symbols = parseSymbols(args, 2, 5, *game, problem);
    if (!symbols) return usage(problem);
    std::array<int, 5> line{};
    std::copy(symbols->begin(), symbols->end(), line.begin());
    corvana::LineWin win;
    if (const BookMath* book = game->maths->book) {
        win = book->getLineWin(line);
    } else {
        win = game->maths->nineLine->getLineWin(line);
    }
    nlohmann::ordered_json j;
    j["win"] = win.win;
    j["symbol"] = win.symbol;
    j["length"] = win.length;
    std::cout << j.dump() << "\n";
    return 0;
}

int winCommand(const std::vector<std::string_view>& args) {
    if (args.size() != 18 && args.size() != 20)
        return usage("win takes a game, a line count and fifteen symbols");
    const auto game = parseGame(args[1]);
    if (!game) return unknownGame(args[1]);
    const auto lines = parseInRange(args[2], 1, NineLineMath::lineCount);
    if (!lines) return usage("not a line count 1..9: " + std::string(args[2]));
    std::string problem;
    const auto symbols = parseSymbols(args, 3, 15, *game, problem);
    if (!symbols) return usage(problem);
    std::array<int, 15> slots{};
    std::copy(symbols->begin(), symbols->end(), slots.begin());
    const BookMath* book = game->maths->book;
    int expanding = -1;
    if (args.size() == 20) {
        if (args[18] != "--expanding") return usage("unknown option " + std::string(args[18]));
        if (!book || !book->hasExpandingSymbol())
            return usage("--expanding is for a game with an expanding symbol");
        const auto e = parseInRange(args[19], 0, book->bonusSlotIndex() - 1);
        if (!e)
            return usage("not an expanding symbol 0.." +
                         std::to_string(book->bonusSlotIndex() - 1) + ": " + std::string(args[19]));
        expanding = *e;
    }
    nlohmann::ordered_json perLine = nlohmann::ordered_json::array();
    nlohmann::ordered_json j;
    if (book) {
        for (int l = 0; l < *lines; ++l) perLine.push_back(book->lineWinOf(slots, l));
        j["win"] = book->getWin(slots, *lines, expanding);
        j["lines"] = perLine;
        j["scatter"] = book->scatterWin(slots, *lines);
        j["expansion"] = book->expansionWin(slots, *lines, expanding);
        j["bonus"] = book->countBonusSymbols(slots);
    } else {
        const NineLineMath& math = *game->maths->nineLine;
        for (int l = 0; l < *lines; ++l) {
            const auto line = NineLineMath::payLines.symbols(slots, l + 1);
            perLine.push_back(math.lineWin(line[0], line[1], line[2], line[3], line[4]));
        }
        j["win"] = math.getWin(slots, *lines);
        j["lines"] = perLine;
        j["bonus"] = NineLineMath::countBonusSymbols(slots);
    }
    std::cout << j.dump() << "\n";
    return 0;
}

// "K/N" with 1 <= K <= N.
std::optional<corvana::sim::Shard> parseShard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto k = parseInRange(text.substr(0, slash), 1, 1000000);
    const auto n = parseInRange(text.substr(slash + 1), 1, 1000000);
    if (!k || !n || *k > *n) return std::nullopt;
    return corvana::sim::Shard{*k - 1, *n};
}

// An option that takes a value: its name, and how a value is read into its place (false
// when the value is bad).
struct ValueOption {
    std::string_view name;
    std::function<bool(std::string_view)> store;
};

// A whole number in [min, max] into `target`.
template <class T>
ValueOption numberOption(std::string_view name, T& target, long long min, long long max) {
    return {name, [&target, min, max](std::string_view value) {
                const auto n = parseNumber<long long>(value);
                if (!n || *n < min || *n > max) return false;
                target = static_cast<T>(*n);
                return true;
            }};
}

// Walks a command's options from args[first]: "--json" alone sets `json`, each of
// `options` takes the next argument as its value. Gives the first problem, if any.
std::optional<std::string> walkOptions(const std::vector<std::string_view>& args, std::size_t first,
                                       const std::vector<ValueOption>& options, bool& json) {
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string option(args[i]);
        if (option == "--json") {
            json = true;
            continue;
        }
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&](const ValueOption& o) { return o.name == option; });
        if (known == options.end()) return "unknown option " + option;
        if (i + 1 >= args.size()) return "missing value after " + option;
        const std::string_view value = args[++i];
        if (!known->store(value)) return "bad value for " + option + ": " + std::string(value);
    }
    return std::nullopt;
}

int runCommand(const std::vector<std::string_view>& args) {
    if (args.size() < 2) return usage("run takes a game");
    const auto game = parseGame(args[1]);
    if (!game) return unknownGame(args[1]);
    corvana::sim::RunOptions options;
    options.game = game->id;
    bool json = false;
    const std::vector<ValueOption> known = {
        numberOption("--spins", options.spins, 1, std::numeric_limits<long long>::max()),
        numberOption("--lines", options.lines, 1, NineLineMath::lineCount),
        numberOption("--bet", options.bet, 1, 1000000),
        {"--budget",
         [&](std::string_view value) {
             const auto x = parseNumber<double>(value);
             if (!x || !std::isfinite(*x)) return false;
             options.budget = *x;
             return true;
         }},
        {"--seed",
         [&](std::string_view value) {
             const auto seed = parseNumber<unsigned long long>(value);
             if (seed) options.seed = *seed;
             return seed.has_value();
         }},
        numberOption("--threads", options.threads, 1, 1024),
        {"--shard", [&](std::string_view value) {
             const auto shard = parseShard(value);
             if (shard) options.shard = *shard;
             return shard.has_value();
         }}};
    if (const auto problem = walkOptions(args, 2, known, json)) return usage(*problem);
    const corvana::sim::RunReport report = corvana::sim::run(options);
    if (!report.total.violation.empty()) {
        std::cerr << "corvana-sim: invariant broken, run stopped: " << report.total.violation
                  << "\n";
        return 1;
    }
    std::cout << (json ? corvana::sim::formatJson(report) + "\n"
                       : corvana::sim::formatText(report));
    return 0;
}

int mergeCommand(const std::vector<std::string_view>& args) {
    bool json = false;
    std::vector<std::pair<std::string, corvana::sim::RunReport>> reports;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
            continue;
        }
        const std::string name(args[i]);
        std::ifstream in(name);
        if (!in) {
            std::cerr << "corvana-sim: cannot read " << name << "\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        corvana::sim::ParsedReport parsed = corvana::sim::parseReport(text.str());
        if (!parsed.error.empty()) {
            std::cerr << "corvana-sim: " << name << ": " << parsed.error << "\n";
            return 1;
        }
        reports.emplace_back(name, std::move(parsed.report));
    }
    if (reports.empty()) return usage("merge takes one or more report files");
    const corvana::sim::MergeResult merged = corvana::sim::merge(reports);
    if (!merged.error.empty()) {
        std::cerr << "corvana-sim: merge refused: " << merged.error << "\n";
        return 1;
    }
    std::cout << (json ? corvana::sim::formatJson(merged.report) + "\n"
                       : corvana::sim::formatText(merged.report));
    return 0;
}

int parCommand(const std::vector<std::string_view>& args) {
    if (args.size() < 2) return usage("par takes a game");
    const auto game = parseGame(args[1]);
    if (!game) return unknownGame(args[1]);
    int lines = 9, bet = 1;
    bool json = false;
    const std::vector<ValueOption> known = {
        numberOption("--lines", lines, 1, NineLineMath::lineCount),
        numberOption("--bet", bet, 1, 1000000)};
    if (const auto problem = walkOptions(args, 2, known, json)) return usage(*problem);
    const auto par = corvana::sim::computePar(game->id, lines, bet);
    if (!par) return unknownGame(args[1]);
    std::cout << (json ? corvana::sim::formatParJson(*par) + "\n"
                       : corvana::sim::formatParText(*par));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) return usage("no command");
    if (args[0] == "line") return lineCommand(args);
    if (args[0] == "win") return winCommand(args);
    if (args[0] == "run") return runCommand(args);
    if (args[0] == "merge") return mergeCommand(args);
    if (args[0] == "par") return parCommand(args);
    if (args[0] == "rng") return corvana::sim::rngCommand(args);
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << usageText();
        return 0;
    }
    return usage("unknown command " + std::string(args[0]));
}
