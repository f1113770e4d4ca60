#include <malloc.h>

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
    Options options;
    if (const auto status = readCommandLine(argc, argv, options)) return *status;
    if (options.history) return printHistory(options);
    return runApplication(options);
}
