// corvana-sim: evaluates lines and results of the nine-line games and plays
// long sessions through the game engine to measure their return.

#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RandomStream.h"
#include "Simulation.h"
#include "games/nineline/NineLineMath.h"

namespace {

using corvana::NineLineMath;
using corvana::NineLineSlots;

constexpr const char* kUsage =
    "usage:\n"
    "  corvana-sim line GAME S0 S1 S2 S3 S4\n"
    "      the win of one line in bets per line: {\"win\":W,\"symbol\":S,\"length\":N}\n"
    "  corvana-sim win GAME LINES S0 ... S14\n"
    "      the win of a reel result (entry 3 x reel + row) over LINES played lines:\n"
    "      {\"win\":W,\"lines\":[w1,...],\"bonus\":B}\n"
    "  corvana-sim run GAME [--spins N] [--lines L] [--bet B] [--budget X] [--seed S]\n"
    "                       [--threads T] [--json]\n"
    "      plays N spins per thread (default 1000000), L lines 1..9 (9), bet B per line (1),\n"
    "      starting budget X in account units (20000), seed S (1), T sessions side by side (1)\n"
    "  corvana-sim rng [--pooled] [--seed S] [--words N]\n"
    "      the uniform draws as raw 32-bit little-endian words, floor(u x 2^32), for test\n"
    "      batteries (dieharder -g 200): direct draws, or pooled with --pooled; the terminal's\n"
    "      ChaCha20 generator, or the seeded Xoshiro256 with --seed; endless unless --words N\n"
    "GAME is 52, 55 or 58; symbols are 0..8.\n";

int usage(const std::string& problem) {
    std::cerr << "corvana-sim: " << problem << "\n" << kUsage;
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

const NineLineMath* parseGame(std::string_view text) {
    const auto id = parseNumber<int>(text);
    return id ? NineLineMath::forGame(*id) : nullptr;
}

int lineCommand(const std::vector<std::string_view>& args) {
    if (args.size() != 7) return usage("line takes a game and five symbols");
    const NineLineMath* math = parseGame(args[1]);
    if (!math) return usage("unknown game " + std::string(args[1]));
    std::array<int, 5> line{};
    for (int i = 0; i < 5; ++i) {
        const auto s = parseInRange(args[2 + i], 0, NineLineMath::symbolCount - 1);
        if (!s) return usage("not a symbol 0..8: " + std::string(args[2 + i]));
        line[i] = *s;
    }
    const corvana::LineWin win = math->getLineWin(line);
    nlohmann::ordered_json j;
    j["win"] = win.win;
    j["symbol"] = win.symbol;
    j["length"] = win.length;
    std::cout << j.dump() << "\n";
    return 0;
}

int winCommand(const std::vector<std::string_view>& args) {
    if (args.size() != 18) return usage("win takes a game, a line count and fifteen symbols");
    const NineLineMath* math = parseGame(args[1]);
    if (!math) return usage("unknown game " + std::string(args[1]));
    const auto lines = parseInRange(args[2], 1, NineLineMath::lineCount);
    if (!lines) return usage("not a line count 1..9: " + std::string(args[2]));
    NineLineSlots slots{};
    for (int i = 0; i < 15; ++i) {
        const auto s = parseInRange(args[3 + i], 0, NineLineMath::symbolCount - 1);
        if (!s) return usage("not a symbol 0..8: " + std::string(args[3 + i]));
        slots[i] = *s;
    }
    nlohmann::ordered_json perLine = nlohmann::ordered_json::array();
    for (int l = 0; l < *lines; ++l) {
        const auto line = NineLineMath::payLines.symbols(slots, l + 1);
        perLine.push_back(math->lineWin(line[0], line[1], line[2], line[3], line[4]));
    }
    nlohmann::ordered_json j;
    j["win"] = math->getWin(slots, *lines);
    j["lines"] = perLine;
    j["bonus"] = NineLineMath::countBonusSymbols(slots);
    std::cout << j.dump() << "\n";
    return 0;
}

int runCommand(const std::vector<std::string_view>& args) {
    if (args.size() < 2) return usage("run takes a game");
    if (!parseGame(args[1])) return usage("unknown game " + std::string(args[1]));
    corvana::sim::RunOptions options;
    options.game = *parseNumber<int>(args[1]);
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--json") {
            options.json = true;
            continue;
        }
        if (i + 1 >= args.size()) return usage("missing value after " + std::string(option));
        const std::string_view value = args[++i];
        const std::string bad = "bad value for " + std::string(option) + ": " + std::string(value);
        if (option == "--spins") {
            const auto n = parseNumber<long long>(value);
            if (!n || *n < 1) return usage(bad);
            options.spins = *n;
        } else if (option == "--lines") {
            const auto n = parseInRange(value, 1, NineLineMath::lineCount);
            if (!n) return usage(bad);
            options.lines = *n;
        } else if (option == "--bet") {
            const auto n = parseInRange(value, 1, 1000000);
            if (!n) return usage(bad);
            options.bet = *n;
        } else if (option == "--budget") {
            const auto x = parseNumber<double>(value);
            if (!x || !std::isfinite(*x)) return usage(bad);
            options.budget = *x;
        } else if (option == "--seed") {
            const auto s = parseNumber<unsigned long long>(value);
            if (!s) return usage(bad);
            options.seed = *s;
        } else if (option == "--threads") {
            const auto n = parseInRange(value, 1, 1024);
            if (!n) return usage(bad);
            options.threads = *n;
        } else {
            return usage("unknown option " + std::string(option));
        }
    }
    const corvana::sim::RunReport report = corvana::sim::run(options);
    if (!report.total.violation.empty()) {
        std::cerr << "corvana-sim: invariant broken, run stopped: " << report.total.violation
                  << "\n";
        return 1;
    }
    std::cout << (options.json ? corvana::sim::formatJson(report) + "\n"
                               : corvana::sim::formatText(report));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) return usage("no command");
    if (args[0] == "line") return lineCommand(args);
    if (args[0] == "win") return winCommand(args);
    if (args[0] == "run") return runCommand(args);
    if (args[0] == "rng") return corvana::sim::rngCommand(args);
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return 0;
    }
    return usage("unknown command " + std::string(args[0]));
}
