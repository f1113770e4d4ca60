/*
 * Keeps one shared store of named texts and reports the outcome of each request as an event to its
 * listeners. getValue() and setValue() first call init(), which on the first request issues the
 * opening, the table's creation and a check of its key, and then queue their own statement behind
 * these. The database's callbacks move the state from Opening to Ready or Failed, and later
 * callbacks read it to choose between a result and a failure. This relies on the database running
 * statements and delivering their callbacks in the order issued.
 */
#include "properties/PropertiesHolder.h"

#include <utility>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Device.h"
#include "platform/EventLoop.h"
#include "platform/KeyValueDatabase.h"
#include "platform/Platform.h"

namespace corvana {

namespace {

constexpr const char* kFileName = "properties.db";
constexpr const char* kTable = "properties";
constexpr const char* kKeyColumn = "name";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS properties (name TEXT PRIMARY KEY, value TEXT)";

// The holder is a static inside a function, so it exists from the first use on and both instance()
// and resetInstance() reach the same one.
std::unique_ptr<PropertiesHolder>& slot() {
    static std::unique_ptr<PropertiesHolder> holder;
    return holder;
}

}  // namespace

PropertiesHolder& PropertiesHolder::instance() {
    auto& holder = slot();
    if (!holder) holder.reset(new PropertiesHolder());
    return *holder;
}

void PropertiesHolder::resetInstance() {
    slot().reset();
}

PropertiesHolder::PropertiesHolder() = default;

PropertiesHolder::~PropertiesHolder() = default;

// Wraps a completion so that it does nothing once this store is gone.
template <class Fn>
auto PropertiesHolder::guarded(Fn fn) {
    return life_.guard(std::move(fn));
}

PropertiesHolder::ListenerId PropertiesHolder::addEventListener(const std::string& type,
                                                                Listener listener) {
    // Ids only grow and the map is sorted by id, which is what makes dispatch() call listeners in
    // the order they were added.
    const ListenerId id = nextListener_++;
    listeners_.emplace(id, std::make_pair(type, std::move(listener)));
    return id;
}

void PropertiesHolder::removeEventListener(ListenerId id) {
    listeners_.erase(id);
}

bool PropertiesHolder::hasEventListener(const std::string& type) const {
    for (const auto& [id, entry] : listeners_)
        if (entry.first == type) return true;
    return false;
}

std::size_t PropertiesHolder::listenerCount(const std::string& type) const {
    std::size_t count = 0;
    for (const auto& [id, entry] : listeners_) count += entry.first == type ? 1 : 0;
    return count;
}

void PropertiesHolder::dispatch(PropertiesEvent event) {
    // Snapshot the ids: handlers add and remove listeners while we go.
    std::vector<ListenerId> ids;
    // A listener added by a handler during this dispatch is not in the list and first hears the
    // next event.
    for (const auto& [id, entry] : listeners_)
        if (entry.first == event.type) ids.push_back(id);
    for (ListenerId id : ids) {
        auto found = listeners_.find(id);
        if (found == listeners_.end()) continue;  // removed by an earlier handler
        // Called through a copy, because a handler that removes itself erases the map entry and
        // would destroy the function while it is running.
        Listener listener = found->second.second;
        // The listeners share one event by reference, so a change made by one is seen by those
        // after it.
        listener(event);
    }
}

void PropertiesHolder::failed(const std::string& what, const std::string& name,
                              const std::string& error) {
    // The reason the store failed wins over the statement's own error, which may only say that the
    // database is not open, or be empty when the statement ran but the key check had failed.
    const std::string message = state_ == State::Failed && !initError_.empty() ? initError_ : error;
    debug::line("PropertiesHolder->" + what + "(\"" + name + "\") failed: " + message + " [" +
                path_ + "]");
    dispatch(
        PropertiesEvent{PropertiesEvent::FAILURE, PropertiesData{name, std::nullopt, message}});
}

void PropertiesHolder::init() {
    // Runs its body once per store. Later requests return here whatever the outcome was, so a
    // failed opening is not tried again.
    if (state_ != State::None) return;
    Platform& platform = Platform::current();
    if (!platform.database || !platform.device || !platform.loop) {
        state_ = State::Failed;
        initError_ = "no database service";
        debug::line("PropertiesHolder->init: no database service installed");
        return;
    }
    state_ = State::Opening;
    path_ = platform.device->dataDirectory() + "/" + kFileName;
    debug::line(path_);
    // The creation is issued right behind the opening, so any statement
    // issued while the opening runs finds the table.
    platform.database->open(path_, guarded([this](bool ok, const std::string& error) {
                                if (!ok) return initFailed("cannot open the database: " + error);
                                debug::line("Database is opened");
                            }));
    platform.database->execute(kCreateTable, guarded([this](bool ok, const std::string& error) {
                                   // After a failed opening this statement fails as well;
                                   // returning here keeps the first error, which names the real
                                   // cause.
                                   if (state_ == State::Failed) return;
                                   if (!ok) return initFailed("cannot create the table: " + error);
                               }));
    // A table made elsewhere without the key would take every write as a new
    // row, and a read would find the oldest: the store would lose each save.
    platform.database->primaryKey(
        kTable,
        guarded([this](bool ok, const std::string& error, const std::optional<std::string>& key) {
            if (state_ == State::Failed) return;
            if (!ok) return initFailed("cannot read the table's key: " + error);
            // An absent key compares unequal to the text, and a key over two columns arrives as
            // "name,value", so only a key on this one column passes.
            if (key != kKeyColumn)
                return initFailed(std::string("the table ") + kTable +
                                  " has no primary key on its column " + kKeyColumn);
            state_ = State::Ready;
            // Results of requests queued during the opening come after this callback, so listeners
            // hear of the success before any of them.
            dispatch(PropertiesEvent{PropertiesEvent::INIT_SUCCESS, {}});
        }));
}

// Sends no event of its own. Requests already queued each report a failure when their callbacks
// arrive, and later ones go through refuseWhenFailed().
void PropertiesHolder::initFailed(const std::string& error) {
    state_ = State::Failed;
    initError_ = error;
    debug::line("PropertiesHolder->init: " + initError_ + " [" + path_ + "]");
}

bool PropertiesHolder::refuseWhenFailed(const char* what, const std::string& name) {
    if (state_ != State::Failed) return false;
    // Even a refusal is reported later, never from inside the call.
    if (EventLoop* loop = Platform::current().loop)
        loop->post(guarded([this, what, name] { failed(what, name, initError_); }));
    return true;
}

void PropertiesHolder::getValue(const std::string& name) {
    init();
    // May be null when init() found no database service. The state is Failed then, so the refusal
    // below has to come before the pointer is used.
    KeyValueDatabase* database = Platform::current().database;
    if (refuseWhenFailed("getValue", name)) return;
    database->selectValue(
        kTable, name,
        guarded([this, name](bool ok, const std::string& error, std::optional<std::string> row) {
            // A request issued while the database was being opened ran behind
            // the checks; when those failed, so does the request.
            if (!ok || state_ == State::Failed) return failed("getValue", name, error);
            // A name without a row is a successful read, and the event carries no value.
            dispatch(PropertiesEvent{PropertiesEvent::READ_RESULT,
                                     PropertiesData{name, std::move(row), {}}});
        }));
}

void PropertiesHolder::setValue(const std::string& name, const std::string& value) {
    init();
    KeyValueDatabase* database = Platform::current().database;
    if (refuseWhenFailed("setValue", name)) return;
    database->upsertValue(
        kTable, name, value, guarded([this, name, value](bool ok, const std::string& error) {
            // The state is checked even when the write succeeded: in a table without the right key
            // the statement can run, yet the request is reported as failed.
            if (!ok || state_ == State::Failed) return failed("setValue", name, error);
            // The event repeats the name and value given by the caller; nothing is read back from
            // the table.
            dispatch(
                PropertiesEvent{PropertiesEvent::WRITE_RESULT, PropertiesData{name, value, {}}});
        }));
}

}  // namespace corvana
