#include "platform/CommandLine.h"

#include <cstdio>
#include <exception>
#include <iostream>

namespace corvana::cli {

void prepare(CLI::App& app, const std::string& version) {
    app.get_formatter()->label("Usage", "usage");
    app.get_formatter()->label("OPTIONS", "options");
    app.get_formatter()->column_width(26);
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "this text");
    app.set_version_flag("--version", version, "the version");
}

std::optional<int> parse(CLI::App& app, int argc, const char* const* argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help() << std::flush;
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n' << std::flush;
        return 0;
    } catch (const CLI::ParseError& e) {
        return refuse(app, e.what());
    }
}

int refuse(const CLI::App& app, const std::string& reason) {
    std::cerr << app.get_name() << ": " << reason << '\n' << app.help() << std::flush;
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
    return kFailureStatus;
}

}  // namespace corvana::cli
