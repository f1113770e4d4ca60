// Every page of the terminal left alone in the real loop (SdlEventLoop, a
// real window, the renderer the application would use): frames drawn and
// CPU per second once the page has settled, for each renderer, and the
// process's peak memory. Prints figures; asserts nothing.
//
//   idle_bench [--renderer software|accelerated|auto|all] [--window WxH]
//              [--seconds S] [--page NAME]
//
// A display is needed for the accelerated renderer (DISPLAY, e.g. Xvfb);
// without one SDL's offscreen driver is used and only the software renderer
// is measured.
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NoHttp.h"
#include "account/Common.h"
#include "account/Terminal.h"
#include "games/nineline/KalimboProperties.h"
#include "games/nineline/QuillonProperties.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/RecordingAudio.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlEventLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "registry/StandardGames.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "timesync/SyncTimer.h"

namespace corvana {
namespace {

using bench::NoHttp;

// User and system time of all the process's threads since it started. One reading means little by
// itself, so measure() subtracts two of them.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // The microsecond parts may add up to more than a second: 700000 and 600000 give 1.3 s, which
    // the floating-point division carries over correctly.
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// ru_maxrss is in kilobytes on Linux, and it is a high-water mark that never falls, so a page's
// row also carries the peak of the pages measured before it.
double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The process's resident memory now, from /proc (0 where there is none).
double residentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    // The second number is the resident size; the first is read only to get past it.
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    // statm counts pages, taken here as 4096 bytes each: 25600 resident pages come out as 100 MB.
    return read ? static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0) : 0;
}

// A page and how to open it from a fresh host.
struct PageCase {
    // Printed in the table and compared with the value of --page.
    const char* name;
    std::function<void(GameClient&)> open;
};

// Opens the game, then steps through its info pages: input 1 brings up the first and input 6 each
// further one. With infoPages 2 it sends 1 and then 6; with 0 it sends nothing and the base page
// stays.
void openGame(GameClient& host, int id, int infoPages) {
    host.initGame(id);
    for (int i = 0; i < infoPages; ++i) host.inputInterface().ctrlInput(i == 0 ? 1 : 6);
}

// The cases in the order they are measured. The bonus cases set flags in the game's record before
// openGame, because the page has to find them there when initGame opens it.
std::vector<PageCase> pages() {
    return {
        {"lobby", [](GameClient& host) { host.initGameSelector(); }},
        {"52 base", [](GameClient& host) { openGame(host, 52, 0); }},
        {"52 info 1", [](GameClient& host) { openGame(host, 52, 1); }},
        {"52 info 2", [](GameClient& host) { openGame(host, 52, 2); }},
        {"52 rope bonus",
         [](GameClient& host) {
             host.terminal().gameRecord<KalimboProperties>(52)->bonus = true;
             openGame(host, 52, 0);
         }},
        {"52 extra bonus",
         [](GameClient& host) {
             // Both flags are set here; bonus alone is the rope bonus case above.
             host.terminal().gameRecord<KalimboProperties>(52)->bonus = true;
             host.terminal().gameRecord<KalimboProperties>(52)->extraBonus = true;
             openGame(host, 52, 0);
         }},
        {"55 base", [](GameClient& host) { openGame(host, 55, 0); }},
        {"55 info 1", [](GameClient& host) { openGame(host, 55, 1); }},
        {"55 info 2", [](GameClient& host) { openGame(host, 55, 2); }},
        {"58 base", [](GameClient& host) { openGame(host, 58, 0); }},
        {"58 info 1", [](GameClient& host) { openGame(host, 58, 1); }},
        {"58 info 2", [](GameClient& host) { openGame(host, 58, 2); }},
        {"58 jump bonus",
         [](GameClient& host) {
             host.terminal().gameRecord<QuillonProperties>(58)->bonus = true;
             openGame(host, 58, 0);
         }},
        {"58 side bonus",
         [](GameClient& host) {
             host.terminal().gameRecord<QuillonProperties>(58)->bonus = true;
             host.terminal().gameRecord<QuillonProperties>(58)->extraBonus = true;
             openGame(host, 58, 0);
         }},
    };
}

// Averages over the measured stretch. cpuPercent is relative to one core, so several busy threads
// can take it above 100.
struct Figures {
    double framesPerSecond = 0;
    double cpuPercent = 0;
};

// Opens the page in a fresh host, lets it settle, then measures it idle.
Figures measure(const PageCase& page, SdlRenderer& renderer, SdlEventLoop& loop, Stage& stage,
                double seconds) {
    // The sync timer is reset through its class, not through a host, so each page begins by
    // clearing what the previous one may have left there.
    SyncTimer::resetForTests();
    auto host = std::make_unique<GameClient>(
        static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()), std::nullopt,
        [](const std::string&) {}, Common::kCardsBonusInterval, standardGames());
    stage.addChild(host->viewPtr());
    host->onAddedToDisplay();
    page.open(*host);
    renderer.invalidate();

    // Runs the real loop for s seconds: run() blocks until the timer calls quit(). The cancel
    // afterwards removes the timer in case the loop ended for another reason, so that it can't cut
    // a later run short.
    auto runFor = [&](double s) {
        const TimerId stop =
            loop.setTimeout(static_cast<TimeMs>(s * 1000), [&loop] { loop.quit(); });
        loop.run();
        loop.cancel(stop);
    };
    runFor(2.0);  // entry animations end, pictures are rasterised
    // Baselines are taken only after settling, so loading and entry animations stay out of the
    // figures. The frame count is the renderer's running total over all its pages, hence the
    // subtraction.
    const std::uint64_t frames0 = renderer.framesDrawn();
    const double cpu0 = cpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    runFor(seconds);
    // The time that really passed, since the loop may stop somewhat later than asked. 150 frames
    // and 0.25 s of CPU in 5 s give 30 frames per second and 5 %.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    Figures f;
    f.framesPerSecond = static_cast<double>(renderer.framesDrawn() - frames0) / wall;
    f.cpuPercent = 100.0 * (cpuSeconds() - cpu0) / wall;

    // The view leaves the stage before the host that owns the page is destroyed.
    host->view().removeFromParent();
    host.reset();
    runFor(0.1);  // pages are destroyed on a later turn of the loop
    return f;
}

struct Options {
    std::vector<std::string> renderers{"software", "accelerated"};
    int width = 1280, height = 720;
    double seconds = 5;
    // Empty means every page.
    std::string page;
};

// Returns nothing for an unknown name or a missing value, and main then prints the usage. The
// window branch has no body because sscanf has already stored both numbers when its condition
// holds; "1280" alone matches one number and is refused.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    // Every option is a name and its value.
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--renderer" && v) {
            o.renderers = std::string(v) == "all"
                              ? std::vector<std::string>{"software", "accelerated"}
                              : std::vector<std::string>{v};
        } else if (a == "--window" && v && std::sscanf(v, "%dx%d", &o.width, &o.height) == 2) {
        } else if (a == "--seconds" && v) {
            o.seconds = std::atof(v);
        } else if (a == "--page" && v) {
            o.page = v;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

// Returns 1 only if SDL can't start. A renderer whose window can't be created is skipped and the
// others still run.
int run(const Options& options) {
    const bool display = std::getenv("DISPLAY") != nullptr;
    // The driver variables must be set before SDL_Init, which reads them to pick its drivers.
    if (!display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "idle_bench: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Init();
    AssetRegistry assets;
    assets.loadDirectory(CORVANA_ASSET_DIR);

    std::printf("idle pages at %dx%d, %s, %.0f s each after 2 s to settle\n", options.width,
                options.height, display ? "on the display" : "offscreen", options.seconds);
    std::printf("%-16s %-12s %10s %8s %8s %8s %9s\n", "page", "renderer", "frames/s", "CPU %",
                "RSS MB", "peak MB", "pics MB");
    for (const std::string& which : options.renderers) {
        // The value "auto" has no test of its own and falls through to Automatic.
        const RendererChoice choice = which == "software"      ? RendererChoice::Software
                                      : which == "accelerated" ? RendererChoice::Accelerated
                                                               : RendererChoice::Automatic;
        // Without a display this skips the automatic choice too, not just the accelerated one.
        if (choice != RendererChoice::Software && !display) continue;
        SDL_Window* window =
            SDL_CreateWindow("idle_bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, SDL_WINDOW_SHOWN);
        if (!window) {
            std::fprintf(stderr, "idle_bench: no window: %s\n", SDL_GetError());
            continue;
        }
        {
            // This inner scope ends before SDL_DestroyWindow, so the device and renderer are gone
            // while their window still exists.
            SdlEventLoop loop;
            Xoshiro256 random(1);
            RecordingAudio audio(loop);
            NoHttp http;
            SdlDevice device(window, "en", "/tmp");
            Stage stage(options.width, options.height);
            // One renderer serves all pages of this choice, so its picture cache can still hold
            // pictures from earlier pages when a row is printed.
            SdlRenderer renderer(window, assets.library(), choice);
            Platform p;
            p.loop = &loop;
            p.random = &random;
            p.audio = &audio;
            p.http = &http;
            p.device = &device;
            p.assets = &assets;
            p.stage = &stage;
            Platform::install(p);
            loop.setFrameHandler([&] {
                stage.tick();
                renderer.drawIfChanged(stage);
            });
            // An exposed window has to be painted again even though nothing on the stage changed.
            loop.onEvent = [&](const SDL_Event& e) {
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    renderer.exposed();
            };
            std::printf("%s: %s\n", which.c_str(), renderer.description().c_str());
            for (const PageCase& page : pages()) {
                if (!options.page.empty() && options.page != page.name) continue;
                const Figures f = measure(page, renderer, loop, stage, options.seconds);
                // measure() has already destroyed the page by now, so the resident figure is what
                // remains after it, not what it used while open.
                std::printf("%-16s %-12s %10.1f %8.1f %8.1f %8.1f %9.1f\n", page.name,
                            renderer.name().c_str(), f.framesPerSecond, f.cpuPercent,
                            residentMegabytes(), peakMegabytes(),
                            static_cast<double>(renderer.cachedPictureBytes()) / (1 << 20));
                // Each row takes seconds to produce; flushing shows it at once even when the
                // output goes to a pipe.
                std::fflush(stdout);
            }
            // The handler refers to the stage and renderer, which are destroyed before the loop,
            // so it is dropped first. The platform is emptied likewise, as it points at these
            // locals.
            loop.setFrameHandler(nullptr);
            SyncTimer::resetForTests();
            Platform::install(Platform{});
        }
        SDL_DestroyWindow(window);
    }
    std::printf("peak memory of the process: %.1f MB\n", peakMegabytes());
    TTF_Quit();
    SDL_Quit();
    return 0;
}

}  // namespace
}  // namespace corvana

int main(int argc, char** argv) {
    const auto options = corvana::parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: idle_bench [--renderer software|accelerated|auto|all] [--window WxH] "
                     "[--seconds S] [--page NAME]\n");
        return 2;
    }
    return corvana::run(*options);
}
