/*
 * Checks how ScriptParser turns a text into steps, or into one error. Comments and blank lines are
 * dropped; on other lines the first word picks an action and the remaining words are checked
 * against the arguments it takes. A good script gives steps that hold the action, its arguments
 * and the line they came from, while a bad one gives a message, a line number and no steps.
 * Actions added with addAction() go through the same checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Script.h"

namespace corvana {
namespace {

struct GoodLine {
    const char* line;
    const char* action;
    // Arguments stay text even where a number is required: the parser checks 250 but hands it on
    // as a string, without any quotes that held a word together.
    std::vector<std::string> args;
};

TEST(ScriptParser, ReadsEveryBuiltInAction) {
    // Besides the plain forms this covers key with and without its second argument, a quoted name
    // with a blank in it, a negative fraction for drag, and extra blanks around the words.
    const std::vector<GoodLine> cases{
        {"wait 250", "wait", {"250"}},
        {"wait 0", "wait", {"0"}},
        {"tap screen_mc/page_frame_mc/spin_area_mc",
         "tap",
         {"screen_mc/page_frame_mc/spin_area_mc"}},
        {"press **/start_mc", "press", {"**/start_mc"}},
        {"release **/start_mc", "release", {"**/start_mc"}},
        {"drag **/spin_area_mc 80", "drag", {"**/spin_area_mc", "80"}},
        {"drag **/spin_area_mc -12.5", "drag", {"**/spin_area_mc", "-12.5"}},
        {"key Space", "key", {"Space"}},
        {"key 7 1500", "key", {"7", "1500"}},
        {"key \"Keypad 7\" 200", "key", {"Keypad 7", "200"}},
        {"shot out/lobby.png", "shot", {"out/lobby.png"}},
        {"dump tree.json", "dump", {"tree.json"}},
        {"quit", "quit", {}},
        {"  \t tap   a/b   # a trailing comment", "tap", {"a/b"}},
    };
    ScriptParser parser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto result = parser.parse(c.line);
        ASSERT_TRUE(result.ok()) << result.error;
        ASSERT_EQ(result.steps.size(), 1u);
        EXPECT_EQ(result.steps[0].action, c.action);
        EXPECT_EQ(result.steps[0].args, c.args);
        EXPECT_EQ(result.steps[0].line, 1);
    }
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesButKeepsLineNumbers) {
    ScriptParser parser;
    // Lines are counted as they stand in the text, whether they end in \r\n or \n: wait is on 3,
    // tap on 5, and quit on 6 with no line end at all.
    const auto result =
        parser.parse("# start\r\n\r\nwait 10\r\n   # indented comment\n\ttap a\nquit");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.steps.size(), 3u);
    EXPECT_EQ(result.steps[0].line, 3);
    EXPECT_EQ(result.steps[0].args, std::vector<std::string>{"10"});  // no stray "\r"
    EXPECT_EQ(result.steps[1].line, 5);
    EXPECT_EQ(result.steps[2].line, 6);
}

TEST(ScriptParser, EmptyScriptHasNoSteps) {
    ScriptParser parser;
    // An empty step list is not a failure in itself, so a caller has to ask ok() to tell an empty
    // script from a rejected one.
    for (const char* text : {"", "\n\n", "# only a comment\n"}) {
        const auto result = parser.parse(text);
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(result.steps.empty());
    }
}

struct BadScript {
    const char* text;
    int line;
    const char* message;  // part of the error
};

TEST(ScriptParser, RejectsBadLinesNamingTheLine) {
    const std::vector<BadScript> cases{
        {"jump 3", 1, "unknown action \"jump\""},
        {"wait 10\n\nWAIT 10", 3, "unknown action \"WAIT\""},
        {"wait", 1, "wait takes 1 argument, not 0"},
        {"wait 10 20", 1, "wait takes 1 argument, not 2"},
        {"wait -5", 1, "\"-5\" is not a whole number"},
        {"wait 1.5", 1, "is not a whole number"},
        {"wait 10ms", 1, "is not a whole number"},
        {"wait 99999999999999", 1, "is not a whole number"},
        {"tap", 1, "tap takes 1 argument"},
        {"tap a b", 1, "tap takes 1 argument, not 2"},
        {"drag a", 1, "drag takes 2 arguments, not 1"},
        {"drag a down", 1, "\"down\" is not a number"},
        {"drag a inf", 1, "is not a number"},
        {"key", 1, "key takes 1 to 2 arguments, not 0"},
        {"key Space long", 1, "\"long\" is not a whole number"},
        {"key \"Keypad 7", 1, "a quote is not closed"},
        {"shot picture.jpg", 1, "is not a file name ending in .png"},
        {"shot .png", 1, "is not a file name ending in .png"},
        {"quit now", 1, "quit takes 0 arguments, not 1"},
        {"# fine\nwait 1\ntap a\nfly", 4, "unknown action"},
    };
    ScriptParser parser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = parser.parse(c.text);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.errorLine, c.line);
        // The line number is in the message as well as in errorLine, so the text can be shown on
        // its own.
        EXPECT_NE(result.error.find("script line " + std::to_string(c.line) + ": "),
                  std::string::npos)
            << result.error;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        EXPECT_TRUE(result.steps.empty()) << "a bad script runs nothing";
    }
}

TEST(ScriptParser, AddedActionsAreCheckedLikeBuiltIns) {
    ScriptParser parser;
    EXPECT_FALSE(parser.knows("notify"));
    // The first list holds the required arguments and the second the optional ones, so notify
    // passes below with one argument or two. It must be added before parse() meets the name, or
    // the line would be an unknown action.
    parser.addAction("notify", {{ScriptArg::Count}, {ScriptArg::Word}});
    EXPECT_TRUE(parser.knows("notify"));

    const auto good = parser.parse("notify 500\nnotify 20 tapped");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.steps[1].args, (std::vector<std::string>{"20", "tapped"}));

    // One word is the right number of arguments, so this fails only because lots is not a count.
    const auto bad = parser.parse("notify lots");
    EXPECT_EQ(bad.errorLine, 1);
    EXPECT_NE(bad.error.find("not a whole number"), std::string::npos);
}

}  // namespace
}  // namespace corvana
