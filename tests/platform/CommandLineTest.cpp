#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CommandLine.h"

namespace corvana::test {
namespace {

// What parsing one command line printed and decided.
struct Parsed {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// A program of two subcommands, as corvana-sim is built: `run` takes a count,
// `show` a name; one of them is required.
class SubcommandLine : public ::testing::Test {
protected:
    CLI::App app{"tool: does two things", "tool"};
    CLI::App* run = nullptr;
    CLI::App* show = nullptr;
    int count = 0;
    std::string name;

    void SetUp() override {
        app.set_version_flag("--version", "tool 1.0");
        app.set_help_all_flag("--help-all", "every command's usage");
        app.require_subcommand(1);
        run = app.add_subcommand("run", "runs COUNT times");
        run->add_option("--count", count, "how many times")->check(CLI::PositiveNumber);
        show = app.add_subcommand("show", "shows NAME");
        show->add_option("--name", name, "what to show");
    }

    Parsed parse(std::vector<const char*> argv) {
        argv.insert(argv.begin(), "tool");
        std::ostringstream out, err;
        std::streambuf* const keptOut = std::cout.rdbuf(out.rdbuf());
        std::streambuf* const keptErr = std::cerr.rdbuf(err.rdbuf());
        const std::optional<int> status =
            cli::parse(app, static_cast<int>(argv.size()), argv.data());
        std::cout.rdbuf(keptOut);
        std::cerr.rdbuf(keptErr);
        return {status, out.str(), err.str()};
    }
};

// Help and version go to standard output with status 0, the help of the
// subcommand that --help follows; a bad line goes to standard error with the
// program's name, the problem and the usage of the subcommand at fault.
TEST_F(SubcommandLine, HelpAndProblemsTakeTheUsageOfTheirSubcommand) {
    struct Case {
        std::vector<const char*> arguments;
        int status;
        std::vector<const char*> printed;  // in standard output for status 0, else in error
        const char* notPrinted;            // nowhere in either
    };
    // An option's description shows that the usage printed is its subcommand's.
    const Case cases[] = {
        {{"--help"}, 0, {"Subcommands:", "runs COUNT times"}, "how many times"},
        {{"run", "--help"}, 0, {"how many times"}, "what to show"},
        {{"show", "--help"}, 0, {"what to show"}, "how many times"},
        {{"--help-all"}, 0, {"how many times", "what to show"}, "required"},
        {{"--version"}, 0, {"tool 1.0\n"}, "Usage"},
        {{"run", "--count", "0"},
         2,
         {"tool: --count: Value 0 not in range", "how many times"},
         "what to show"},
        {{"show", "--count", "1"},
         2,
         {"tool: The following arguments were not expected", "what to show"},
         "how many times"},
        {{"run", "--count"}, 2, {"tool: --count: 1 required", "how many times"}, "what to show"},
        {{}, 2, {"tool: A subcommand is required", "runs COUNT times"}, "how many times"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.arguments);
        const std::string line = c.arguments.empty() ? "(none)" : c.arguments.front();
        ASSERT_TRUE(parsed.status.has_value()) << line;
        EXPECT_EQ(*parsed.status, c.status) << line;
        const std::string& shown = c.status == 0 ? parsed.out : parsed.err;
        const std::string& silent = c.status == 0 ? parsed.err : parsed.out;
        for (const char* text : c.printed)
            EXPECT_NE(shown.find(text), std::string::npos)
                << line << ": " << text << " in " << shown;
        EXPECT_EQ(parsed.out.find(c.notPrinted), std::string::npos) << line << ": " << parsed.out;
        EXPECT_EQ(parsed.err.find(c.notPrinted), std::string::npos) << line << ": " << parsed.err;
        EXPECT_TRUE(silent.empty()) << line << ": " << silent;
    }
}

TEST_F(SubcommandLine, AGoodLineGoesOnWithItsValues) {
    const Parsed parsed = parse({"run", "--count=3"});
    EXPECT_FALSE(parsed.status.has_value());
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(run->parsed());
    EXPECT_TRUE(parsed.out.empty() && parsed.err.empty());
}

// A problem found after parsing is told the same way: the program's name,
// the problem, the usage of the subcommand it is about.
TEST_F(SubcommandLine, ARefusalNamesTheProgramAndShowsTheSubcommandsUsage) {
    std::ostringstream err;
    std::streambuf* const kept = std::cerr.rdbuf(err.rdbuf());
    const int status = cli::refuse(*show, "no such name");
    std::cerr.rdbuf(kept);
    EXPECT_EQ(status, cli::kUsageStatus);
    EXPECT_EQ(err.str(), "tool: no such name\n" + show->help());
    EXPECT_NE(err.str().find("--name"), std::string::npos);
}

}  // namespace
}  // namespace corvana::test
