#include "app/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/KeyMap.h"
#include "platform/ManualEventLoop.h"
#include "platform/Mixer.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/ScriptRunner.h"
#include "platform/SoundSwitch.h"
#include "platform/Stage.h"
#include "platform/TextEscape.h"
#include "platform/WindowPlacement.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/native/AssetFolder.h"
#include "platform/native/DataFolderLock.h"
#include "platform/native/FileNotifications.h"
#include "platform/native/NotifyAction.h"
#include "platform/native/TextMeasure.h"
#include "platform/sdl/OpenGlProbe.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlEventLoop.h"
#include "platform/sdl/SdlIcon.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWavDecoder.h"
#include "platform/sdl/SdlWindowMode.h"
#include "platform/sodium/ChaChaRandom.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "properties/PropertiesHolder.h"
#include "registry/StandardGames.h"
#include "shell/CorvanaSM.h"
#include "shell/GameClient.h"
#include "shell/HostKeys.h"
#include "shell/Localization.h"
#include "shell/RecordSaver.h"
#include "timesync/SyncTimer.h"

namespace corvana::app {
namespace {

using Clock = std::chrono::steady_clock;

// How long the OpenGL probe may take before the renderer is chosen without it.
constexpr int kOpenGlProbeMs = 3000;

long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// SDL and its two helper libraries, shut down in reverse on every path out.
constexpr const char* kNoDisplay = "no display: set DISPLAY or use --headless";

bool nonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool displayNamed() {
    return nonEmptyEnvironment("DISPLAY") || nonEmptyEnvironment("WAYLAND_DISPLAY");
}

bool videoDriverAskedFor() {
    return nonEmptyEnvironment("SDL_VIDEODRIVER");
}

bool windowlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

struct SdlSession {
    bool ok = false;
    explicit SdlSession(bool headless) {
        if (headless) {
            // Before SDL_Init: no window system and no sound card needed.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (!headless && !displayNamed())
                std::fprintf(stderr, "corvana: %s\n", kNoDisplay);
            else
                std::fprintf(stderr, "corvana: cannot start SDL: %s\n", SDL_GetError());
            return;
        }
        // SDL falls back on a driver without a screen; a window nobody can
        // see would look like a terminal that never started.
        if (!headless && !videoDriverAskedFor() && windowlessDriver(SDL_GetCurrentVideoDriver())) {
            std::fprintf(stderr, "corvana: %s\n", kNoDisplay);
            return;
        }
        if (TTF_Init() != 0)
            debug::line(std::string("corvana: no text rendering: ") + TTF_GetError());
        ok = true;
    }
    ~SdlSession() {
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// The window outlives everything drawn into it.
struct Window {
    SDL_Window* window = nullptr;
    ~Window() {
        if (window) SDL_DestroyWindow(window);
    }
};

// The folder of the artwork and sounds, found before any window opens; empty
// (and the reason printed) when there is none to load.
// `texts FILE`: every text drawn so far, one a line, as "PX<tab>TEXT" with the
// smallest font size in output pixels it was drawn at, smallest first; the
// window's height heads the file ("height H").
std::string writeTextSizes(const SdlRenderer& renderer, int outputHeight, const std::string& file) {
    std::vector<std::pair<int, std::string>> sizes;
    for (const auto& [text, px] : renderer.drawnTextSizes())
        sizes.emplace_back(px, escapeControlCharacters(text));
    std::sort(sizes.begin(), sizes.end());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "height " << outputHeight << '\n';
    for (const auto& [px, text] : sizes) out << px << '\t' << text << '\n';
    out.close();
    return out ? std::string() : "cannot write " + file;
}

std::string chooseAssetFolder(const Options& options) {
    const AssetFolder folder = AssetFolder::findForGame(options.assetDir);
    if (!folder.found()) {
        std::fprintf(stderr, "corvana: %s\n", folder.failureMessage().c_str());
        return {};
    }
    debug::line("corvana: artwork and sounds from " + folder.path());
    return folder.path();
}

// The window shows the game's own icon; without one it keeps the system's.
void setWindowIcon(SDL_Window* window, const AssetRegistry& assets) {
    const std::string error = SdlIcon::setOnWindow(window, SdlIcon::document(assets.library()));
    if (!error.empty()) debug::line("corvana: no window icon: " + error);
}

}  // namespace

int runApplication(const Options& options) {
    const Clock::time_point started = Clock::now();
    const RendererChoice rendererChoice = options.renderer.value_or(
        options.headless ? RendererChoice::Software : RendererChoice::Automatic);
    // Which OpenGL the machine has is found in a child process, while the
    // assets load here; it must start before SDL does.
    OpenGlProbe openGlProbe;
    const char* hintedDriver = std::getenv("SDL_RENDER_DRIVER");
    const bool probe = rendererChoice == RendererChoice::Automatic &&
                       !(hintedDriver && *hintedDriver) && !options.headless;
    if (probe && !openGlProbe.start())
        debug::line("corvana: cannot look for OpenGL in a child process; looking here");

    const bool scripted = !options.script.empty();
    // What the command line names is checked before anything starts: a run
    // without its script or its artwork would only show a blank window.
    std::string scriptText;
    if (scripted) {
        std::string error;
        if (!ScriptRunner::readScript(options.script, scriptText, error)) {
            std::fprintf(stderr, "corvana: %s\n", error.c_str());
            return 2;
        }
    }
    // A folder named with --assets is a bad command line; without one, the
    // installation itself lacks its artwork.
    const int noArtworkStatus = options.assetDir.empty() ? 1 : 2;
    const std::string assetDir = chooseAssetFolder(options);
    if (assetDir.empty()) return noArtworkStatus;
    const SdlWavDecoder soundFiles;
    AssetRegistry assets;
    assets.setSoundFileDecoder(&soundFiles);
    assets.loadDirectory(assetDir);
    if (assets.library().classes.empty()) {
        std::fprintf(stderr,
                     "corvana: no artwork in %s (no manifests with classes below its art/)\n",
                     escapeControlCharacters(assetDir).c_str());
        return noArtworkStatus;
    }

    SdlSession sdl(options.headless);
    if (!sdl.ok) return 1;

    // A scripted run replays exactly from its seed. The terminal itself draws
    // from ChaCha20 keyed by the operating system, and does not start without
    // it: no other seed would keep the next outcome unpredictable.
    std::unique_ptr<RandomSource> random;
    if (scripted) {
        random = std::make_unique<Xoshiro256>(options.seed.value_or(1));
    } else {
        ChaChaRandom::Seeded seeded = ChaChaRandom::fromOsEntropy();
        if (!seeded.generator) {
            const std::string message = "The terminal cannot start: " + seeded.error +
                                        ". Without it the games' outcomes could be predicted.";
            std::fprintf(stderr, "corvana: %s\n", message.c_str());
            if (!options.headless)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Corvana", message.c_str(), nullptr);
            return 1;
        }
        random = std::move(seeded.generator);
    }

    // Shown once it has the place it is to have.
    const Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    Window holder;
    holder.window = SDL_CreateWindow("Corvana", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.windowWidth, options.windowHeight, windowFlags);
    SDL_Window* window = holder.window;
    if (!window) {
        std::fprintf(stderr, "corvana: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window, WindowMemory::kMinWidth, WindowMemory::kMinHeight);
    setWindowIcon(window, assets);

    // --- the platform services
    SdlDevice device(window, options.language, options.dataDir);
    std::string dirError;
    if (!device.prepareDataDirectory(dirError)) {
        std::fprintf(stderr, "corvana: %s\n", dirError.c_str());
        return 1;
    }
    // Two terminals on one folder would play from one balance, and the last
    // writer would win.
    DataFolderLock folderLock;
    switch (folderLock.acquire(device.dataDirectory(), dirError)) {
        case DataFolderLock::Outcome::Locked:
            break;
        case DataFolderLock::Outcome::HeldElsewhere:
            std::fprintf(stderr, "corvana: another corvana is running on the data folder %s\n",
                         device.dataDirectory().c_str());
            return 1;
        case DataFolderLock::Outcome::Failed:
            std::fprintf(stderr, "corvana: %s\n", dirError.c_str());
            return 1;
    }
    // The store itself too: a folder may hold a link to another folder's store.
    const std::string storePath = device.dataDirectory() + "/" + PropertiesHolder::kFileName;
    switch (folderLock.acquireStore(storePath, dirError)) {
        case DataFolderLock::Outcome::Locked:
            break;
        case DataFolderLock::Outcome::HeldElsewhere:
            std::fprintf(stderr, "corvana: another corvana is running on the store %s\n",
                         storePath.c_str());
            return 1;
        case DataFolderLock::Outcome::Failed:
            std::fprintf(stderr, "corvana: %s\n", dirError.c_str());
            return 1;
    }

    // A player's window opens where and as it was left; the command line
    // overrides that, and scripted or headless runs neither read nor change it.
    const bool remembersWindow = !scripted && !options.headless;
    const WindowMemory windowMemory(WindowMemory::settingsFileIn(device.dataDirectory()));
    SdlWindowMode windowMode(window);
    if (remembersWindow && !options.windowGiven) {
        if (const std::optional<WindowPlacement> remembered = windowMemory.recall())
            windowMode.place(*remembered);
    }
    if (options.fullscreen) windowMode.setMode(SdlWindowMode::Mode::Fullscreen);
    if (!options.headless) SDL_ShowWindow(window);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);

    // Scripted runs move on virtual time, as fast as they can; the same
    // script and seed give the same run.
    std::unique_ptr<ManualEventLoop> manualLoop;
    std::unique_ptr<SdlEventLoop> sdlLoop;
    EventLoop* loop = nullptr;
    if (scripted) {
        manualLoop = std::make_unique<ManualEventLoop>();
        loop = manualLoop.get();
    } else {
        sdlLoop = std::make_unique<SdlEventLoop>();
        loop = sdlLoop.get();
    }

    Mixer mixer(*loop);
    // The player's remembered choice mutes the mixer; --mute holds it off for this run
    // without changing what is remembered.
    SoundSwitch soundSwitch(
        mixer, SoundSwitch::settingsFileIn(device.dataDirectory()),
        options.mute ? SoundSwitch::RunOverride::Muted : SoundSwitch::RunOverride::None);
    SdlAudioDevice audioDevice(mixer);
    // A scripted run's virtual time runs far ahead of any speaker. A run muted by the
    // player opens the speaker all the same, so unmuting is heard at once.
    if (!options.mute && !scripted) audioDevice.open();

    Stage stage(windowW, windowH);
    const std::optional<std::string> probedOpenGl =
        probe ? openGlProbe.renderer(kOpenGlProbeMs) : std::nullopt;
    SdlRenderer renderer(window, assets.library(), rendererChoice, probedOpenGl);
    if (!renderer.ok()) return 1;
    debug::line("corvana: " + renderer.description());

    // --- wiring point: store, HTTP and notifications
    SqliteDatabase database(*loop);
    CurlHttpClient http(*loop);
    FileNotifications notifications(*loop, device.dataDirectory());

    Platform platform;
    platform.loop = loop;
    platform.random = random.get();
    platform.audio = &mixer;
    platform.http = &http;
    platform.notifications = &notifications;
    platform.device = &device;
    platform.database = &database;
    platform.assets = &assets;
    platform.stage = &stage;
    platform.sound = &soundSwitch;
    Platform::install(platform);
    // The artwork's texts follow the device language by the same rule as the
    // language states of the buttons and the lobby.
    // A longer form is set smaller to fit its box, measured with the
    // renderer's font.
    {
        TextMeasure measure;
        const AssetRegistry::TextWidth width = [&measure](const std::string& line, bool bold,
                                                          int px) {
            return measure.width(line, bold, px);
        };
        switch (Localization::getLanguageID()) {
            case Localization::LANGUAGE_RU:
                assets.useLanguage("ru", width);
                break;
            case Localization::LANGUAGE_DE:
                assets.useLanguage("de", width);
                break;
            default:
                break;
        }
    }

    const char* serviceOption = options.timeService.empty() ? nullptr : options.timeService.c_str();
    SyncTimer::endpoint =
        SyncTimer::chooseEndpoint(serviceOption, std::getenv(SyncTimer::kEndpointEnvironment));

    // --- the system
    auto entry = std::make_unique<CorvanaSM>(standardGames());
    stage.addChild(entry->viewPtr());
    stage.onResize = [&](double w, double h) {
        entry->layout(static_cast<int>(w), static_cast<int>(h));
    };

    KeyMap keys;
    bindHostKeys(keys, [&entry] { return entry->host(); });
    SdlInput input(window, stage, keys);

    auto windowEvent = [&](const SDL_Event& e) {
        if (e.type == SDL_RENDER_TARGETS_RESET) {
            renderer.invalidate();  // the kept frame is gone
            return;
        }
        if (e.type != SDL_WINDOWEVENT) return;
        windowMode.windowEvent(e);
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The size the window has taken, which a window manager may
                // have made other than the one asked for.
                stage.resize(e.window.data1, e.window.data2);
                renderer.invalidate();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                renderer.exposed();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                device.windowActivated();
                break;
            default:
                break;
        }
    };

    // CORVANA_TRACE_FRAMES=1 names every frame drawn (the start-up benchmark
    // counts them); the first one is always reported.
    const bool traceFrames = std::getenv("CORVANA_TRACE_FRAMES") != nullptr;
    bool firstFrameReported = false;
    auto drawn = [&] {
        if (traceFrames)
            debug::line("corvana: frame " + std::to_string(renderer.framesDrawn()) + " drawn at " +
                        std::to_string(msSince(started)) + " ms");
        if (firstFrameReported) return;
        firstFrameReported = true;
        debug::line("corvana: first frame after " + std::to_string(msSince(started)) + " ms");
    };

    int status = 0;
    if (scripted) {
        ManualEventLoop& ml = *manualLoop;
        // Virtual time moves only once the store and the network are quiet.
        ml.setBusyCheck([&] {
            http.pump();
            return database.inFlight() > 0 || http.inFlight() > 0;
        });
        loop->setFrameHandler([&] { stage.tick(); });
        ScriptRunner runner(ml, stage);
        runner.keys = &keys;
        runner.onShot = [&](const std::string& file) {
            std::string error = renderer.screenshot(stage, file);
            drawn();
            return error;
        };
        if (!options.headless) {
            runner.afterStep = [&] {
                SDL_Event e;
                while (SDL_PollEvent(&e) == 1) windowEvent(e);  // the script, not the user, plays
                if (renderer.drawIfChanged(stage)) drawn();
            };
        }
        // --- wiring point: script actions of other parts (runner.addAction)
        // `notify CHIPS`: a bonus notification carrying that many chips falls due now.
        addNotifyAction(runner, notifications);
        runner.addAction("texts", {{ScriptArg::Word}, {}},
                         [&](ScriptRunner&, const ScriptStep& step) {
                             int width = 0, height = 0;
                             SDL_GetWindowSize(window, &width, &height);
                             return writeTextSizes(renderer, height, step.args[0]);
                         });
        status = runner.run(scriptText);
        if (status != 0) std::fprintf(stderr, "corvana: %s\n", runner.error().c_str());
        loop->setFrameHandler(nullptr);
    } else {
        SdlEventLoop& sl = *sdlLoop;
        loop->setFrameHandler([&] {
            stage.tick();
            if (renderer.drawIfChanged(stage)) drawn();
        });
        sl.onEvent = [&](const SDL_Event& e) {
            if (e.type == SDL_QUIT) {
                sl.quit();
                return;
            }
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                windowMode.toggle();
                if (remembersWindow) windowMemory.remember(windowMode.placement());
                return;
            }
            windowEvent(e);
            input.handle(e);
        };
        sl.run();
        loop->setFrameHandler(nullptr);
    }
    debug::line("corvana: " + std::to_string(renderer.framesDrawn()) + " frames drawn");
    if (remembersWindow) windowMemory.remember(windowMode.placement());

    // The system goes while the services it uses are still there; then every
    // write already issued reaches the disk before the process ends.
    entry.reset();
    // A move the store could not write (a full disk) is tried again for a few seconds;
    // what is still not stored then is said, and the exit tells it too.
    if (const auto unsaved = RecordSaver::finishBeforeExit(
            database,
            [&] {
                if (manualLoop) manualLoop->runPending();
                if (sdlLoop) sdlLoop->runPosted();
            },
            RecordSaver::kExitAttempts, RecordSaver::kExitPauseMs)) {
        std::fprintf(stderr, "corvana: %s\n", unsaved->c_str());
        if (status == 0) status = 1;
    }
    database.drain();
    audioDevice.close();
    Platform::install(Platform{});
    return status;
}

}  // namespace corvana::app
