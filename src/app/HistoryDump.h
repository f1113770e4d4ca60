#pragma once

#include "app/Options.h"

namespace corvana::app {

// `corvana --history`: prints the stored rounds of the data folder as JSON lines, oldest
// first, and then the lifetime meters as one JSON object, without opening a window.
// Returns the exit status: 0 printed (an empty history as well), 1 the store cannot be read.
int printHistory(const Options& options);

}  // namespace corvana::app
