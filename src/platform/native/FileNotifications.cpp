#include "platform/native/FileNotifications.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/DebugLog.h"
#include "platform/PrivateFiles.h"

namespace corvana {

namespace {

using nlohmann::json;

json toJson(const FileNotifications::Entry& entry) {
    const LocalNotification& n = entry.notification;
    return json{{"id", n.id},
                {"firstTimeSec", n.firstTimeSec},
                {"intervalSec", n.intervalSec},
                {"title", n.title},
                {"body", n.body},
                {"action", n.action},
                {"payload", n.payload},
                {"soundName", n.soundName},
                {"nextDueSec", entry.nextDueSec}};
}

FileNotifications::Entry fromJson(const json& j) {
    FileNotifications::Entry entry;
    LocalNotification& n = entry.notification;
    n.id = j.at("id").get<std::int64_t>();
    n.firstTimeSec = j.at("firstTimeSec").get<std::int64_t>();
    n.intervalSec = j.value("intervalSec", std::int64_t{0});
    n.title = j.value("title", std::string());
    n.body = j.value("body", std::string());
    n.action = j.value("action", std::string());
    n.payload = j.value("payload", std::map<std::string, std::string>());
    n.soundName = j.value("soundName", std::string());
    entry.nextDueSec = j.value("nextDueSec", n.firstTimeSec);
    return entry;
}

}  // namespace

FileNotifications::FileNotifications(EventLoop& loop, std::string dataDirectory)
    : loop_(loop), directory_(std::move(dataDirectory)) {}

FileNotifications::~FileNotifications() {
    if (timer_) loop_.cancel(timer_);
}

std::int64_t FileNotifications::nowSec() const {
    const TimeMs ms = loop_.wallClockMs();
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

bool FileNotifications::advance(Entry& entry, std::int64_t now) {
    if (entry.notification.intervalSec <= 0) return false;
    const std::int64_t interval = entry.notification.intervalSec;
    // Skip every repetition that is already past.
    if (entry.nextDueSec <= now)
        entry.nextDueSec += ((now - entry.nextDueSec) / interval + 1) * interval;
    return true;
}

bool FileNotifications::load() {
    entries_.clear();
    std::ifstream in(path());
    if (!in) return true;  // nothing scheduled yet
    try {
        const json doc = json::parse(in);
        for (const json& item : doc.at("notifications")) entries_.push_back(fromJson(item));
        return true;
    } catch (const std::exception& e) {
        entries_.clear();
        debug::line("FileNotifications->load: the schedule " + path() +
                    " is damaged and is dropped: " + e.what());
        return false;
    }
}

bool FileNotifications::store() {
    json list = json::array();
    for (const Entry& entry : entries_) list.push_back(toJson(entry));
    const std::string text = json{{"notifications", list}}.dump(2) + "\n";
    std::string error;
    if (!privatefiles::replaceFile(path(), text, error)) {
        debug::line("FileNotifications->store: " + error);
        return false;
    }
    return true;
}

bool FileNotifications::initialise() {
    if (initialised_) return true;
    std::error_code error;
    if (!std::filesystem::is_directory(directory_, error)) {
        debug::line("FileNotifications->initialise: no data directory " + directory_);
        return false;
    }
    initialised_ = true;
    load();
    // What fell due while the application was closed: the latest one.
    const std::int64_t now = nowSec();
    std::int64_t latest = 0;
    bool changed = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->nextDueSec > now) {
            ++it;
            continue;
        }
        if (!missed_ || it->nextDueSec >= latest) {
            latest = it->nextDueSec;
            missed_ = it->notification;
        }
        changed = true;
        it = advance(*it, now) ? it + 1 : entries_.erase(it);
    }
    if (changed) store();
    return true;
}

bool FileNotifications::registerHandlers(std::function<void(const LocalNotification&)> received,
                                         std::function<void(const LocalNotification&)> tapped) {
    if (!initialised_) return false;
    received_ = std::move(received);
    tapped_ = std::move(tapped);
    if (!timer_) timer_ = loop_.setInterval(kCheckPeriodMs, [this] { check(); });
    if (missed_) {
        // Delivered from the loop, after the caller's start-up has begun.
        loop_.post([this] {
            if (!missed_ || !tapped_) return;
            const LocalNotification notification = std::move(*missed_);
            missed_.reset();
            tapped_(notification);
        });
    }
    return true;
}

void FileNotifications::check() {
    const std::int64_t now = nowSec();
    std::vector<LocalNotification> due;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->nextDueSec > now) {
            ++it;
            continue;
        }
        due.push_back(it->notification);
        it = advance(*it, now) ? it + 1 : entries_.erase(it);
    }
    if (due.empty()) return;
    store();
    // The handler may cancel and schedule again; it works on the list, not on `due`.
    for (const LocalNotification& notification : due)
        if (received_) received_(notification);
}

void FileNotifications::cancelAll() {
    if (!initialised_) return;
    entries_.clear();
    store();
}

bool FileNotifications::schedule(const LocalNotification& notification) {
    if (!initialised_) return false;
    std::erase_if(entries_, [&](const Entry& e) { return e.notification.id == notification.id; });
    entries_.push_back(Entry{notification, notification.firstTimeSec});
    return store();
}

bool FileNotifications::deliverNow(const std::map<std::string, std::string>& payload) {
    if (!received_) return false;
    LocalNotification notification;
    notification.payload = payload;
    received_(notification);
    return true;
}

}  // namespace corvana
