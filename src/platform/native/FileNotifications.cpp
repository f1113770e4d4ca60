/*
 * Holds the schedule in memory and mirrors it to a JSON file, which is rewritten whole after each
 * change. initialise() must succeed first: until then registerHandlers(), cancelAll() and
 * schedule() do nothing. It loads the file, moves past-due entries on and keeps the latest of them
 * in missed_. registerHandlers() then starts the timer that runs check() and posts the missed one
 * to the loop. A handler may change the schedule while it runs, so delivery works on copies.
 */
#include "platform/native/FileNotifications.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/BoundedFile.h"
#include "platform/DebugLog.h"
#include "platform/PrivateFiles.h"

namespace corvana {

namespace {

using nlohmann::json;

// The field names must match those fromJson() reads, or a stored entry loses the value or is
// dropped at the next load.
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

// Times of the schedule lie within this many seconds of 1970 (about 35,000 years) and
// an interval is at most about ten years: the arithmetic of the next due time stays
// far inside 64 bits, whatever the file says.
constexpr std::int64_t kTimeBoundSec = std::int64_t{1} << 40;
// 3660 days, that is 316,224,000 seconds.
constexpr std::int64_t kMaxIntervalSec = 10LL * 366 * 86400;

// A whole number field within [low, high]; none when it is missing, not a whole
// number (a real such as 1.7e25 included) or outside.
std::optional<std::int64_t> wholeField(const json& j, const char* name, std::int64_t low,
                                       std::int64_t high) {
    const auto found = j.find(name);
    if (found == j.end() || !found->is_number_integer()) return std::nullopt;
    // The library stores a parsed non-negative integer as unsigned, so it is compared as unsigned
    // first: a value above the signed range would otherwise turn negative. The lower bound needs
    // no test here because every caller passes zero or less for it.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(high)) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    const auto value = found->get<std::int64_t>();
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A missing or non-string text becomes empty instead of costing the whole entry, since the timing
// does not depend on it.
std::string textField(const json& j, const char* name) {
    const auto found = j.find(name);
    return found != j.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An entry of the file; none when a field the schedule runs on is missing or out of
// bounds.
std::optional<FileNotifications::Entry> fromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    const auto id = wholeField(j, "id", std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max());
    const auto first = wholeField(j, "firstTimeSec", -kTimeBoundSec, kTimeBoundSec);
    // An absent interval means a notification that fires once, and an absent next due time falls
    // back to the first time. A field that is present but invalid yields none, and the entry is
    // refused below.
    const auto interval = j.contains("intervalSec")
                              ? wholeField(j, "intervalSec", 0, kMaxIntervalSec)
                              : std::optional<std::int64_t>(0);
    const auto next = j.contains("nextDueSec")
                          ? wholeField(j, "nextDueSec", -kTimeBoundSec, kTimeBoundSec)
                          : first;
    if (!id || !first || !interval || !next) return std::nullopt;
    FileNotifications::Entry entry;
    LocalNotification& n = entry.notification;
    n.id = *id;
    n.firstTimeSec = *first;
    n.intervalSec = *interval;
    n.title = textField(j, "title");
    n.body = textField(j, "body");
    n.action = textField(j, "action");
    n.soundName = textField(j, "soundName");
    // Payload values that are not strings are skipped one by one; the rest of the entry stays.
    if (const auto payload = j.find("payload"); payload != j.end() && payload->is_object())
        for (const auto& [key, value] : payload->items())
            if (value.is_string()) n.payload[key] = value.get<std::string>();
    entry.nextDueSec = *next;
    return entry;
}

}  // namespace

FileNotifications::FileNotifications(EventLoop& loop, std::string dataDirectory)
    : loop_(loop), directory_(std::move(dataDirectory)) {}

FileNotifications::~FileNotifications() {
    // The interval's callback captures this object, so it must not outlive it.
    if (timer_) loop_.cancel(timer_);
}

std::int64_t FileNotifications::nowSec() const {
    const TimeMs ms = loop_.wallClockMs();
    // Rounds down for times before 1970 too: -1 ms gives second -1, where plain division would
    // give 0.
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

// Returns false for an entry without an interval, which the callers then erase. Otherwise the next
// due time ends up strictly after now while keeping its rhythm: due at 100 with interval 60 and
// now 250, it adds (150 / 60 + 1) * 60 = 180 and gives 280.
bool FileNotifications::advance(Entry& entry, std::int64_t now) {
    if (entry.notification.intervalSec <= 0) return false;
    const std::int64_t interval = entry.notification.intervalSec;
    // Skip every repetition that is already past.
    if (entry.nextDueSec <= now)
        entry.nextDueSec += ((now - entry.nextDueSec) / interval + 1) * interval;
    return true;
}

// The list is emptied first, so a false return leaves an empty schedule. A missing file counts as
// success.
bool FileNotifications::load() {
    entries_.clear();
    std::string text, error;
    switch (boundedfile::readRegular(path(), kMaxFileBytes, text, error)) {
        case boundedfile::Read::Missing:
            return true;  // nothing scheduled yet
        case boundedfile::Read::Refused:
            debug::line("FileNotifications->load: the schedule " + path() + " " + error +
                        "; it is dropped and made again");
            return false;
        case boundedfile::Read::Done:
            break;
    }
    const json doc = boundedfile::parse(text, kMaxNesting);
    const auto list = doc.is_object() ? doc.find("notifications") : doc.end();
    // The tests run left to right, so the iterator is only dereferenced once it is known to point
    // at a member.
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
        debug::line("FileNotifications->load: the schedule " + path() +
                    " is damaged; it is dropped and made again");
        return false;
    }
    for (const json& item : *list) {
        // Tested before the item is parsed, so damaged items do not use up places: only accepted
        // entries count towards the limit.
        if (entries_.size() >= kMaxEntries) {
            debug::line("FileNotifications->load: the schedule " + path() + " holds more than " +
                        std::to_string(kMaxEntries) + " notifications; the rest are dropped");
            break;
        }
        if (auto entry = fromJson(item))
            entries_.push_back(std::move(*entry));
        else
            debug::line("FileNotifications->load: a damaged notification of " + path() +
                        " is dropped: " + item.dump().substr(0, 200));
    }
    return true;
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
    // A repeated call neither reloads the file nor looks for missed notifications again.
    if (initialised_) return true;
    std::error_code error;
    if (!std::filesystem::is_directory(directory_, error)) {
        debug::line("FileNotifications->initialise: no data directory " + directory_);
        return false;
    }
    initialised_ = true;
    // The result is ignored on purpose: with an unusable file the application starts with an empty
    // schedule, and the next store() replaces the file.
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
        // Testing missed_ first lets the initial 0 in latest stand for nothing, as due times may
        // be negative. On equal times the entry later in the list wins. The copy is taken before
        // advance() changes the time or the entry is erased.
        if (!missed_ || it->nextDueSec >= latest) {
            latest = it->nextDueSec;
            missed_ = it->notification;
        }
        changed = true;
        it = advance(*it, now) ? it + 1 : entries_.erase(it);
    }
    // Saved before the missed notification is delivered, so a restart after a successful save does
    // not find the same due time again.
    if (changed) store();
    return true;
}

bool FileNotifications::registerHandlers(std::function<void(const LocalNotification&)> received,
                                         std::function<void(const LocalNotification&)> tapped) {
    if (!initialised_) return false;
    received_ = std::move(received);
    tapped_ = std::move(tapped);
    // A second registration swaps the handlers but keeps the one timer.
    if (!timer_) timer_ = loop_.setInterval(kCheckPeriodMs, [this] { check(); });
    if (missed_) {
        // Delivered from the loop, after the caller's start-up has begun.
        loop_.post([this] {
            // The state may have changed since posting: cancelAll() clears missed_, and an earlier
            // posted call may already have delivered it.
            if (!missed_ || !tapped_) return;
            const LocalNotification notification = std::move(*missed_);
            // Moving out of the optional leaves it engaged, so it is reset explicitly, and before
            // the handler runs.
            missed_.reset();
            tapped_(notification);
        });
    }
    return true;
}

// An entry several intervals overdue is delivered once, because advance() skips the repetitions in
// between.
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
    // Written before the handlers run, so whatever they schedule or cancel is saved after this and
    // is not overwritten by it.
    store();
    // The handler may cancel and schedule again; it works on the list, not on `due`.
    for (const LocalNotification& notification : due)
        if (received_) received_(notification);
}

void FileNotifications::cancelAll() {
    if (!initialised_) return;
    if (missed_)
        debug::line("FileNotifications->cancelAll: the notification " +
                    std::to_string(missed_->id) +
                    " that fell due while closed is cancelled with the schedule");
    missed_.reset();
    entries_.clear();
    store();
}

bool FileNotifications::schedule(const LocalNotification& notification) {
    if (!initialised_) return false;
    // An entry with the same id is replaced, so ids stay unique among scheduled entries. A first
    // time already past is delivered at the next check.
    std::erase_if(entries_, [&](const Entry& e) { return e.notification.id == notification.id; });
    entries_.push_back(Entry{notification, notification.firstTimeSec});
    return store();
}

// Compares the payload as text, so "0500" does not match "500". The first match is delivered and
// its entry stays scheduled with its due time unchanged.
bool FileNotifications::deliverNow(const std::string& chips) {
    if (!received_) return false;
    for (const Entry& entry : entries_) {
        const auto found = entry.notification.payload.find("chips");
        if (found == entry.notification.payload.end() || found->second != chips) continue;
        // Copied because the handler may change the list and invalidate the reference.
        const LocalNotification notification = entry.notification;
        received_(notification);
        return true;
    }
    return false;
}

}  // namespace corvana
