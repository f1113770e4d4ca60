#pragma once

#include "shell/GameRegistry.h"

namespace corvana {

// The registry of this build: every game's row and the side pages. Its rows are in
// StandardGames.cpp, the one place that knows every page class; the application hands it
// to the host.
const GameRegistry& standardGames();

}  // namespace corvana
