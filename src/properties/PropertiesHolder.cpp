#include "properties/PropertiesHolder.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Device.h"
#include "platform/EventLoop.h"
#include "platform/KeyValueDatabase.h"
#include "platform/Platform.h"

namespace corvana {

namespace {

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
    KeyValueDatabase* database = Platform::current().database;
    if (refuseWhenFailed("getValue", name)) return;
    // A read sees every write asked for before it, except while failed writes wait:
    // then it sees what is stored, and what came after them waits with them.
    if (held_.empty()) flush();
    database->selectValue(
        kTable, name,
        guarded([this, name](bool ok, const std::string& error, std::optional<std::string> row) {
            // A request issued while the database was being opened ran behind
            // the checks; when those failed, so does the request.
            if (!ok || state_ == State::Failed) return failed("getValue", name, error);
            dispatch(PropertiesEvent{PropertiesEvent::READ_RESULT,
                                     PropertiesData{name, std::move(row), {}}});
        }));
}

void PropertiesHolder::setValue(const std::string& name, const std::string& value) {
    init();
    if (refuseWhenFailed("setValue", name)) return;
    queueWrite({KeyValueDatabase::Write::Kind::Upsert, kTable, name, value}, true);
}

void PropertiesHolder::setRow(const std::string& table, const std::string& name,
                              const std::string& value) {
    init();
    if (state_ == State::Failed) return;
    queueWrite({KeyValueDatabase::Write::Kind::Upsert, table, name, value}, false);
}

void PropertiesHolder::deleteRowsBefore(const std::string& table, const std::string& prefix,
                                        const std::string& name) {
    init();
    if (state_ == State::Failed) return;
    queueWrite({KeyValueDatabase::Write::Kind::DeletePrefixedBefore, table, prefix, name}, false);
}

void PropertiesHolder::queueWrite(KeyValueDatabase::Write write, bool reported) {
    open_.push_back({std::move(write), reported});
    if (flushPosted_) return;
    EventLoop* loop = Platform::current().loop;
    if (!loop) return flush();
    flushPosted_ = true;
    loop->post(guarded([this] { flush(); }));
}

void PropertiesHolder::flush() {
    flushPosted_ = false;
    KeyValueDatabase* database = Platform::current().database;
    if ((open_.empty() && held_.empty()) || !database) return;
    // The failed writes go first, then this turn's in the order asked for.
    std::vector<Pending> pending;
    for (KeyValueDatabase::Write& write : held_) pending.push_back({std::move(write), false});
    for (Pending& next : open_) pending.push_back(std::move(next));
    held_.clear();
    open_.clear();
    // A newer write of a row replaces an older one of the batch: the outcome of the
    // whole sequence stays the same (a delete between them still runs before the newer).
    std::set<RowKey> later;
    std::vector<bool> replaced(pending.size(), false);
    for (std::size_t i = pending.size(); i-- > 0;)
        if (pending[i].write.kind == KeyValueDatabase::Write::Kind::Upsert)
            replaced[i] = !later.insert(keyOf(pending[i].write)).second;
    auto batch = std::make_shared<Batch>();
    batch->number = ++batches_;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Every setValue gets its own result, also when a newer one replaced its row.
        if (pending[i].reported)
            batch->results.emplace_back(pending[i].write.name, pending[i].write.value);
        if (replaced[i]) continue;
        if (pending[i].write.kind == KeyValueDatabase::Write::Kind::Upsert)
            lastBatchOf_[keyOf(pending[i].write)] = batch->number;
        batch->writes.push_back(std::move(pending[i].write));
    }
    ++batchesInFlight_;
    database->writeBatch(batch->writes, guarded([this, batch](bool ok, const std::string& error) {
                             batchDone(*batch, ok, error);
                         }));
}

void PropertiesHolder::batchDone(const Batch& batch, bool ok, const std::string& error) {
    --batchesInFlight_;
    ok = ok && state_ != State::Failed;
    for (const KeyValueDatabase::Write& write : batch.writes) {
        // A prune that failed is made by a later one.
        if (write.kind != KeyValueDatabase::Write::Kind::Upsert) continue;
        const auto last = lastBatchOf_.find(keyOf(write));
        // A row a later batch writes again is settled by that batch.
        if (last == lastBatchOf_.end() || last->second != batch.number) continue;
        lastBatchOf_.erase(last);
        if (!ok) held_.push_back(write);
    }
    if (ok) {
        for (const auto& [name, value] : batch.results)
            dispatch(
                PropertiesEvent{PropertiesEvent::WRITE_RESULT, PropertiesData{name, value, {}}});
        return runWaitersWhenIdle();
    }
    lastWriteError_ = state_ == State::Failed && !initError_.empty() ? initError_ : error;
    for (const auto& [name, value] : batch.results) failed("setValue", name, error);
    // A batch of rows alone is reported once, under its first row.
    if (batch.results.empty() && !batch.writes.empty())
        failed("setRow", batch.writes.front().name, error);
}

void PropertiesHolder::retryUnsaved() {
    if (held_.empty()) return;
    flush();
}

void PropertiesHolder::whenStored(std::function<void()> then) {
    waiters_.push_back(std::move(then));
    runWaitersWhenIdle();
}

void PropertiesHolder::runWaitersWhenIdle() {
    if (!open_.empty() || !held_.empty() || batchesInFlight_ > 0) return;
    // A waiter may write again and wait again: those wait for their own batch.
    std::vector<std::function<void()>> ready = std::move(waiters_);
    waiters_.clear();
    for (auto& then : ready) then();
}

std::vector<std::string> PropertiesHolder::unsavedNames() const {
    std::vector<std::string> names;
    const auto add = [&](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const KeyValueDatabase::Write& write : held_) add(write.name);
    for (const auto& [key, batch] : lastBatchOf_) add(key.second);
    for (const Pending& next : open_)
        if (next.write.kind == KeyValueDatabase::Write::Kind::Upsert) add(next.write.name);
    return names;
}

}  // namespace corvana
