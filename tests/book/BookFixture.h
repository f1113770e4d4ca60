#pragma once

// A host with a book game page (GamePageFixture) and the book records.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/Common.h"
#include "account/Terminal.h"
#include "games/book/BookGame.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/SoundManager.h"
#include "support/GamePageFixture.h"

namespace corvana::test {

class BookFixture : public GamePageFixture<BookGame> {
protected:
    BookProperties& recordOf(int gameId) {
        auto* record = terminal().gameRecord<BookProperties>(gameId);
        if (record == nullptr) throw std::runtime_error("no book record of that game");
        return *record;
    }

    // Spins (settling each) until a base-game result satisfies `want`, at most `tries`
    // spins; the credits are topped up before each. False when none did.
    template <class Want>
    bool spinUntil(Want want, int tries = 400) {
        for (int i = 0; i < tries; ++i) {
            if (page().gameStatus() == BookGame::kWaitForTake) {
                press(7);
                settle();
            }
            if (page().gameStatus() != BookGame::kWaitForSpin) return false;
            terminal().setCredits(1000000);
            press(7);
            if (want(page().record())) return true;
            settle();
        }
        return false;
    }
};

}  // namespace corvana::test
