// corvana-sim: evaluates lines and results of the games of the registry, plays
// long sessions through the game engines to measure their return, merges the
// reports of runs spread over many machines, and computes par sheets.

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "GameRows.h"
#include "ParSheet.h"
#include "Progress.h"
#include "RandomStream.h"
#include "Report.h"
#include "Simulation.h"
#include "games/book/BookMath.h"
#include "games/nineline/NineLineMath.h"
#include "platform/CommandLine.h"

namespace {

using corvana::BookMath;
using corvana::GameEntry;
using corvana::NineLineMath;
namespace sim = corvana::sim;
namespace cli = corvana::cli;

// Reads the symbols of the row's game; gives the problem, if any.
std::optional<std::string> parseSymbols(const std::vector<int>& symbols, const GameEntry& game) {
    // Symbols count from 0, so a game with 12 of them takes 0..11, and the message names the same
    // bound. Only the values are checked here; how many there are is fixed by expected(5) and
    // expected(15) in run().
    const int last = sim::symbolCount(game) - 1;
    for (int s : symbols)
        if (s < 0 || s > last)
            return "not a symbol 0.." + std::to_string(last) + ": " + std::to_string(s);
    return std::nullopt;
}

// run() binds these fields to the options by reference, so they hold the user's values only after
// the parse.
struct LineCommand {
    int game = 0;
    std::vector<int> symbols;
};

// The game row is looked up before the symbols are checked, because their range depends on the
// game. Nothing is printed to standard output until both checks have passed.
int lineCommand(const CLI::App& command, const LineCommand& line) {
    const GameEntry* game = sim::gameRow(line.game);
    if (!game) return cli::refuse(command, sim::unknownGame(std::to_string(line.game)));
    if (const auto problem = parseSymbols(line.symbols, *game))
        return cli::refuse(command, *problem);
    std::array<int, 5> symbols{};
    // The copy has no bound of its own: it relies on expected(5) to make the values fit the array.
    std::copy(line.symbols.begin(), line.symbols.end(), symbols.begin());
    // A null book() means that the game is not a book game, and nineLine() is then taken to be
    // there.
    const corvana::LineWin win = game->maths->book() ? game->maths->book()->getLineWin(symbols)
                                                     : game->maths->nineLine()->getLineWin(symbols);
    // The ordered type prints the keys as inserted, which keeps the output in the form the help
    // text shows.
    nlohmann::ordered_json j;
    j["win"] = win.win;
    j["symbol"] = win.symbol;
    j["length"] = win.length;
    std::cout << j.dump() << "\n";
    return 0;
}

// The fifteen symbols run reel by reel: entry 3 x reel + row puts row 1 of reel 2 at entry 7. The
// expanding symbol is optional because 0 is a valid symbol and could not stand for "not given".
struct WinCommand {
    int game = 0;
    int lines = 9;
    std::vector<int> symbols;
    std::optional<int> expanding;
};

// Checks the game, the symbols and the expanding symbol in that order, then lets the maths of the
// game's family work out the total and each line. Only the book branch adds the scatter and the
// expansion.
int winCommand(const CLI::App& command, const WinCommand& w) {
    const GameEntry* game = sim::gameRow(w.game);
    if (!game) return cli::refuse(command, sim::unknownGame(std::to_string(w.game)));
    if (const auto problem = parseSymbols(w.symbols, *game)) return cli::refuse(command, *problem);
    std::array<int, 15> slots{};
    // As in lineCommand(), the option's fixed count, here expected(15), keeps the copy within the
    // array.
    std::copy(w.symbols.begin(), w.symbols.end(), slots.begin());
    const BookMath* book = game->maths->book();
    // Stays -1 when the option is absent, and the book maths is then called with -1 as the
    // expanding symbol.
    int expanding = -1;
    if (w.expanding) {
        if (!book || !book->hasExpandingSymbol())
            return cli::refuse(command, "--expanding is for a game with an expanding symbol");
        // The expanding symbols are those below the bonus symbol: if that one has index 9, 0..8
        // are accepted.
        const int last = book->bonusSlotIndex() - 1;
        if (*w.expanding < 0 || *w.expanding > last)
            return cli::refuse(command, "not an expanding symbol 0.." + std::to_string(last) +
                                            ": " + std::to_string(*w.expanding));
        expanding = *w.expanding;
    }
    nlohmann::ordered_json perLine = nlohmann::ordered_json::array();
    nlohmann::ordered_json j;
    if (book) {
        for (int l = 0; l < w.lines; ++l) perLine.push_back(book->lineWinOf(slots, l));
        j["win"] = book->getWin(slots, w.lines, expanding);
        j["lines"] = perLine;
        j["scatter"] = book->scatterWin(slots, w.lines);
        j["expansion"] = book->expansionWin(slots, w.lines, expanding);
        j["bonus"] = book->countBonusSymbols(slots);
    } else {
        const NineLineMath& math = *game->maths->nineLine();
        for (int l = 0; l < w.lines; ++l) {
            const auto line = NineLineMath::payLines.symbols(slots, l + 1);
            perLine.push_back(math.lineWin(line[0], line[1], line[2], line[3], line[4]));
        }
        j["win"] = math.getWin(slots, w.lines);
        j["lines"] = perLine;
        j["bonus"] = NineLineMath::countBonusSymbols(slots);
    }
    std::cout << j.dump() << "\n";
    return 0;
}

// The options must pass finishRunOptions() before anything reads them, as both the progress
// display and the run depend on them.
int runCommand(const CLI::App& command, sim::RunCommandLine& line) {
    if (const auto problem = sim::finishRunOptions(line)) return cli::refuse(command, *problem);
    // Progress goes to standard error, so standard output holds the report alone and can be piped
    // into merge.
    sim::ProgressLine progress(line.options.spins, stderr);
    sim::ProgressWatch watch;
    // The watch stays empty unless progress is asked for or someone can see it. It holds progress
    // by reference, which is sound because sim::run() calls it only while this function waits for
    // the report.
    if (line.progress || sim::errorIsTerminal())
        watch = [&](std::int64_t done, double seconds, bool finished) {
            progress.show(done, seconds, finished);
        };
    const sim::RunReport report = sim::run(line.options, watch);
    // A broken invariant makes the figures worthless, so no report is printed and the exit status
    // is 1; a script cannot take the output for a result.
    if (!report.total.violation.empty()) {
        std::cerr << "corvana-sim: invariant broken, run stopped: " << report.total.violation
                  << "\n";
        return 1;
    }
    std::cout << sim::formatReport(report, line.format());
    return 0;
}

// The two flags exclude each other in the parser; with neither set the merged report is text.
struct MergeCommand {
    std::vector<std::string> files;
    bool json = false;
    bool csv = false;
};

// Reads and parses all the reports before merging. The first one that fails ends the command with
// status 1, so no partial sum is ever printed.
int mergeCommand(const CLI::App& command, const MergeCommand& m) {
    std::vector<std::pair<std::string, sim::RunReport>> reports;
    // Standard input can be read to its end only once; a second "-" would find nothing left.
    if (std::count(m.files.begin(), m.files.end(), "-") > 1)
        return cli::refuse(command, "standard input (-) given twice");
    for (const std::string& name : m.files) {
        std::stringstream text;
        if (name == "-") {
            // An empty source sets the fail bit of text, which does not matter here: only str() is
            // used, and parseReport() judges the empty string.
            text << std::cin.rdbuf();
        } else {
            std::ifstream in(name);
            if (!in) {
                std::cerr << "corvana-sim: cannot read " << name << "\n";
                return 1;
            }
            text << in.rdbuf();
        }
        sim::ParsedReport parsed = sim::parseReport(text.str());
        if (!parsed.error.empty()) {
            std::cerr << "corvana-sim: " << name << ": " << parsed.error << "\n";
            return 1;
        }
        // The name goes along with its report, so that merge() can tell the reports apart by where
        // they came from.
        reports.emplace_back(name == "-" ? "standard input" : name, std::move(parsed.report));
    }
    const sim::MergeResult merged = sim::merge(reports);
    if (!merged.error.empty()) {
        std::cerr << "corvana-sim: merge refused: " << merged.error << "\n";
        return 1;
    }
    const sim::Format format = m.json  ? sim::Format::Json
                               : m.csv ? sim::Format::Csv
                                       : sim::Format::Text;
    std::cout << sim::formatReport(merged.report, format);
    return 0;
}

// Zero has a meaning of its own in two fields: no threads means all cores, no spins means the
// exact figures only.
struct ParCommand {
    int game = 0;
    int lines = 9;
    int bet = 1;
    std::int64_t spins = 1000000;
    int threads = 0;
    std::uint64_t seed = 1;
    bool json = false;
    bool csv = false;
};

// Works in two steps on one sheet: computePar() gives what follows from the tables, then
// simulatePar() completes the same object. The sheet is formatted only after both.
int parCommand(const CLI::App& command, const ParCommand& p) {
    const GameEntry* game = sim::gameRow(p.game);
    if (!game) return cli::refuse(command, sim::unknownGame(std::to_string(p.game)));
    auto par = sim::computePar(game->id, p.lines, p.bet);
    if (!par) return cli::refuse(command, sim::unknownGame(std::to_string(p.game)));
    // hardware_concurrency() may return 0 when the number of cores is unknown; the maximum turns
    // that into one thread.
    const int threads = p.threads > 0
                            ? p.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::string problem;
    // With 0 spins the test stops at its first half and the sheet stays as computed. A false
    // result means that the run broke an invariant and left the reason in problem.
    if (p.spins > 0 && !sim::simulatePar(*par, p.spins, threads, p.seed, problem)) {
        std::cerr << "corvana-sim: invariant broken, run stopped: " << problem << "\n";
        return 1;
    }
    // Only the JSON form gets its line end here.
    if (p.json)
        std::cout << sim::formatParJson(*par) << "\n";
    else if (p.csv)
        std::cout << sim::formatParCsv(*par);
    else
        std::cout << sim::formatParText(*par);
    return 0;
}

// The optional fields keep "absent" apart from 0: seed 0 still selects the seeded generator, while
// no seed selects the terminal's own; no word count means endless output.
struct RngCommand {
    bool pooled = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> words;
};

// --json and --csv on a command, one at most.
void addFormatFlags(CLI::App& command, bool& json, bool& csv) {
    auto* j = command.add_flag("--json", json, "the output as JSON");
    command.add_flag("--csv", csv, "the output as CSV: a header, one line per figure")->excludes(j);
}

// Declares the subcommands, parses once, then calls the function of the one that was given. The
// option structs are locals of this function because the parser writes into them by reference, so
// they must live until the command has returned.
int run(int argc, char** argv) {
    CLI::App app(
        "corvana-sim: the game mathematics of the terminal's games, evaluated, "
        "simulated and valued.",
        "corvana-sim");
    // Comes before the subcommands are added, since a CLI11 subcommand takes over settings from
    // its parent at the moment it is created.
    sim::prepareApp(app);
    // The games come from the registry, whose engines are built only for this text.
    app.footer([] { return "GAME is one of " + sim::knownGames() + "."; });
    app.set_version_flag("--version", "corvana-sim " + sim::toolVersion());
    // Exactly one subcommand must be given; the last return of this function relies on it.
    app.require_subcommand(1);

    LineCommand line;
    CLI::App* lineApp = app.add_subcommand(
        "line", "the win of one line in bets per line: {\"win\":W,\"symbol\":S,\"length\":N}");
    lineApp->add_option("GAME", line.game, "the game id")->required();
    lineApp->add_option("SYMBOLS", line.symbols, "the five symbols of the line")
        ->required()
        ->expected(5);

    WinCommand win;
    CLI::App* winApp = app.add_subcommand(
        "win",
        "the win of a reel result (entry 3 x reel + row) over LINES played lines, in bets per "
        "line: {\"win\":W,\"lines\":[w1,...],\"bonus\":B}; the book games add the \"scatter\" "
        "and the \"expansion\" of the expanding symbol E");
    winApp->add_option("GAME", win.game, "the game id")->required();
    // The range holds for every game, so the loops over lines in winCommand() never ask for a line
    // past lineCount.
    winApp->add_option("LINES", win.lines, "lines played")
        ->required()
        ->check(CLI::Range(1, NineLineMath::lineCount));
    winApp->add_option("SYMBOLS", win.symbols, "the fifteen symbols of the result")
        ->required()
        ->expected(15);
    // No range is set here, because the limit depends on the game; winCommand() checks it once the
    // row is known.
    winApp->add_option("--expanding", win.expanding, "the expanding symbol of the free games");

    sim::RunCommandLine run;
    CLI::App* runApp = app.add_subcommand(
        "run",
        "plays the game through its engines: --spins in all, cut into sessions of "
        "--session-spins, each with its own stream and budget, on --threads threads; the report "
        "gives the figures with intervals from the spread between sessions at 90, 95 and 99 %");
    sim::addRunOptions(*runApp, run);

    MergeCommand merge;
    CLI::App* mergeApp = app.add_subcommand(
        "merge",
        "adds up the --json reports of runs of the same game, stake and budget, made by the same "
        "tool version from the same tables; a stream given twice is refused");
    mergeApp->add_option("FILES", merge.files, "the reports; - reads standard input")->required();
    addFormatFlags(*mergeApp, merge.json, merge.csv);

    ParCommand par;
    CLI::App* parApp = app.add_subcommand(
        "par",
        "the game's par sheet for a budget that never binds: exact from its tables where their "
        "structure allows, the rest (marked) from a run of --spins spins");
    parApp->add_option("GAME", par.game, "the game id")->required();
    parApp->add_option("--lines", par.lines, "lines played")
        ->check(CLI::Range(1, NineLineMath::lineCount))
        ->capture_default_str();
    parApp->add_option("--bet", par.bet, "bet per line")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    // transform() lets the validator rewrite the text before it becomes a number, which check()
    // would not.
    parApp
        ->add_option("--spins", par.spins,
                     "spins of the run for the simulated figures; 0: the exact figures only")
        ->transform(sim::countValidator())
        ->capture_default_str();
    parApp->add_option("--threads", par.threads, "threads of that run; 0: all cores")
        ->check(CLI::Range(0, 1024))
        ->capture_default_str();
    // The check sees the text as typed, so -1 is refused before it is converted to an unsigned
    // value.
    parApp->add_option("--seed", par.seed, "seed of that run")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    addFormatFlags(*parApp, par.json, par.csv);

    RngCommand rng;
    CLI::App* rngApp = app.add_subcommand(
        "rng",
        "the uniform draws as raw 32-bit little-endian words, floor(u x 2^32), for test "
        "batteries (dieharder -g 200): direct draws, or pooled with --pooled; the terminal's "
        "ChaCha20 generator, or the seeded Xoshiro256 with --seed; endless unless --words");
    rngApp->add_flag("--pooled", rng.pooled, "pooled draws");
    rngApp->add_option("--seed", rng.seed, "seed of the Xoshiro256 generator")
        ->check(CLI::NonNegativeNumber);
    rngApp->add_option("--words", rng.words, "words to write")->transform(sim::countValidator());

    // A status here means that the parse has already settled the call, so no command runs.
    if (const auto status = cli::parse(app, argc, argv)) return *status;
    if (lineApp->parsed()) return lineCommand(*lineApp, line);
    if (winApp->parsed()) return winCommand(*winApp, win);
    if (runApp->parsed()) return runCommand(*runApp, run);
    if (mergeApp->parsed()) return mergeCommand(*mergeApp, merge);
    if (parApp->parsed()) return parCommand(*parApp, par);
    // Reached only when none of the five commands above was given, which leaves rng.
    return sim::rngCommand(rng.pooled ? corvana::Draw::Pooled : corvana::Draw::Direct, rng.seed,
                           rng.words);
}

}  // namespace

// Parsing takes place inside the callback as well, so runReporting() surrounds the whole of the
// program's work.
int main(int argc, char** argv) {
    return corvana::cli::runReporting("corvana-sim", [&] { return run(argc, argv); });
}
