#pragma once

#include <string>

namespace corvana {

// Timestamped trace lines to the debug output. Lines of the form
// "Source->..." whose source stands in a fixed filter list are suppressed.
class Log {
public:
    Log() = delete;
    static void write(const std::string& message);
    // Whether write() would suppress the message.
    static bool filtered(const std::string& message);
    // The line write() outputs at that local time of day.
    static std::string format(int hours, int minutes, int seconds, int millis,
                              const std::string& message);
};

}  // namespace corvana
