/*
 * Turns script text into checked steps and rejects the whole script at its first bad line. parse()
 * cuts the text into lines, split() cuts each line into words, and the first word picks a syntax
 * from actions_, which the constructor fills and addAction() extends. The argument count and then
 * each argument are checked against that syntax with fits(), which uses the same parseCount() and
 * parseNumber() that later turn the words into values. Added actions must therefore be registered
 * before the text that uses them is parsed.
 */
#include "platform/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/TextEscape.h"

namespace corvana {

ScriptParser::ScriptParser() {
    using A = ScriptArg;
    // Each entry lists the required arguments first, then the optional ones: key needs a name and
    // may take a count, so both "key a" and "key a 250" pass.
    actions_["wait"] = {{A::Count}, {}};
    actions_["tap"] = {{A::Word}, {}};
    actions_["press"] = {{A::Word}, {}};
    actions_["release"] = {{A::Word}, {}};
    actions_["drag"] = {{A::Word, A::Number}, {}};
    actions_["key"] = {{A::Word}, {A::Count}};
    actions_["shot"] = {{A::Png}, {}};
    actions_["dump"] = {{A::Word}, {}};
    actions_["quit"] = {{}, {}};
}

void ScriptParser::addAction(const std::string& name, ScriptSyntax syntax) {
    // Replaces the syntax of a name that is already there, built-in ones included.
    actions_[name] = std::move(syntax);
}

bool ScriptParser::knows(std::string_view name) const {
    return actions_.find(name) != actions_.end();
}

bool ScriptParser::split(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank, so lines ending in CRLF split like the others.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // Quotes have no escapes: the word runs to the next quote, and "" gives an empty word.
            // A quote inside a bare word is an ordinary character, so a"b stays one word.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r' && line[end] != '#')
                ++end;
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

bool ScriptParser::parseCount(std::string_view text, long long& out) {
    // Plain digits only; a bound keeps virtual time sums far from overflow.
    if (text.empty() || text.size() > 12) return false;
    // Twelve digits give at most 999999999999, so the sum below cannot overflow. "250" grows as 2,
    // 25, 250; a sign or a blank is refused, and out is written only on success.
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

bool ScriptParser::parseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    // strtod needs a terminating NUL, which a string_view does not promise.
    const std::string s(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The end check refuses trailing text such as "12px"; the finite check refuses "inf" and
    // "nan", which strtod accepts.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

namespace {

// The wording completes the message "... is not ..." built in parse().
const char* describe(ScriptArg kind) {
    switch (kind) {
        case ScriptArg::Count:
            return "a whole number of 0 or more";
        case ScriptArg::Number:
            return "a number";
        case ScriptArg::Word:
            return "a name";
        case ScriptArg::Png:
            return "a file name ending in .png";
    }
    return "an argument";
}

bool fits(ScriptArg kind, const std::string& word) {
    long long count = 0;
    double number = 0;
    switch (kind) {
        case ScriptArg::Count:
            return ScriptParser::parseCount(word, count);
        case ScriptArg::Number:
            return ScriptParser::parseNumber(word, number);
        case ScriptArg::Word:
            return !word.empty();
        case ScriptArg::Png:
            // The length test refuses a bare ".png", and the comparison is case sensitive, so
            // "a.PNG" does not fit.
            return word.size() > 4 && word.compare(word.size() - 4, 4, ".png") == 0;
    }
    return false;
}

}  // namespace

ScriptParser::Result ScriptParser::parse(std::string_view text) const {
    Result result;
    // Steps gathered from earlier lines are dropped, so a failed result never carries half a
    // script.
    auto fail = [&](int line, const std::string& message) {
        result.steps.clear();
        result.errorLine = line;
        // The message quotes the line's words: show every byte of them.
        result.error =
            "script line " + std::to_string(line) + ": " + escapeControlCharacters(message);
        return result;
    };
    int lineNo = 0;
    std::size_t pos = 0;
    std::vector<std::string> words;
    // pos ends one past the size after the last line, which stops the loop. Empty text still makes
    // one pass over an empty line and gives an ok result with no steps.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!split(line, words)) return fail(lineNo, "a quote is not closed");
        // Blank and comment lines give no step but have already been counted, so reported line
        // numbers match the file.
        if (words.empty()) continue;
        const auto found = actions_.find(words[0]);
        if (found == actions_.end()) return fail(lineNo, "unknown action \"" + words[0] + "\"");
        const ScriptSyntax& syntax = found->second;
        const std::size_t given = words.size() - 1;
        const std::size_t min = syntax.required.size();
        const std::size_t max = min + syntax.optional.size();
        if (given < min || given > max) {
            // For key, min is 1 and max is 2, so a bare "key" reports "key takes 1 to 2 arguments,
            // not 0".
            std::string want = std::to_string(min);
            if (max != min) want += " to " + std::to_string(max);
            return fail(lineNo, words[0] + " takes " + want + " argument" + (max == 1 ? "" : "s") +
                                    ", not " + std::to_string(given));
        }
        // Arguments past the required ones index the optional list from 0: for "key a 250", i = 1
        // with min = 1 reads optional[0].
        for (std::size_t i = 0; i < given; ++i) {
            const ScriptArg kind = i < min ? syntax.required[i] : syntax.optional[i - min];
            if (!fits(kind, words[i + 1]))
                return fail(lineNo,
                            words[0] + ": \"" + words[i + 1] + "\" is not " + describe(kind));
        }
        ScriptStep step;
        step.line = lineNo;
        step.action = words[0];
        step.args.assign(words.begin() + 1, words.end());
        result.steps.push_back(std::move(step));
    }
    return result;
}

}  // namespace corvana
