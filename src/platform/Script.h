#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvana {

// One action of a script: its line (1 based), its name and its arguments.
struct ScriptStep {
    int line = 0;
    std::string action;
    std::vector<std::string> args;
};

// What one argument must look like.
enum class ScriptArg {
    Count,   // a whole number >= 0 (milliseconds, chips)
    Number,  // any finite number (distances)
    Word,    // a path, file name or key name; "double quotes" keep spaces
    Png,     // a file name ending in ".png"
};

struct ScriptSyntax {
    std::vector<ScriptArg> required;
    std::vector<ScriptArg> optional;
};

// Reads a script of timed actions, one a line; "#" starts a comment. The
// built-in actions are wait, tap, press, release, drag, key, shot, dump and
// quit; others may be added. Every line is checked before anything runs, so
// a script with a bad line does nothing at all.
class ScriptParser {
public:
    ScriptParser();

    void addAction(const std::string& name, ScriptSyntax syntax);
    bool knows(std::string_view name) const;

    struct Result {
        std::vector<ScriptStep> steps;
        int errorLine = 0;  // 0 when the script is fine
        std::string error;  // "script line 4: ..."
        bool ok() const { return errorLine == 0; }
    };
    Result parse(std::string_view text) const;

    // Splits a line into words: blanks separate, "double quotes" group, "#"
    // outside quotes ends the line. False for an unterminated quote.
    static bool split(std::string_view line, std::vector<std::string>& words);
    static bool parseCount(std::string_view text, long long& out);
    static bool parseNumber(std::string_view text, double& out);

private:
    std::map<std::string, ScriptSyntax, std::less<>> actions_;
};

}  // namespace corvana
