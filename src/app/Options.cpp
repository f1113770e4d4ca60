/*
 * Turns the command line into an Options value, or into nothing plus an error text for the user.
 * parseOptions walks the arguments once from left to right and stops at the first bad one; the two
 * number parsers accept plain digits only and leave limits of meaning to it. Rules that involve
 * several options wait until the walk is over, so the order of options does not matter to them.
 * When an option is repeated, the later value replaces the earlier one.
 */
#include "app/Options.h"

#include <cstdlib>

namespace corvana::app {
namespace {

// Splits at the first "x": "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is not
// all digits. On failure w may already be overwritten, so the results count only when this returns
// true.
bool parseSize(const std::string& text, int& w, int& h) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        // Five digits reach 99999 at most, which fits an int, so atoi cannot overflow. Zero passes
        // here; the caller checks the range.
        if (s.empty() || s.size() > 5) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        out = std::atoi(s.c_str());
        return true;
    };
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

bool parseSeed(const std::string& text, std::uint64_t& out) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits. Leading zeros count towards
    // the length too.
    if (text.empty() || text.size() > 20) return false;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, since unsigned arithmetic would wrap silently. With v at
        // 1844674407370955161 a final 5 still fits, as (UINT64_MAX - 5) / 10 equals v; for a final
        // 6 the quotient is one less, and the text is refused.
        if (v > (UINT64_MAX - digit) / 10) return false;
        v = v * 10 + digit;
    }
    out = v;
    return true;
}

}  // namespace

// The defaults and accepted names are plain text here, so a change to the parser or to a default
// must be repeated by hand.
std::string usage() {
    return "usage: corvana [options]\n"
           "  --data-dir DIR      private data folder (default $XDG_DATA_HOME/corvana\n"
           "                      or ~/.local/share/corvana)\n"
           "  --lang CODE         language code, e.g. en, ru, de (default: from the locale)\n"
           "  --window WxH        window size, landscape (default 1280x720)\n"
           "  --fullscreen        start in fullscreen (F11 toggles)\n"
           "  --mute              no sound for this run (the speaker setting is kept)\n"
           "  --headless          no window and no sound device\n"
           "  --script FILE       run the script of timed actions on virtual time\n"
           "  --seed N            seed of the random generator (only with --script)\n"
           "  --assets DIR        artwork and sounds folder\n"
           "  --time-service URL  where the time service lives\n"
           "  --renderer NAME     auto (default), software or accelerated\n"
           "  --history           print the stored rounds (JSON lines) and the meters\n"
           "                      (one JSON object) and exit; with --data-dir DIR\n"
           "  --help              this text\n"
           "  --version           the version\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option, whatever it looks like, and moves i past it so that
        // the loop does not read it as an option. Empty values are refused, which lets an empty
        // string in Options mean "not given".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Does not end the walk: a bad argument further on still makes the whole parse fail.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--history") {
            o.history = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.language)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return std::nullopt;
        } else if (a == "--time-service") {
            if (!value(o.timeService)) return std::nullopt;
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            if (v == "auto") {
                // Not the same as leaving the option out: an unset renderer becomes software in a
                // headless run, an explicit "auto" stays automatic.
                o.renderer = RendererChoice::Automatic;
            } else if (v == "software") {
                o.renderer = RendererChoice::Software;
            } else if (v == "accelerated") {
                o.renderer = RendererChoice::Accelerated;
            } else {
                error = "--renderer wants auto, software or accelerated, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // Beyond 8K the window's pixels alone would take gigabytes.
            if (!parseSize(v, o.windowWidth, o.windowHeight) || o.windowWidth < kMinWindowWidth ||
                o.windowHeight < kMinWindowHeight || o.windowWidth > kMaxWindowWidth ||
                o.windowHeight > kMaxWindowHeight) {
                error = "--window wants WIDTHxHEIGHT between " + std::to_string(kMinWindowWidth) +
                        "x" + std::to_string(kMinWindowHeight) + " and " +
                        std::to_string(kMaxWindowWidth) + "x" + std::to_string(kMaxWindowHeight) +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
            // Equal sides pass.
            if (o.windowWidth < o.windowHeight) {
                error =
                    "--window: the terminal is landscape, the width must be at least the height";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            std::uint64_t seed = 0;
            if (!parseSeed(v, seed)) {
                error = "--seed wants a whole number of 0 or more, not \"" + v + "\"";
                return std::nullopt;
            }
            // Stored as an optional, so a given seed of 0 stays distinct from no seed.
            o.seed = seed;
        } else {
            // Bare words end here too, as there are no positional arguments.
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop because --seed may come before --script. The options that only print
    // something are exempt.
    if (o.seed && o.script.empty() && !o.help && !o.version && !o.history) {
        error = "--seed is only for scripted runs (--script FILE)";
        return std::nullopt;
    }
    // Only the length is checked, not whether the language is known.
    if (o.language.size() > 16) {
        error = "--lang wants a language code such as en, ru or de";
        return std::nullopt;
    }
    return o;
}

}  // namespace corvana::app
