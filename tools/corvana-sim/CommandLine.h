#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Report.h"
#include "Simulation.h"

namespace corvana::sim {

// A count as analysts write it: 1000000, 1_000_000, 1e6, 2.5e6, 10M, 250k, 2G;
// empty unless it is a whole number from 0 to 2^63 - 1.
std::optional<std::int64_t> parseCount(std::string_view text);

// `run`'s command line, shared by corvana-sim and corvana-sim-mpi.
struct RunCommandLine {
    int game = 0;
    RunOptions options;
    std::string shard;  // "K/N"
    bool json = false;
    bool csv = false;
    bool progress = false;

    Format format() const { return json ? Format::Json : csv ? Format::Csv : Format::Text; }
};

// Puts run's arguments and options on `command`.
void addRunOptions(CLI::App& command, RunCommandLine& line);

// The checks CLI11 cannot make once run's command line is parsed: the game has a
// registry row, the shard reads K/N, --threads 0 becomes all cores. Gives the
// problem, if any.
std::optional<std::string> finishRunOptions(RunCommandLine& line);

// The usage layout of corvana-sim's programs on `app`, before any command is
// added. They parse with cli::parse and refuse with cli::refuse.
void prepareApp(CLI::App& app);

// The validator that reads a count (parseCount) into its decimal digits.
CLI::Validator countValidator();

}  // namespace corvana::sim
