#pragma once

// A host with a nine-line game page on the test platform: the real GameClient,
// Terminal, artwork and sound manager on virtual time. Tests drive the page
// by control indices, pointer events and loop.advance().

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/Common.h"
#include "account/Terminal.h"
#include "games/nineline/NineLineGame.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"
#include "support/GamePageFixture.h"

namespace corvana::test {

using NineLineFixture =
    GamePageFixture<NineLineGame, NineLineProperties, NineLineGame::kWaitForGamble>;

}  // namespace corvana::test
