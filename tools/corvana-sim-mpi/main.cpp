// corvana-sim-mpi: corvana-sim's run spread over the ranks of an MPI job (mpirun on
// one host or a hostfile, srun under Slurm). Rank r of N plays shard r + 1 of N of
// the run; rank 0 gathers the shard reports and prints their merge, the same report
// that `corvana-sim merge` makes of the N shard reports.

#include <mpi.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "corvana-sim/CommandLine.h"
#include "corvana-sim/GameRows.h"
#include "corvana-sim/Progress.h"
#include "corvana-sim/Report.h"
#include "corvana-sim/Simulation.h"
#include "platform/CommandLine.h"

namespace {

namespace sim = corvana::sim;
namespace cli = corvana::cli;

// Ends MPI when main returns, whichever way it does.
struct MpiSession {
    MpiSession(int& argc, char**& argv) { MPI_Init(&argc, &argv); }
    ~MpiSession() { MPI_Finalize(); }
    MpiSession(const MpiSession&) = delete;
    MpiSession& operator=(const MpiSession&) = delete;
};

// Every rank's text at rank 0, in rank order; empty elsewhere.
std::vector<std::string> gather(const std::string& text, int rank, int ranks) {
    const int size = static_cast<int>(text.size());
    std::vector<int> sizes(static_cast<std::size_t>(ranks));
    MPI_Gather(&size, 1, MPI_INT, sizes.data(), 1, MPI_INT, 0, MPI_COMM_WORLD);
    std::vector<int> offsets(sizes.size(), 0);
    int total = 0;
    for (std::size_t r = 0; r < sizes.size(); ++r) {
        offsets[r] = total;
        total += sizes[r];
    }
    std::string all(rank == 0 ? static_cast<std::size_t>(total) : 0, '\0');
    MPI_Gatherv(text.data(), size, MPI_CHAR, all.data(), sizes.data(), offsets.data(), MPI_CHAR, 0,
                MPI_COMM_WORLD);
    std::vector<std::string> texts;
    if (rank == 0)
        for (std::size_t r = 0; r < sizes.size(); ++r)
            texts.push_back(all.substr(static_cast<std::size_t>(offsets[r]),
                                       static_cast<std::size_t>(sizes[r])));
    return texts;
}

int run(int argc, char** argv) {
    MpiSession mpi(argc, argv);
    int rank = 0, ranks = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);

    CLI::App app(
        "corvana-sim-mpi: corvana-sim's run over the ranks of an MPI job. --spins is the "
        "total over all ranks; rank r of N plays shard r+1/N with its part of the spins on "
        "--threads threads; rank 0 prints the merge of the shard reports.",
        "corvana-sim-mpi");
    sim::prepareApp(app);
    // The games come from the registry, whose engines are built only for this text.
    app.footer([] { return "GAME is one of " + sim::knownGames() + "."; });
    app.set_version_flag("--version", "corvana-sim-mpi " + sim::toolVersion());
    sim::RunCommandLine line;
    sim::addRunOptions(app, line);
    // Only rank 0 speaks; every rank parses the same arguments to the same end.
    if (rank != 0) {
        std::cerr.rdbuf(nullptr);
        std::cout.rdbuf(nullptr);
    }
    if (const auto status = cli::parse(app, argc, argv)) return *status;
    if (!line.shard.empty()) return cli::refuse(app, "--shard is the rank's: rank r plays r+1/N");
    if (const auto problem = sim::finishRunOptions(line)) return cli::refuse(app, *problem);

    // This rank's part of the spins; the first ranks take one more of the remainder.
    const std::int64_t all = line.options.spins;
    line.options.spins = all / ranks + (rank < all % ranks ? 1 : 0);
    line.options.shard = {rank, ranks};
    std::string report;
    if (line.options.spins > 0) {
        sim::ProgressLine progress(line.options.spins, stderr);
        sim::ProgressWatch watch;
        if (rank == 0 && (line.progress || sim::errorIsTerminal()))
            watch = [&](std::int64_t done, double seconds, bool finished) {
                progress.show(done, seconds, finished);
            };
        const sim::RunReport played = sim::run(line.options, watch);
        report = played.total.violation.empty()
                     ? sim::formatJson(played)
                     : "invariant broken, run stopped: " + played.total.violation;
    }
    const std::vector<std::string> reports = gather(report, rank, ranks);
    if (rank != 0) return 0;

    std::vector<std::pair<std::string, sim::RunReport>> shards;
    for (std::size_t r = 0; r < reports.size(); ++r) {
        if (reports[r].empty()) continue;  // a rank without spins
        sim::ParsedReport parsed = sim::parseReport(reports[r]);
        if (!parsed.error.empty()) {
            std::cerr << "corvana-sim-mpi: rank " << r << ": " << reports[r] << "\n";
            return 1;
        }
        shards.emplace_back("rank " + std::to_string(r), std::move(parsed.report));
    }
    const sim::MergeResult merged = sim::merge(shards);
    if (!merged.error.empty()) {
        std::cerr << "corvana-sim-mpi: merge refused: " << merged.error << "\n";
        return 1;
    }
    std::cout << sim::formatReport(merged.report, line.format());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return corvana::cli::runReporting("corvana-sim-mpi", [&] { return run(argc, argv); });
}
