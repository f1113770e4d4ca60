#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/Common.h"
#include "platform/DisplayObject.h"
#include "platform/LifeToken.h"
#include "platform/LocalNotifications.h"
#include "properties/PropertiesHolder.h"
#include "shell/RecordSaver.h"

namespace corvana {

class ClientPreloader;
class GameClient;
class GameRegistry;

// The entry of the system. It shows the preloader, reads the notification
// marker and then the terminal record from the store (scheduling the weekly
// notifications and writing the marker on a first run), creates the host with
// that record and puts it in the preloader's place. Afterwards it owns the
// save path of the terminal record and the receipt of bonus notifications.
//
// When the store cannot serve a start-up request the preloader says so and
// start-up stops there: no account is built that could later save defaults
// over a record that could not be read.
class CorvanaSM {
public:
    static constexpr const char* NOTIFICATIONS_DATA_KEY = "cvn_notifications_data";
    static constexpr const char* TERMINAL_DATA_KEY = "cvn_terminal_data";
    static constexpr const char* NOTIFICATION_MARKER = "10062001";
    static constexpr const char* APP_NAME = "corvana";
    static constexpr const char* VERSION = CORVANA_VERSION;
    static constexpr const char* PLATFORM = "ANDROID";
    static constexpr int CARDS_BONUS_INTERVAL = Common::kCardsBonusInterval;

    // `games` are the games and side pages the host offers; they must outlive the entry.
    explicit CorvanaSM(const GameRegistry& games);
    ~CorvanaSM();
    CorvanaSM(const CorvanaSM&) = delete;
    CorvanaSM& operator=(const CorvanaSM&) = delete;

    // The root the application puts on the stage: the preloader, then the host.
    DisplayObject& view() { return *view_; }
    DisplayPtr viewPtr() { return view_; }

    bool isStarted() const { return isStarted_; }
    // None until start-up has created the host.
    GameClient* host() { return host_.get(); }
    ClientPreloader* preloader() { return preloader_.get(); }
    // The start-up failure shown on the preloader; empty while all is well.
    const std::string& failure() const { return failure_; }

    // The save path of the account (none before start-up has built it):
    // writes each terminal record under "cvn_terminal_data" and, while
    // writes fail, holds the host in its paused state.
    RecordSaver* saver() { return saver_.get(); }
    // Handles one delivered notification (received or tapped).
    void onNotification(const LocalNotification& notification);
    // Lays the preloader or the host out for a new display size.
    void layout(int displayWidth, int displayHeight);

    // The landscape display size: the larger side of the screen is the width.
    static void landscapeSize(int& width, int& height);

private:
    void readMarker();
    void onMarker(const std::optional<std::string>& value);
    void readTerminal();
    void start(std::optional<std::string> record);
    void stopOnFailure(const std::string& what, const PropertiesData& data);
    // Listens for one result of `type` (or a failure) and then removes both.
    void awaitOne(const std::string& type, std::function<void(PropertiesEvent&)> onResult,
                  const std::string& failureText);
    void dropAwait();

    const GameRegistry& games_;
    DisplayPtr view_;
    std::unique_ptr<ClientPreloader> preloader_;
    std::unique_ptr<RecordSaver> saver_;
    std::unique_ptr<GameClient> host_;
    bool isStarted_ = false;
    std::optional<LocalNotification> held_;
    bool notificationArrived_ = false;
    std::string failure_;
    PropertiesHolder::ListenerId resultListener_ = 0;
    PropertiesHolder::ListenerId failureListener_ = 0;
    // Notification handlers and store callbacks find this expired once the
    // entry is gone.
    LifeToken life_;
};

}  // namespace corvana
