#pragma once

// The command-line conventions every Corvana program shares, over CLI11:
// --opt value and --opt=value alike, -h/--help and --version printed to
// standard output with status 0, a bad command line told on standard error
// with the usage and status 2. An option given twice takes its last value.

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>

namespace corvana::cli {

// Status of a command line that cannot be used.
constexpr int kUsageStatus = 2;
// Status of a program stopped by an error it did not expect (out of memory, a file
// system fault).
constexpr int kFailureStatus = 1;

// Gives the application the shared help and version flags and usage form;
// `version` is what --version prints.
void prepare(CLI::App& app, const std::string& version);

// Parses the arguments into the application's options. Nothing when the
// program goes on; else the status to exit with after what was printed. For
// a program of subcommands, --help prints the usage of the subcommand it
// follows (and --help-all, where the program offers it, everything), and a
// bad command line is told with the usage of the subcommand at fault.
std::optional<int> parse(CLI::App& app, int argc, const char* const* argv);

// Tells why the command line cannot be used, as "program: reason" with the
// usage of `command` (the program or one of its subcommands), on standard
// error; the status to exit with.
int refuse(const CLI::App& command, const std::string& reason);

// Runs a program's main body and returns its status; an exception that escapes the body
// is told on standard error as "program: what" and gives kFailureStatus, not an abort.
int runReporting(const std::string& program, const std::function<int()>& body);

}  // namespace corvana::cli
