#pragma once

#include "app/Options.h"

namespace corvana::app {

// The whole game process: SDL, the real platform services, the entry of the
// system on the stage, and either the interactive loop or a scripted run on
// virtual time. Returns the process's exit status.
int runApplication(const Options& options);

}  // namespace corvana::app
