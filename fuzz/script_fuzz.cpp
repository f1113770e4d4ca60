// The script parser on any text: a script is taken whole or refused at one
// line with a message that shows every byte; the steps taken name known
// actions on the lines they came from, and each line splits the same way
// again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Script.h"

using namespace corvana;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScriptParser parser;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptParser::Result result = parser.parse(text);
    int lines = 1;
    for (char c : text) lines += c == '\n';

    if (!result.ok()) {
        fuzz::require(result.steps.empty(), "a refused script runs nothing");
        fuzz::require(result.errorLine >= 1 && result.errorLine <= lines,
                      "the error names a line of the script");
        const std::string head = "script line " + std::to_string(result.errorLine) + ": ";
        fuzz::require(result.error.rfind(head, 0) == 0, "the error begins with its line");
        for (char c : result.error)
            fuzz::require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                          "the error shows every byte, control characters escaped");
        return 0;
    }
    int last = 0;
    for (const ScriptStep& step : result.steps) {
        fuzz::require(step.line > last && step.line <= lines, "steps keep their lines in order");
        fuzz::require(parser.knows(step.action), "every step is a known action");
        last = step.line;
    }
    std::vector<std::string> words, again;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        fuzz::require(ScriptParser::split(text.substr(pos, end - pos), words),
                      "every line of a taken script splits");
        ScriptParser::split(text.substr(pos, end - pos), again);
        fuzz::require(words == again, "splitting a line twice gives the same words");
        pos = end + 1;
    }
    return 0;
}
