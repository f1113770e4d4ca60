#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/LifeToken.h"
#include "properties/PropertiesEvent.h"

namespace corvana {

// Named text values in the table `properties` of "properties.db" in the
// device's private data directory. Requests return at once; each one later
// gives one event on the loop: READ_RESULT or WRITE_RESULT when it ran, or
// FAILURE (with a debug line holding the database's message) when it could
// not. Statements run one at a time in the order issued.
//
// The database is opened by the first request. Requests made while it is
// being opened are queued behind the opening in the order issued (none is
// dropped), so a quit drains them with the rest.
class PropertiesHolder {
public:
    static PropertiesHolder& instance();
    // Drops the shared store so the next instance() opens afresh, on the
    // platform installed then. Tests only; results still in flight for the
    // old store are discarded.
    static void resetInstance();

    using ListenerId = std::uint64_t;
    using Listener = std::function<void(PropertiesEvent&)>;
    // Listeners of one kind are called in the order they were added. A
    // listener may remove itself (or any other) from inside its handler.
    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);
    bool hasEventListener(const std::string& type) const;
    std::size_t listenerCount(const std::string& type) const;

    void getValue(const std::string& name);
    void setValue(const std::string& name, const std::string& value);

    // Initialised: the connection is open and the table exists.
    bool isInitialised() const { return state_ == State::Ready; }
    const std::string& path() const { return path_; }

    ~PropertiesHolder();
    PropertiesHolder(const PropertiesHolder&) = delete;
    PropertiesHolder& operator=(const PropertiesHolder&) = delete;

private:
    PropertiesHolder();
    enum class State { None, Opening, Ready, Failed };

    void init();
    // Opening, creating or checking the table failed: the store stays failed.
    void initFailed(const std::string& error);
    // A store that failed to open answers every request with a failure notice.
    bool refuseWhenFailed(const char* what, const std::string& name);
    void failed(const std::string& what, const std::string& name, const std::string& error);
    void dispatch(PropertiesEvent event);
    template <class Fn>
    auto guarded(Fn fn);

    State state_ = State::None;
    std::string path_;
    std::string initError_;
    std::map<ListenerId, std::pair<std::string, Listener>> listeners_;
    ListenerId nextListener_ = 1;
    // Results for a store dropped by resetInstance() find this expired.
    LifeToken life_;
};

}  // namespace corvana
