#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/HistoryDump.h"
#include "app/Options.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The picture rasterising threads would otherwise each keep a heap of
    // their own, holding a page's pictures long after they became textures.
    mallopt(M_ARENA_MAX, 2);
#endif
    using namespace corvana::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "corvana: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("corvana %s\n", CORVANA_VERSION);
        return 0;
    }
    if (options->history) return printHistory(*options);
    return runApplication(*options);
}
