#pragma once

#include <optional>
#include <string>

namespace corvana {

// The payload of a store result: the row's name and value (none when the
// name has no row). A failure notice carries the request's name and the
// database's own message in `error`.
struct PropertiesData {
    std::string name;
    std::optional<std::string> value;
    std::string error;
};

// A result dispatched by PropertiesHolder on the event loop. It does not
// bubble and cannot be cancelled.
struct PropertiesEvent {
    static constexpr const char* READ_RESULT = "read_result";
    static constexpr const char* WRITE_RESULT = "write_result";
    static constexpr const char* INIT_SUCCESS = "init_success";
    // A request that could not be served (the database could not be opened,
    // the table not created or the statement not run). No result event
    // follows for it; the entry uses this to stop waiting.
    static constexpr const char* FAILURE = "failure";

    std::string type;
    PropertiesData data;
};

}  // namespace corvana
