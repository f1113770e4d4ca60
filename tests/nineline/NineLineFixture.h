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

class NineLineFixture : public GamePageFixture<NineLineGame> {
protected:
    NineLineProperties& recordOf(int gameId) {
        auto* record = terminal().gameRecord<NineLineProperties>(gameId);
        if (record == nullptr) throw std::runtime_error("no nine-line record of that game");
        return *record;
    }
    // Spins until the drawn result satisfies `want` (at most `tries` spins),
    // settling each spin; false when none did.
    template <class Want>
    bool spinUntil(Want want, int tries = 400) {
        for (int i = 0; i < tries; ++i) {
            if (page().gameStatus() == 2) {
                press(7);
                settle();
            }
            if (page().gameStatus() != 0) return false;
            terminal().setCredits(1000000);
            press(7);
            if (want(page().record())) return true;
            settle();
        }
        return false;
    }
};

}  // namespace corvana::test
