/*
 * Turns the process arguments into an Options value in two stages. The parser writes paths, codes
 * and flags straight into the caller's Options, while window, seed and renderer first land as
 * plain text in GivenText. Once parsing has succeeded and empty values are refused, interpret()
 * converts those texts, so a refusal can quote exactly what was typed. A returned status means the
 * process should exit with it; an empty result means the options are ready to use.
 */
#include "app/Options.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/CommandLine.h"

namespace corvana::app {
namespace {

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is
// not all digits. The width may already be written when the height fails, so the outputs count
// only on true.
bool parseSize(const std::string& text, int& w, int& h) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        // Five digits at most keep the value at 99999 or below, which atoi can always hold in an
        // int.
        if (s.empty() || s.size() > 5) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        out = std::atoi(s.c_str());
        return true;
    };
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

// Twenty digits is the length of the largest 64-bit value, so longer text is refused outright,
// leading zeros included.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying, as unsigned arithmetic would silently wrap. With
        // v at 1844674407370955161 a final 5 still fits exactly, but for a 6 the limit drops to
        // 1844674407370955160 and the seed is refused.
        if (v > (UINT64_MAX - digit) / 10) return std::nullopt;
        v = v * 10 + digit;
    }
    return v;
}

// The options given as text, before they are read into their types.
struct GivenText {
    std::string window, seed, renderer;
    bool hasWindow = false, hasSeed = false, hasRenderer = false;
};

// Reads the texts into `o`; what makes the line unusable, or "" when none.
std::string interpret(const GivenText& t, Options& o) {
    if (t.hasRenderer) {
        static const std::pair<const char*, RendererChoice> kChoices[] = {
            {"auto", RendererChoice::Automatic},
            {"software", RendererChoice::Software},
            {"accelerated", RendererChoice::Accelerated}};
        for (const auto& [name, choice] : kChoices)
            if (t.renderer == name) o.renderer = choice;
        // The renderer is still empty here when no name matched; the comparison is exact, so
        // "Auto" is refused.
        if (!o.renderer)
            return "--renderer wants auto, software or accelerated, not \"" + t.renderer + "\"";
    }
    if (t.hasWindow) {
        o.windowGiven = true;
        // Beyond 8K the window's pixels alone would take gigabytes.
        if (!parseSize(t.window, o.windowWidth, o.windowHeight) ||
            o.windowWidth < kMinWindowWidth || o.windowHeight < kMinWindowHeight ||
            o.windowWidth > kMaxWindowWidth || o.windowHeight > kMaxWindowHeight)
            return "--window wants WIDTHxHEIGHT between " + std::to_string(kMinWindowWidth) + "x" +
                   std::to_string(kMinWindowHeight) + " and " + std::to_string(kMaxWindowWidth) +
                   "x" + std::to_string(kMaxWindowHeight) + ", not \"" + t.window + "\"";
        if (o.windowWidth < o.windowHeight)
            return "--window: the terminal is landscape, the width must be at least the height";
    }
    if (t.hasSeed) {
        o.seed = parseSeed(t.seed);
        if (!o.seed) return "--seed wants a whole number of 0 or more, not \"" + t.seed + "\"";
        // The script and history settings are already final, because the parser filled them before
        // this runs.
        if (o.script.empty() && !o.history)
            return "--seed is only for scripted runs (--script FILE)";
    }
    // Only the length is checked; an empty code passes and leaves the choice to the locale.
    if (o.language.size() > 16) return "--lang wants a language code such as en, ru or de";
    return "";
}

}  // namespace

std::optional<int> readCommandLine(int argc, const char* const* argv, Options& o) {
    CLI::App app{"A single-player video slot machine terminal, played for chips only.", "corvana"};
    cli::prepare(app, "corvana " CORVANA_VERSION);
    app.footer(
        "exit status: 0 when the window was closed or a script ended, 1 when the game\n"
        "could not start, 2 for a bad option, script or assets folder");
    // The parser keeps references to these strings and to the caller's options, so both must
    // outlive the parse call.
    GivenText t;
    // Each option that names something needs a name: an empty value is refused.
    std::vector<std::pair<const CLI::Option*, const std::string*>> named;
    // Pairs each text option with its destination, so that the loop after parsing can find those
    // given without a value.
    const auto text = [&](const char* flag, std::string& into, const char* type, const char* help) {
        named.emplace_back(app.add_option(flag, into, help)->type_name(type), &into);
    };
    text("--data-dir", o.dataDir, "DIR",
         "private data folder (default $XDG_DATA_HOME/corvana\n"
         "or ~/.local/share/corvana)");
    text("--lang", o.language, "CODE", "language code, e.g. en, ru, de (default: from the locale)");
    text("--window", t.window, "WxH", "window size, landscape (default 1280x720)");
    app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen (F11 toggles)");
    app.add_flag("--mute", o.mute, "no sound for this run (the speaker setting is kept)");
    app.add_flag("--headless", o.headless, "no window and no sound device");
    text("--script", o.script, "FILE", "run the script of timed actions on virtual time");
    text("--seed", t.seed, "N", "seed of the random generator (only with --script)");
    text("--assets", o.assetDir, "DIR", "artwork and sounds folder");
    text("--time-service", o.timeService, "URL", "where the time service lives");
    text("--renderer", t.renderer, "NAME", "auto (default), software or accelerated");
    app.add_flag("--history", o.history,
                 "print the stored rounds (JSON lines) and the meters\n"
                 "(one JSON object) and exit; with --data-dir DIR");
    if (const auto status = cli::parse(app, argc, argv)) return status;
    // The count tells an absent option from one given as empty. Without this, --script "" would
    // pass for an interactive run, since an empty script means none.
    for (const auto& [option, value] : named)
        if (option->count() > 0 && value->empty())
            return cli::refuse(app, option->get_name() + " needs a value");
    // These names must match the ones declared above, as the parser throws on an unknown name.
    t.hasWindow = app.count("--window") > 0;
    t.hasSeed = app.count("--seed") > 0;
    t.hasRenderer = app.count("--renderer") > 0;
    if (const std::string problem = interpret(t, o); !problem.empty())
        return cli::refuse(app, problem);
    return std::nullopt;
}

}  // namespace corvana::app
