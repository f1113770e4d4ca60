/*
 * Describes a simulation run's options to CLI11 and turns the typed text into the values a run
 * needs. Two stages share one RunCommandLine: addRunOptions binds its fields, which CLI11 fills
 * while parsing, so the object must outlive the parse. finishRunOptions has to come after it,
 * since until then the shard is still text and a thread count of 0 still stands. Spin counts and
 * shards both go through parseCount and so accept the same spellings.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <thread>

#include "GameRows.h"
#include "games/nineline/NineLineMath.h"

namespace corvana::sim {

// Strips underscores and a scale suffix, then tries an integer before a double, so plain digits
// keep full 64-bit precision. For example, 2.5M leaves 2.5 with a scale of 1e6 and gives 2500000,
// while 1.5 is refused.
std::optional<std::int64_t> parseCount(std::string_view text) {
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An underscore only between two digits.
        if (text[i] == '_') {
            // The neighbours are looked up in the original text, so 1__0 and 1_k are refused; the
            // position tests come first to keep both lookups inside it.
            if (i == 0 || i + 1 >= text.size() ||
                !std::isdigit(static_cast<unsigned char>(text[i - 1])) ||
                !std::isdigit(static_cast<unsigned char>(text[i + 1])))
                return std::nullopt;
            continue;
        }
        digits += text[i];
    }
    double scale = 1;
    if (!digits.empty()) {
        switch (digits.back()) {
            case 'k':
            case 'K':
                scale = 1e3;
                break;
            case 'M':
                scale = 1e6;
                break;
            case 'G':
            case 'B':
                scale = 1e9;
                break;
            case 'T':
                scale = 1e12;
                break;
            default:
                break;
        }
        // A lone k leaves nothing here, which the next test refuses.
        if (scale != 1) digits.pop_back();
    }
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
    const char* begin = digits.data();
    const char* end = begin + digits.size();
    std::int64_t whole = 0;
    if (scale == 1) {
        const auto [at, error] = std::from_chars(begin, end, whole);
        // A partial read, such as 1e6 stopping at the e, falls through to the double form.
        if (error == std::errc() && at == end) return whole;
    }
    // A decimal or exponent form must still name a whole number.
    double value = 0;
    const auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    value *= scale;
    // from_chars also reads inf and nan, hence the finiteness test. The limit lies below 2^63,
    // about 9.22e18, so the cast cannot overflow.
    if (!std::isfinite(value) || value < 0 || value >= 9.2e18 || value != std::floor(value))
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

CLI::Validator countValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto count = parseCount(text);
            if (!count) return "not a count (1000000, 1_000_000, 1e6 or 1M): " + text;
            // Rewriting the text in place means that 1M reaches the range check and the conversion
            // as 1000000.
            text = std::to_string(*count);
            return {};
        },
        "COUNT");
}

void addRunOptions(CLI::App& command, RunCommandLine& line) {
    RunOptions& o = line.options;
    command.add_option("GAME", line.game, "the game id")->required();
    // CLI11 runs a transform ahead of the checks, so the range sees plain digits. It also refuses
    // 0, which parseCount accepts.
    command
        .add_option("--spins", o.spins,
                    "spins in all, shared out over the threads (1e6, 10M, 1_000_000)")
        ->transform(countValidator())
        ->check(CLI::Range(std::int64_t{1}, std::numeric_limits<std::int64_t>::max()))
        ->capture_default_str();
    command
        .add_option("--session-spins", o.sessionSpins,
                    "spins of one session, each with its own stream and budget; the intervals "
                    "come from the spread between sessions")
        ->transform(countValidator())
        ->check(CLI::Range(std::int64_t{1}, std::numeric_limits<std::int64_t>::max()))
        ->capture_default_str();
    command.add_option("--lines", o.lines, "lines played")
        ->check(CLI::Range(1, NineLineMath::lineCount))
        ->capture_default_str();
    command.add_option("--bet", o.bet, "bet per line")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    command.add_option("--budget", o.budget, "starting budget of every session, account units")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                double value = 0;
                const auto [at, error] =
                    std::from_chars(text.data(), text.data() + text.size(), value);
                // Stopping short of the end means trailing characters, as in 100x.
                if (error != std::errc() || at != text.data() + text.size() ||
                    !std::isfinite(value))
                    return "not a finite number: " + text;
                return {};
            },
            "NUMBER"))
        ->capture_default_str();
    command.add_option("--seed", o.seed, "seed of the run's streams")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    command.add_option("--threads", o.threads, "threads taking sessions in turn; 0: all cores")
        ->check(CLI::Range(0, 1024))
        ->capture_default_str();
    command.add_option("--shard", line.shard,
                       "K/N: plays the K-th of N disjoint parts of the seed's streams");
    // The pointer is kept so that --csv can exclude this flag; giving both is a parse error.
    auto* json = command.add_flag("--json", line.json, "the report as JSON, which merge reads");
    command.add_flag("--csv", line.csv, "the report as CSV: a header, one line per figure")
        ->excludes(json);
    command.add_flag("--progress", line.progress,
                     "progress on standard error even when it is not a terminal");
}

std::optional<std::string> finishRunOptions(RunCommandLine& line) {
    const GameEntry* row = gameRow(line.game);
    if (!row) return unknownGame(std::to_string(line.game));
    line.options.game = row->id;
    if (!line.shard.empty()) {
        // Without a slash the whole text is read as K and N stays empty, so a bare 5 is refused.
        const std::size_t slash = line.shard.find('/');
        const auto k = parseCount(line.shard.substr(0, slash));
        const auto n =
            slash == std::string::npos ? std::nullopt : parseCount(line.shard.substr(slash + 1));
        // K >= 1 and K <= N together make N positive, and the upper limit lets both fit an int.
        if (!k || !n || *k < 1 || *n > 1000000 || *k > *n)
            return "--shard: not K/N with 1 <= K <= N <= 1000000: " + line.shard;
        // K counts from 1 on the command line but from 0 in the options: 2/8 becomes {1, 8}.
        line.options.shard = {static_cast<int>(*k - 1), static_cast<int>(*n)};
    }
    // hardware_concurrency may return 0 when the number is unknown, so at least one thread is set.
    if (line.options.threads == 0)
        line.options.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return std::nullopt;
}

void prepareApp(CLI::App& app) {
    app.get_formatter()->label("Usage", "usage");
    app.get_formatter()->column_width(34);
}

}  // namespace corvana::sim
