/*
 * Turns the outcome of a command line, or of a program's body, into an exit status. CLI11 reports
 * help, version and errors as exceptions; parse catches them, prints the answer and returns a
 * status, with bad input going through refuse. An empty result means the program goes on.
 */
#include "platform/CommandLine.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <vector>

namespace corvana::cli {

void prepare(CLI::App& app, const std::string& version) {
    app.get_formatter()->label("Usage", "usage");
    app.get_formatter()->label("OPTIONS", "options");
    app.get_formatter()->column_width(26);
    // CLI11 copies these defaults into an option when it is added, so prepare has to run before
    // the program adds its own.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "this text");
    app.set_version_flag("--version", version, "the version");
}

std::optional<int> parse(CLI::App& app, int argc, const char* const* argv) {
    // The help and version exceptions derive from ParseError, so their handlers stand first;
    // otherwise --help would end with status 2.
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        // The help of the subcommand chosen, if any.
        std::cout << app.help() << std::flush;
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All) << std::flush;
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n' << std::flush;
        return 0;
    } catch (const CLI::ParseError& e) {
        // The command at fault: the last subcommand chosen, else the program.
        const std::vector<CLI::App*> chosen = app.get_subcommands();
        return refuse(chosen.empty() ? app : *chosen.back(), e.what());
    }
}

int refuse(const CLI::App& command, const std::string& reason) {
    // Climbs from a subcommand to the top, so the message starts with the program's name while the
    // usage stays the subcommand's.
    const CLI::App* program = &command;
    while (program->get_parent() != nullptr) program = program->get_parent();
    std::cerr << program->get_name() << ": " << reason << '\n' << command.help() << std::flush;
    return kUsageStatus;
}

int runReporting(const std::string& program, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << '\n' << std::flush;
    } catch (...) {
        std::cerr << program << ": stopped by an unknown error\n" << std::flush;
    }
    // Reached only after one of the handlers has printed.
    return kFailureStatus;
}

}  // namespace corvana::cli
