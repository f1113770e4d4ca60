#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvana {

// The debug output. Standard error by default; tests may capture it.
namespace debug {

void line(std::string_view text);

// Replaces the sink (nullptr restores standard error). Returns the old one.
using Sink = std::function<void(std::string_view)>;
Sink setSink(Sink sink);

}  // namespace debug
}  // namespace corvana
