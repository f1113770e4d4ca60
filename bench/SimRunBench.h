#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace corvana::bench {

// Runs corvana-sim (built beside the benchmark) with `arguments`, `spinsPerThread`
// spins for each of `threads` threads in sessions of a million, and `--json`, and puts
// the tool's own figure of spins per second over all threads (wall time of the whole
// run) into the state's counters.
inline void simRunFigures(benchmark::State& state, const std::string& arguments,
                          long long spinsPerThread, int threads) {
    const std::string tool =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "corvana-sim").string();
    const std::string command = tool + " " + arguments + " --json --spins " +
                                std::to_string(spinsPerThread * threads) + " --threads " +
                                std::to_string(threads);
    double perSecond = 0;
    for (auto _ : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string output;
        char buffer[4096];
        while (pipe && fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
        const auto report = nlohmann::json::parse(output, nullptr, false);
        if (report.is_discarded() || !report.contains("spins_per_second")) {
            state.SkipWithError("corvana-sim gave no report");
            return;
        }
        perSecond = report["spins_per_second"].get<double>();
    }
    state.counters["spins_per_second"] = perSecond;
    state.counters["per_thread"] = perSecond / threads;
}

}  // namespace corvana::bench
