#pragma once

// The platform the tests run on: virtual time, a stage, a seeded generator,
// recorded sounds, the real artwork, and fakes for the device, HTTP and the
// local notifications. A test either derives its fixture from PlatformFixture
// or keeps a TestPlatform as a member; both install everything with
// Platform::install and leave an empty Platform behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "account/Common.h"
#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueDatabase.h"
#include "platform/LocalNotifications.h"
#include "platform/ManualEventLoop.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/RecordingAudio.h"
#include "platform/SoundSwitch.h"
#include "platform/Stage.h"
#include "platform/native/TextMeasure.h"
#include "timesync/SyncTimer.h"

#ifndef CORVANA_SOURCE_DIR
#error "tests are built with CORVANA_SOURCE_DIR"
#endif

namespace corvana::test {

// A fresh, empty directory below the system's temp folder, removed with the
// object.
class TempDir {
public:
    explicit TempDir(std::string_view prefix = "corvana-test-") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// A plain artwork class: a box of that size with empty frames.
inline std::shared_ptr<const ClassDef> boxClass(const std::string& name, double width,
                                                double height, int frames = 1) {
    auto def = std::make_shared<ClassDef>();
    def->name = name;
    def->width = width;
    def->height = height;
    def->frames.resize(static_cast<std::size_t>(frames < 1 ? 1 : frames));
    return def;
}

// The artwork and sounds of the real assets folder, loaded once per process.
inline AssetRegistry& sharedAssets() {
    static AssetRegistry* assets = [] {
        auto* registry = new AssetRegistry();
        registry->loadDirectory(CORVANA_SOURCE_DIR "/assets");
        return registry;
    }();
    return *assets;
}

// The same artwork shown in a language ("en", "ru", "de"), loaded once per
// process and language.
inline AssetRegistry& sharedAssetsIn(const std::string& language) {
    if (language == "en") return sharedAssets();
    static std::map<std::string, std::unique_ptr<AssetRegistry>> byLanguage;
    auto& slot = byLanguage[language];
    if (!slot) {
        slot = std::make_unique<AssetRegistry>();
        slot->loadDirectory(CORVANA_SOURCE_DIR "/assets");
        TextMeasure measure;
        slot->useLanguage(language, [&measure](const std::string& line, bool bold, int px) {
            return measure.width(line, bold, px);
        });
    }
    return *slot;
}

class FakeDevice : public Device {
public:
    std::string language = "en";
    int width = 1280;
    int height = 720;
    bool keepAwake = false;
    std::string dataDir;                  // a fresh temp folder unless a test sets one
    std::vector<std::string> openedUrls;  // every link opened (http/https only)
    std::vector<std::string> refusedUrls;
    std::function<void()> activationHandler;

    std::string languageCode() const override { return language; }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    void setKeepAwake(bool on) override { keepAwake = on; }
    void setActivationHandler(std::function<void()> onActivate) override {
        activationHandler = std::move(onActivate);
    }
    std::string dataDirectory() const override { return dataDir; }
    bool openUrl(const std::string& url) override {
        if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
            openedUrls.push_back(url);
            return true;
        }
        refusedUrls.push_back(url);
        debug::line("device: refused to open a link that is not http or https: " + url);
        return false;
    }
    // The application becomes active again (the user came back to it).
    void activate() {
        if (activationHandler) activationHandler();
    }
};

// Records every request; the test answers each one. Answers run the handler
// at once (the test body is on the loop's thread), never from inside get().
class FakeHttpClient : public HttpClient {
public:
    struct Request {
        RequestId id = 0;
        std::string url;
        std::function<void(std::string)> onDone;
        std::function<void(std::string, int)> onError;
        bool answered = false;
        bool cancelled = false;
        bool pending() const { return !answered && !cancelled; }
    };

    // Called (through the loop, so after get() has returned) for each new
    // request; lets a test answer automatically.
    std::function<void(FakeHttpClient&, const Request&)> onGet;

    explicit FakeHttpClient(EventLoop& loop) : loop_(loop) {}

    RequestId get(const std::string& url, std::function<void(std::string body)> onDone,
                  std::function<void(std::string error, int code)> onError) override {
        Request request;
        request.id = nextId_++;
        request.url = url;
        request.onDone = std::move(onDone);
        request.onError = std::move(onError);
        requests_.push_back(std::move(request));
        const RequestId id = requests_.back().id;
        if (onGet) {
            loop_.post([this, id] {
                if (const Request* r = find(id); r && r->pending() && onGet) onGet(*this, *r);
            });
        }
        return id;
    }
    void cancel(RequestId id) override {
        if (Request* r = find(id)) r->cancelled = true;
    }
    int inFlight() const override {
        int n = 0;
        for (const auto& r : requests_) n += r.pending() ? 1 : 0;
        return n;
    }

    const std::vector<Request>& requests() const { return requests_; }
    // The newest request still waiting for an answer, or nullptr.
    const Request* lastPending() const {
        for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
            if (it->pending()) return &*it;
        return nullptr;
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const auto& r : requests_) out.push_back(r.url);
        return out;
    }
    // Answers a pending request; false when it is unknown, cancelled or
    // already answered (nothing runs then).
    bool respond(RequestId id, std::string body) {
        Request* r = find(id);
        if (r == nullptr || !r->pending()) return false;
        r->answered = true;
        auto done = r->onDone;  // the handler may issue new requests
        if (done) done(std::move(body));
        return true;
    }
    bool fail(RequestId id, std::string error, int code = 0) {
        Request* r = find(id);
        if (r == nullptr || !r->pending()) return false;
        r->answered = true;
        auto onError = r->onError;
        if (onError) onError(std::move(error), code);
        return true;
    }
    // Answers the newest pending request; false when there is none.
    bool respondLast(std::string body) {
        const Request* r = lastPending();
        return r != nullptr && respond(r->id, std::move(body));
    }
    bool failLast(std::string error, int code = 0) {
        const Request* r = lastPending();
        return r != nullptr && fail(r->id, std::move(error), code);
    }

private:
    Request* find(RequestId id) {
        for (auto& r : requests_)
            if (r.id == id) return &r;
        return nullptr;
    }
    const Request* find(RequestId id) const {
        for (const auto& r : requests_)
            if (r.id == id) return &r;
        return nullptr;
    }

    EventLoop& loop_;
    std::vector<Request> requests_;
    RequestId nextId_ = 1;
};

// Records what the system schedules; the test delivers notifications.
class FakeNotifications : public LocalNotifications {
public:
    bool initialiseResult = true;
    bool registerResult = true;
    bool scheduleResult = true;
    int initialiseCalls = 0;
    int cancelAllCalls = 0;
    std::vector<LocalNotification> scheduled;    // emptied by cancelAll()
    std::vector<LocalNotification> scheduleLog;  // every schedule() call, kept
    std::function<void(const LocalNotification&)> received;
    std::function<void(const LocalNotification&)> tapped;

    bool initialise() override {
        ++initialiseCalls;
        return initialiseResult;
    }
    bool registerHandlers(std::function<void(const LocalNotification&)> onReceived,
                          std::function<void(const LocalNotification&)> onTapped) override {
        if (!registerResult) return false;
        received = std::move(onReceived);
        tapped = std::move(onTapped);
        return true;
    }
    void cancelAll() override {
        ++cancelAllCalls;
        scheduled.clear();
    }
    bool schedule(const LocalNotification& notification) override {
        scheduleLog.push_back(notification);
        if (!scheduleResult) return false;
        scheduled.push_back(notification);
        return true;
    }
    // Delivery while running / the user opened the application with it. The
    // handler runs at once; false when none is registered.
    bool deliverReceived(const LocalNotification& n) {
        if (!received) return false;
        received(n);
        return true;
    }
    bool deliverTapped(const LocalNotification& n) {
        if (!tapped) return false;
        tapped(n);
        return true;
    }
};

// Everything a test needs, installed while the object lives. The debug
// output is captured into debugLines (set CORVANA_TEST_DEBUG=1 to also see
// it on standard error).
struct TestPlatform {
    static constexpr std::uint64_t kSeed = 12345;

    TempDir dataDirHolder;
    ManualEventLoop loop;
    Stage stage{1280, 720};
    Xoshiro256 random{kSeed};
    RecordingAudio audio{loop};
    FakeDevice device;
    FakeHttpClient http{loop};
    FakeNotifications notifications;
    KeyValueDatabase* database = nullptr;  // none unless a test provides one
    AssetRegistry* assets = &sharedAssets();
    SoundSwitch* sound = nullptr;  // none unless a test provides one
    std::vector<std::string> debugLines;

    TestPlatform() {
        device.dataDir = dataDirHolder.path();
        stage.attach(loop);
        const bool echo = std::getenv("CORVANA_TEST_DEBUG") != nullptr;
        oldSink_ = debug::setSink([this, echo](std::string_view text) {
            debugLines.emplace_back(text);
            if (echo) fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        });
        // The pool of pooled draws lives for the thread: a test starts with it
        // empty, as in a process of its own, whatever ran before it.
        Common::resetPool();
        install();
    }
    ~TestPlatform() {
        // The clock lives for the process; each test starts from a fresh one.
        SyncTimer::resetForTests();
        Common::resetPool();
        Platform::install(Platform{});
        debug::setSink(oldSink_);
    }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // Installs the current members (again, after a test replaced one).
    void install() {
        Platform p;
        p.loop = &loop;
        p.random = &random;
        p.audio = &audio;
        p.http = &http;
        p.notifications = &notifications;
        p.device = &device;
        p.database = database;
        p.assets = assets;
        p.stage = &stage;
        p.sound = sound;
        Platform::install(p);
    }

    // Whether some debug line contains the text.
    bool debugContains(std::string_view text) const {
        for (const auto& l : debugLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // Clicks the element at its centre through the stage (real hit-testing).
    void tap(DisplayObject& element) {
        double gx = 0, gy = 0;
        centre(element, gx, gy);
        stage.pointerDown(gx, gy);
        stage.pointerUp(gx, gy);
    }
    void press(DisplayObject& element) {
        double gx = 0, gy = 0;
        centre(element, gx, gy);
        stage.pointerDown(gx, gy);
    }
    void release(DisplayObject& element) {
        double gx = 0, gy = 0;
        centre(element, gx, gy);
        stage.pointerUp(gx, gy);
    }
    // Drags over `area` from a quarter of its height by `dy` of its own units (down when
    // positive), leaving it below first when asked, and releases there.
    void drag(DisplayObject& area, double dy, bool leaveArea = false) {
        const Rect box = area.localBounds();
        const double lx = box.x + box.width / 2, ly = box.y + box.height / 4;
        double gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
        area.localToGlobal(lx, ly, gx0, gy0);
        area.localToGlobal(lx, ly + dy, gx1, gy1);
        stage.pointerDown(gx0, gy0);
        stage.pointerMove(gx1, gy1);
        if (leaveArea) {
            double ox = 0, oy = 0;
            area.localToGlobal(lx, box.y + box.height + 40, ox, oy);
            stage.pointerMove(ox, oy);
        }
        stage.pointerUp(gx1, gy1);
    }
    static void centre(const DisplayObject& element, double& gx, double& gy) {
        const Rect r = element.localBounds();
        element.localToGlobal(r.x + r.width / 2, r.y + r.height / 2, gx, gy);
    }

private:
    debug::Sink oldSink_;
};

// GoogleTest fixture: derive from it and use loop, stage, device, ... directly.
class PlatformFixture : public ::testing::Test, public TestPlatform {
protected:
    void SetUp() override { install(); }
    void TearDown() override { Platform::install(Platform{}); }
};

}  // namespace corvana::test
