/*
 * Prints the rounds and meters stored in a data folder without starting the terminal. JSON goes to
 * stdout and every complaint to stderr, so the output can be piped. The open and read callbacks
 * only fill local variables; the function then runs the loop until the read has answered, and
 * reports afterwards.
 */
#include "app/HistoryDump.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "history/RoundLog.h"
#include "platform/ManualEventLoop.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sqlite/SqliteDatabase.h"

namespace corvana::app {

int printHistory(const Options& options) {
    const std::string folder =
        options.dataDir.empty()
            ? SdlDevice::defaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
            : options.dataDir;
    const std::string path = folder + "/properties.db";
    // With an error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        // Nothing was played here yet; the file is not created by reading.
        std::fprintf(stderr, "corvana: no stored data in %s\n", folder.c_str());
        std::fputs(RoundLog::toJsonLines({}).c_str(), stdout);
        return 0;
    }
    // Declared before the database, which holds on to it and so must be destroyed first.
    ManualEventLoop loop;
    SqliteDatabase database(loop);
    std::string openError;
    database.open(path, [&openError](bool ok, const std::string& error) {
        // A failure always leaves some text here, because a non-empty openError is what later
        // selects exit status 1.
        if (!ok) openError = error.empty() ? "cannot open" : error;
    });
    bool done = false;
    StoredHistory history;
    std::string readError;
    RoundLog::readStored(database, [&](StoredHistory stored, std::string error) {
        history = std::move(stored);
        readError = std::move(error);
        done = true;
    });
    database.drain();
    // Stops as well when nothing is in flight, so an unanswered read cannot hang the command.
    while (!done && database.inFlight() > 0) {
        loop.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Runs what was queued after the last pass, or when the loop above never ran.
    loop.runPending();
    if (!openError.empty()) {
        std::fprintf(stderr, "corvana: cannot open %s: %s\n", path.c_str(), openError.c_str());
        return 1;
    }
    for (const std::string& problem : history.problems)
        std::fprintf(stderr, "corvana: %s\n", problem.c_str());
    // A store from before the history existed has no table yet: an empty history.
    if (!readError.empty()) std::fprintf(stderr, "corvana: history: %s\n", readError.c_str());
    std::fputs(RoundLog::toJsonLines(history).c_str(), stdout);
    return 0;
}

}  // namespace corvana::app
