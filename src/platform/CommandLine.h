#pragma once

// The command-line conventions every Corvana program shares, over CLI11:
// --opt value and --opt=value alike, -h/--help and --version printed to
// standard output with status 0, a bad command line told on standard error
// with the usage and status 2. An option given twice takes its last value.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace corvana::cli {

// Status of a command line that cannot be used.
constexpr int kUsageStatus = 2;

// Gives the application the shared help and version flags and usage form;
// `version` is what --version prints.
void prepare(CLI::App& app, const std::string& version);

// Parses the arguments into the application's options. Nothing when the
// program goes on; else the status to exit with after what was printed.
std::optional<int> parse(CLI::App& app, int argc, const char* const* argv);

// Tells why the command line cannot be used, with the usage, on standard
// error; the status to exit with.
int refuse(const CLI::App& app, const std::string& reason);

}  // namespace corvana::cli
