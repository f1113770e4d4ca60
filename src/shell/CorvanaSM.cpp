/*
 * Runs start-up as a chain of store requests, each step begun by the answer to the one before: the
 * constructor asks for the marker, onMarker goes on directly or after writing it, readTerminal
 * asks for the record, and start() swaps the preloader for the host. Every request waits through
 * awaitOne, which holds a single pair of listeners, so steps cannot overlap. A notification that
 * arrives before isStarted_ is set waits in held_ and is replayed at the end of start().
 */
#include "shell/CorvanaSM.h"

#include <algorithm>
#include <utility>

#include "history/RoundLog.h"
#include "platform/DebugLog.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "shell/ClientPreloader.h"
#include "shell/GameClient.h"
#include "shell/WeeklyNotifications.h"
#include "timesync/SyncTimer.h"

namespace corvana {

CorvanaSM::CorvanaSM(const GameRegistry& games)
    : games_(games), view_(std::make_shared<DisplayObject>("CorvanaSM")) {
    // The screen stays on for as long as the entry runs (asking again is harmless).
    if (Device* device = Platform::current().device) device->setKeepAwake(true);

    SyncTimer::appName = APP_NAME;
    SyncTimer::version = VERSION;
    SyncTimer::platform = PLATFORM;

    if (LocalNotifications* notifications = Platform::current().notifications) {
        std::function<void(const LocalNotification&)> handler =
            life_.guard([this](const LocalNotification& n) { onNotification(n); });
        // A failure here is only logged: the game starts without notifications.
        if (!notifications->initialise()) {
            debug::line("CorvanaSM->init: the notification facility cannot be used");
        } else {
            // A hand-edited schedule is put right before any of it can be delivered.
            WeeklyNotifications::correctSchedule();
            if (!notifications->registerHandlers(handler, handler))
                debug::line("CorvanaSM->init: notification events cannot be registered");
        }
    }

    // The stage is anchored at the top-left and never scales its content;
    // the preloader and the host scale themselves to the display.
    int width = 0, height = 0;
    landscapeSize(width, height);
    preloader_ = std::make_unique<ClientPreloader>(width, height);
    view_->addChild(preloader_->viewPtr());

    // Kept last: should the store answer within the call, view_ and the preloader that shows a
    // failure must already exist.
    readMarker();
}

CorvanaSM::~CorvanaSM() {
    // The listeners of awaitOne capture this directly, so a pending pair has to leave the store
    // before the entry is gone.
    dropAwait();
}

// A screen reported as 1080 by 1920 gives width 1920 and height 1080; without a device both are 0.
void CorvanaSM::landscapeSize(int& width, int& height) {
    const Device* device = Platform::current().device;
    const int w = device ? device->screenWidth() : 0;
    const int h = device ? device->screenHeight() : 0;
    width = std::max(w, h);
    height = std::min(w, h);
}

// Call it before the store request it waits for, and only when no other wait is pending: the two
// ids are overwritten, and dropAwait could no longer remove an earlier pair.
void CorvanaSM::awaitOne(const std::string& type, std::function<void(PropertiesEvent&)> onResult,
                         const std::string& failureText) {
    PropertiesHolder& store = PropertiesHolder::instance();
    resultListener_ = store.addEventListener(
        type, [this, onResult = std::move(onResult)](PropertiesEvent& event) {
            // Dropped before onResult runs, because onResult may call awaitOne for the next step;
            // the other order would remove that new pair.
            dropAwait();
            onResult(event);
        });
    failureListener_ = store.addEventListener(PropertiesEvent::FAILURE,
                                              [this, failureText](PropertiesEvent& event) {
                                                  dropAwait();
                                                  stopOnFailure(failureText, event.data);
                                              });
}

void CorvanaSM::dropAwait() {
    if (!resultListener_ && !failureListener_) return;
    PropertiesHolder& store = PropertiesHolder::instance();
    store.removeEventListener(resultListener_);
    store.removeEventListener(failureListener_);
    resultListener_ = failureListener_ = 0;
}

// Requests nothing further, so host_ stays empty and the preloader remains on the stage with the
// text.
void CorvanaSM::stopOnFailure(const std::string& what, const PropertiesData& data) {
    failure_ = what + ": " + data.error + "\nFile: " + PropertiesHolder::instance().path();
    debug::line("CorvanaSM->start: stopped. " + failure_);
    if (preloader_) preloader_->showStatus(failure_);
}

void CorvanaSM::readMarker() {
    awaitOne(
        PropertiesEvent::READ_RESULT,
        [this](PropertiesEvent& event) { onMarker(event.data.value); },
        "The saved game cannot be read");
    PropertiesHolder::instance().getValue(NOTIFICATIONS_DATA_KEY);
}

void CorvanaSM::onMarker(const std::optional<std::string>& value) {
    // A missing value never equals the marker, so an empty store takes the first-run path below.
    if (value == NOTIFICATION_MARKER) {
        WeeklyNotifications::restoreLostSchedule();
        return readTerminal();
    }
    // First run (or a marker of any other text): schedule, then mark.
    WeeklyNotifications::registerNotifications();
    // The marker is written after scheduling, so a run cut off in between finds no marker next
    // time and schedules again.
    awaitOne(
        PropertiesEvent::WRITE_RESULT, [this](PropertiesEvent&) { readTerminal(); },
        "The game cannot save its data");
    PropertiesHolder::instance().setValue(NOTIFICATIONS_DATA_KEY, NOTIFICATION_MARKER);
}

void CorvanaSM::readTerminal() {
    // The round log is read first, so it is in place before any page can play.
    RoundLog::instance().load();
    awaitOne(
        PropertiesEvent::READ_RESULT, [this](PropertiesEvent& event) { start(event.data.value); },
        "The saved game cannot be read");
    PropertiesHolder::instance().getValue(TERMINAL_DATA_KEY);
}

// A missing record is passed on as it is; GameClient then closes interrupted rounds without a
// restored balance.
void CorvanaSM::start(std::optional<std::string> record) {
    int width = 0, height = 0;
    landscapeSize(width, height);
    // Start-up itself stops on a store failure (above); from here on a
    // failed save pauses play until a write succeeds again.
    saver_ = std::make_unique<RecordSaver>([this](RecordSaver::State state) {
        // host_ is still empty while the GameClient constructor runs, and that constructor already
        // holds the save callback.
        if (!host_) return;
        if (state == RecordSaver::State::Failing)
            host_->savePause().enter();
        else
            host_->savePause().leave();
    });
    // Needs saver_ in place, since the save callback uses it unchecked.
    host_ = std::make_unique<GameClient>(
        width, height, std::move(record), [this](const std::string& text) { saver_->save(text); },
        CARDS_BONUS_INTERVAL, games_);

    view_->removeChild(&preloader_->view());
    preloader_.reset();
    view_->addChild(host_->viewPtr());
    host_->onAddedToDisplay();
    isStarted_ = true;

    if (notificationArrived_ && held_) {
        // Moved to a local first, as onNotification takes a reference and held_ is cleared before
        // the call. isStarted_ must already be true, or the notification would be held again.
        const LocalNotification notification = std::move(*held_);
        held_.reset();
        notificationArrived_ = false;
        onNotification(notification);
    }
}

void CorvanaSM::onNotification(const LocalNotification& notification) {
    if (!isStarted_) {
        // Credited once the account exists; a later arrival replaces it.
        held_ = notification;
        notificationArrived_ = true;
    } else if (const auto chips = WeeklyNotifications::chipsOf(notification)) {
        host_->showNotificationResult(*chips);
    }
    // Runs on every delivery, with or without chips; a held notification passes here twice, on
    // arrival and on replay.
    WeeklyNotifications::registerNotifications();
}

void CorvanaSM::layout(int displayWidth, int displayHeight) {
    if (host_)
        host_->layout(displayWidth, displayHeight);
    else if (preloader_)
        preloader_->layout(displayWidth, displayHeight);
}

}  // namespace corvana
